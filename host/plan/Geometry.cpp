/*
 * Plane arithmetic behind the plan, with every direction kept in [0, 360) through NormalDirection.
 * Bearings come from atan2 of east over north, so zero is north and angles grow clockwise. Polar
 * inverts this, with cos for north and sin for east. Face reduction and the mean of directions
 * both rely on NormalDirection and SignedAngle.
 */
#include "host/plan/Geometry.h"

#include <cmath>

namespace Host {
namespace Plan {

namespace {

const double pi = 3.14159265358979323846;

double Radians(double degrees)
{
    return degrees * pi / 180.0;
}

} // namespace

double NormalDirection(double degrees)
{
    double value = std::fmod(degrees, 360.0);
    if (value < 0)
        value += 360.0;
    // fmod of a tiny negative angle plus 360 rounds to 360 itself.
    return value >= 360.0 ? 0.0 : value;
}

double SignedAngle(double degrees)
{
    const double value = NormalDirection(degrees);
    return value > 180.0 ? value - 360.0 : value;
}

double Bearing(const PlanePoint& from, const PlanePoint& to)
{
    const double north = to.north - from.north;
    const double east = to.east - from.east;
    if (north == 0 && east == 0)
        return 0;
    // The arguments are atan2(east, north), not (north, east). A point due east (north 0, east 1)
    // gives 90°, and one due west gives -90°, which normalises to 270°.
    return NormalDirection(std::atan2(east, north) * 180.0 / pi);
}

double Distance(const PlanePoint& from, const PlanePoint& to)
{
    return std::hypot(to.north - from.north, to.east - from.east);
}

PlanePoint Polar(const PlanePoint& from, double bearing, double distance)
{
    PlanePoint to;
    to.north = from.north + distance * std::cos(Radians(bearing));
    to.east = from.east + distance * std::sin(Radians(bearing));
    return to;
}

double HorizontalFromSlope(double slopeDistance, double zenithAngle)
{
    return slopeDistance * std::sin(Radians(zenithAngle));
}

FaceOneReading ReduceToFaceOne(double horizontalAngle, std::optional<double> verticalAngle)
{
    FaceOneReading reading;
    reading.verticalAngle = verticalAngle;
    // Without a zenith angle the reading stays face one. With V 270° and Hz 10°, V becomes 90° and
    // Hz becomes -170°, which is then brought to 190°.
    if (verticalAngle && *verticalAngle > 180.0) {
        reading.faceTwo = true;
        horizontalAngle -= 180.0;
        reading.verticalAngle = 360.0 - *verticalAngle;
    }
    reading.horizontalAngle = NormalDirection(horizontalAngle);
    return reading;
}

std::optional<double> MeanDirection(const std::vector<double>& directions)
{
    if (directions.empty())
        return std::nullopt;
    // Differences from the first, each within half a circle of it, so that
    // readings either side of north do not average to south.
    const double first = directions.front();
    double sum = 0;
    for (const double direction : directions)
        sum += SignedAngle(direction - first);
    // Example: 359.9 and 0.1 give differences 0 and -359.8. SignedAngle brings -359.8 to 0.2, so
    // the mean difference is 0.1, and 359.9 + 0.1 = 360 normalises to 0.
    return NormalDirection(first + sum / static_cast<double>(directions.size()));
}

} // namespace Plan
} // namespace Host
