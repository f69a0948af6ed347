// What the plan is computed from: the stations of one field book with the
// sightings each made, the backsight it named and the coordinates that were
// delivered, in plane north and east. Nothing here knows how the host
// filed the plug-in's calls; SurveyFromFile (FileRecordSurvey.h) makes a
// Survey from that. Lengths are metres, angles degrees.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct PlanePoint {
    double north = 0;
    double east = 0;
};

// One delivered sighting, as the instrument recorded it: a clockwise
// circle reading, a zenith angle, and whichever distances came with them.
struct Sighting {
    std::optional<double> horizontalAngle;
    std::optional<double> verticalAngle;
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance;
    std::optional<double> heightDifference; // an HD record's, from the instrument to the target
    std::optional<double> targetHeight;     // the one in force for this sighting
    int line = -1;  // of its record, counted from 0; -1: unknown
    // The last record before it that the book model knows to begin a
    // station, backsight or target, or that sighted another point: a
    // record between the two that named no point gave this sighting to
    // the wrong target. -1: unknown.
    int after = -1;
};

struct SightedPoint {
    std::optional<std::wstring> name; // none: values came before any target
    std::wstring code;
    std::vector<Sighting> sightings;
};

struct Setup {
    std::optional<std::wstring> name; // none: values came before any station
    int line = -1;                    // of its STN record, counted from 0; -1: unknown
    std::wstring code;
    std::optional<double> instrumentHeight;
    std::optional<std::wstring> backsightPoint;
    std::optional<double> backsightAngle; // circle reading to the backsight point
    std::vector<SightedPoint> targets;    // book order; a point sighted twice appears twice
};

struct KnownPoint {
    std::wstring name;
    PlanePoint position;
};

struct Survey {
    std::vector<Setup> stations;          // book order
    std::vector<KnownPoint> known;        // each name once: its first complete coordinates
    std::vector<std::wstring> resectionPoints;
};

} // namespace Plan
} // namespace Host
