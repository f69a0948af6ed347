// What one record delivered: a sighting of a target, or a set of
// coordinates. Lengths are in metres, angles in degrees; line indexes
// count from 0 as the plug-in announces them.
#pragma once

#include <optional>
#include <string>

namespace Host {

// The line index of values the plug-in delivered after its last line, when
// it finished the pass (held-back resection observations at the end of a
// file).
const int EndOfPass = -1;

struct Coordinates {
    int line = EndOfPass;
    std::optional<double> y;
    std::optional<double> x;
    std::optional<double> z;
};

// One sighting: what one record delivered to a target.
struct Observation {
    int line = EndOfPass;
    // Values the plug-in held back (a resection set) and delivered at this
    // line, the next STN or RES_OBS record, or at the end of the file.
    bool resection = false;
    std::optional<double> horizontalAngle;
    std::optional<double> verticalAngle;
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance;
    std::optional<double> heightDifference;
    // A repeated record of the point whose target height or code differs
    // from the point's first: kept with the sighting it came with.
    std::optional<double> targetHeight;
    std::optional<std::wstring> code;
};

// Survey-wide values: the file's own, or a station's when they came after
// the station was begun.
struct Conditions {
    std::optional<std::wstring> date; // year, month, day digits as delivered
    std::optional<double> temperature;
    std::optional<double> pressure;

    bool Empty() const { return !date && !temperature && !pressure; }
};

} // namespace Host
