// Plane surveying arithmetic: bearings clockwise from north, polar
// points, horizontal distances from slope distances, face reduction and
// the mean of directions. Angles are degrees, lengths metres.
#pragma once

#include "host/plan/Survey.h"

#include <optional>
#include <vector>

namespace Host {
namespace Plan {

// The angle brought into [0, 360).
double NormalDirection(double degrees);

// The angle brought into (-180, 180], for differences of directions.
double SignedAngle(double degrees);

// Bearing of the line from `from` to `to`, clockwise from north, in
// [0, 360). Zero for two equal points.
double Bearing(const PlanePoint& from, const PlanePoint& to);

double Distance(const PlanePoint& from, const PlanePoint& to);

// The point `distance` away from `from` along `bearing`.
PlanePoint Polar(const PlanePoint& from, double bearing, double distance);

// Slope distance reduced to the horizontal with the zenith angle.
double HorizontalFromSlope(double slopeDistance, double zenithAngle);

// A sighting in face two (zenith angle over 180°) turned into the face-one
// reading of the same direction: Hz - 180°, 360° - V. Face-one readings
// and readings without a zenith angle stay as they are.
struct FaceOneReading {
    double horizontalAngle = 0;          // in [0, 360)
    std::optional<double> verticalAngle;
    bool faceTwo = false;
};
FaceOneReading ReduceToFaceOne(double horizontalAngle, std::optional<double> verticalAngle);

// The mean of directions that lie close together, taken across north:
// 359°59'58" and 0°00'04" average to 0°00'01". Empty: none.
std::optional<double> MeanDirection(const std::vector<double>& directions);

} // namespace Plan
} // namespace Host
