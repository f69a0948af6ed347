// A station's sightings of each point, reduced to face one: its
// determinations (a sighting, or both faces of one pointing averaged),
// how far they lie apart, and the one circle reading and horizontal
// distance the plan uses per point: the mean of the sightings while they
// agree, else the first determination's, since a mean of values that
// disagree is a value nobody measured.
#pragma once

#include "host/plan/Geometry.h"
#include "host/plan/Survey.h"

#include <boost/container/small_vector.hpp>

#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Plan {

// How far repeated determinations of a point from one station may lie
// apart before they are a blunder rather than the noise of measuring.
struct SpreadLimits {
    double angleSeconds = 60; // the horizontal angle
    double distance = 0.05;   // metres, the horizontal distance and the height of the mark
};

// One determination of a point from a station, in face one.
struct Determination {
    int line = -1;  // the record of its first sighting; -1: unknown
    int after = -1; // Sighting::after of its first sighting
    int faces = 1;  // 2: both faces of one pointing, averaged
    double horizontalAngle = 0;               // circle reading, [0, 360)
    std::optional<double> verticalAngle;      // zenith angle
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance; // HD where delivered, else SD × sin V
    std::optional<double> heightDifference;   // an HD record's
    std::optional<double> instrumentHeight;   // the station's, as used for markHeight
    std::optional<double> targetHeight;       // its own, as used for markHeight
    // The height of the mark above the station point: SD × cos V, or an
    // HD record's height difference, plus the instrument height, minus the
    // target height; a height not recorded counts as 0. None without SD
    // and V or a height difference.
    std::optional<double> markHeight;
};

// A point's determinations from one station: mostly one, kept in place,
// as a long book has hundreds of thousands of points.
using Determinations = boost::container::small_vector<Determination, 1>;

// How far a point's determinations from one station lie apart: the widest
// difference of each value among those that have it.
struct Spread {
    double angle = 0;                 // degrees
    std::optional<double> distance;   // none: fewer than two have one
    std::optional<double> height;
    bool blunder = false;             // beyond the limits
};

struct PointSightings {
    std::optional<std::wstring> name;
    std::wstring code;                        // the first code given, if any
    std::optional<double> horizontalAngle;    // face-one circle reading the plan uses
    std::optional<double> horizontalDistance; // the horizontal distance it uses
    int faceOne = 0;                          // sightings with a reading, by face
    int faceTwo = 0;
    Determinations determinations; // book order
    std::optional<Spread> spread;              // with two determinations or more
    // Which determination placed the point when they disagree: the first
    // with a distance, else the first. -1 while they agree (the mean).
    int placing = -1;

    bool Blunder() const { return spread && spread->blunder; }
};

// The horizontal distance of one sighting: HD where it was delivered,
// else SD × sin V with the face-one zenith angle. None without either,
// or when it is not a positive length.
std::optional<double> HorizontalDistanceOf(const Sighting& sighting);

// One entry per named point, in the order the station first sighted it;
// targets without a name stay apart, one entry each.
std::vector<PointSightings> ReduceSightings(const Setup& station, const SpreadLimits& limits = SpreadLimits());

// ReduceSightings fed one target and its sightings at a time, for
// sightings that are not held as a Setup.
class SightingReducer {
public:
    // `targets`: how many Target calls to expect.
    SightingReducer(std::size_t targets, const SpreadLimits& limits = SpreadLimits(),
                    std::optional<double> instrumentHeight = std::nullopt);
    void Target(const std::optional<std::wstring>& name, const std::wstring& code);
    void Add(const Sighting& sighting); // of the target named last
    std::vector<PointSightings> Finish();

private:
    // Running sums for the mean, in the order MeanDirection and a plain
    // mean take them.
    struct Sums {
        double first = 0;    // the first reading: the others are taken relative to it
        double readings = 0; // sum of SignedAngle(reading - first)
        std::size_t readingCount = 0;
        double distances = 0;
        std::size_t distanceCount = 0;
        bool lastFaceTwo = false; // the face of its last determination
    };
    // `distance`: HorizontalDistanceOf(sighting).
    Determination Determine(const Sighting& sighting, const FaceOneReading& reading,
                            const std::optional<double>& distance) const;
    // Whether two determinations agree within the limits.
    bool Agree(const Determination& a, const Determination& b) const;
    void Judge(PointSightings& point) const;

    SpreadLimits limits;
    std::optional<double> instrumentHeight;
    // The points, made where Finish hands them on, and their sums.
    std::vector<PointSightings> points;
    std::vector<Sums> sums;
    // A hash of each point's name: a station's targets are looked for
    // among those before, and most names differ.
    std::vector<std::size_t> nameHashes;
    std::size_t current = 0; // the point of the target named last
};

// ReduceSightings of every station, in book order.
using ReducedSurvey = std::vector<std::vector<PointSightings>>;
ReducedSurvey ReduceSurvey(const Survey& survey, const SpreadLimits& limits = SpreadLimits());

// The circle reading of `station` to the point `name`: the reading the
// plan uses of its sightings, or else the backsight angle when `name` is
// the station's backsight point. `reduced` is ReduceSightings(station).
std::optional<double> ReadingTo(const Setup& station, const std::vector<PointSightings>& reduced,
                                const std::wstring& name);

// The entry for `name`, or null.
const PointSightings* FindSightings(const std::vector<PointSightings>& reduced, const std::wstring& name);

} // namespace Plan
} // namespace Host
