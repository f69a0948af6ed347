// A station's sightings of each point, reduced to face one and averaged:
// the one circle reading and horizontal distance the plan uses per point.
#pragma once

#include "host/plan/Survey.h"

#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct PointSightings {
    std::optional<std::wstring> name;
    std::wstring code;                        // the first code given, if any
    std::optional<double> horizontalAngle;    // mean face-one circle reading
    std::optional<double> horizontalDistance; // mean of the sightings that had one
    int faceOne = 0;                          // sightings with a reading, by face
    int faceTwo = 0;
};

// The horizontal distance of one sighting: HD where it was delivered,
// else SD × sin V with the face-one zenith angle. None without either,
// or when it is not a positive length.
std::optional<double> HorizontalDistanceOf(const Sighting& sighting);

// One entry per named point, in the order the station first sighted it;
// targets without a name stay apart, one entry each.
std::vector<PointSightings> ReduceSightings(const Setup& station);

// ReduceSightings fed one target and its sightings at a time, for
// sightings that are not held as a Setup.
class SightingReducer {
public:
    explicit SightingReducer(std::size_t targets); // how many Target calls to expect
    void Target(const std::optional<std::wstring>& name, const std::wstring& code);
    void Add(const Sighting& sighting); // of the target named last
    std::vector<PointSightings> Finish();

private:
    // Running sums, in the order MeanDirection and a plain mean take them:
    // a long book has hundreds of thousands of points, and no reading
    // needs keeping.
    struct Collected {
        PointSightings entry;
        double first = 0;    // the first reading: the others are taken relative to it
        double readings = 0; // sum of SignedAngle(reading - first)
        std::size_t readingCount = 0;
        double distances = 0;
        std::size_t distanceCount = 0;
    };
    std::vector<Collected> points;
    std::size_t current = 0; // the point of the target named last
};

// ReduceSightings of every station, in book order.
using ReducedSurvey = std::vector<std::vector<PointSightings>>;
ReducedSurvey ReduceSurvey(const Survey& survey);

// The circle reading of `station` to the point `name`: the mean reading
// of its sightings, or else the backsight angle when `name` is the
// station's backsight point. `reduced` is ReduceSightings(station).
std::optional<double> ReadingTo(const Setup& station, const std::vector<PointSightings>& reduced,
                                const std::wstring& name);

// The entry for `name`, or null.
const PointSightings* FindSightings(const std::vector<PointSightings>& reduced, const std::wstring& name);

} // namespace Plan
} // namespace Host
