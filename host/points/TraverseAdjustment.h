// The adjustment of a traverse with a sound check, as surveyors do it by
// hand: the angular misclosure shared equally among the measured angles,
// then the linear misclosure that remains shared along the legs in
// proportion to their lengths (the compass, or Bowditch, rule). And its
// heights, levelled along the legs.
#pragma once

#include "host/plan/Survey.h"

#include <optional>
#include <vector>

namespace Host {
namespace Points {

// A traverse as measured: where it starts, and each leg's bearing and
// horizontal distance as carried from there.
struct MeasuredTraverse {
    Plan::PlanePoint start;
    std::vector<double> bearings;  // degrees, one per leg
    std::vector<double> distances; // metres, one per leg
    // Where its last leg should end: none, nothing to adjust to.
    std::optional<Plan::PlanePoint> closing;
    // The angular misclosure (measured minus expected, degrees) and the
    // count of angles that share it; none without an angular check.
    std::optional<double> angularMisclosure;
    int angles = 0;
    // Whether the first station's angle turns the first leg: so between
    // known bearings (it is read from the known orientation), not in a
    // loop (its first leg runs on the start's orientation, and its angle
    // closes the loop at the end).
    bool firstAngleTurnsFirstLeg = false;
};

struct AdjustedTraverse {
    std::vector<Plan::PlanePoint> points;   // the start, then the end of each leg
    std::vector<double> bearingCorrections; // degrees, one per leg: what the shared angles turned it by
};

AdjustedTraverse AdjustTraverse(const MeasuredTraverse& traverse);

// A traverse's heights: the start's, then each leg's height difference
// added, the misclosure against `closing` shared in proportion to the leg
// lengths when it is within `limit`.
struct LevelledTraverse {
    std::vector<std::optional<double>> heights; // the start, then the end of each leg
    std::optional<double> misclosure;           // carried minus known at the end
    bool adjusted = false;
};

// `rises`: each leg's height difference, none where it has none (the
// heights stop there). `lengths`: each leg's horizontal distance.
LevelledTraverse LevelTraverse(std::optional<double> start, const std::vector<std::optional<double>>& rises,
                               const std::vector<double>& lengths, std::optional<double> closing, double limit);

} // namespace Points
} // namespace Host
