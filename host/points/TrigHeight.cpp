/*
 * Computes the rise from a station's ground point to a sighted point's ground point, either from
 * one determination or from all of a point's determinations.
 */
#include "host/points/TrigHeight.h"

#include <cmath>

namespace Host {
namespace Points {

namespace {

const double pi = 3.14159265358979323846;

} // namespace

std::optional<double> HeightDifference(const Plan::Determination& determination)
{
    const double above = determination.instrumentHeight.value_or(0) - determination.targetHeight.value_or(0);
    if (determination.slopeDistance && determination.verticalAngle) {
        const double zenith = *determination.verticalAngle * pi / 180.0;
        // The vertical angle is taken as a zenith angle: at 90 degrees the cosine is 0 and the
        // horizontal distance is the whole slope distance. The curvature term for D = 1000 m is
        // 0.87 × 10⁶ / 12742000 ≈ 0.068 m.
        const double horizontal = *determination.slopeDistance * std::sin(zenith);
        return *determination.slopeDistance * std::cos(zenith) + above
            + (1 - Refraction) * horizontal * horizontal / (2 * EarthRadius);
    }
    if (determination.heightDifference)
        return *determination.heightDifference + above;
    return std::nullopt;
}

std::optional<double> HeightDifference(const Plan::PointSightings& sightings)
{
    // A non-negative placing indexes the determination that placed the point, and that one is used
    // alone.
    if (sightings.placing >= 0)
        return HeightDifference(sightings.determinations[static_cast<std::size_t>(sightings.placing)]);
    double sum = 0;
    int count = 0;
    for (const Plan::Determination& determination : sightings.determinations) {
        if (const std::optional<double> rise = HeightDifference(determination)) {
            sum += *rise;
            ++count;
        }
    }
    // Determinations without a rise are left out of the mean. With none left, the result is none.
    return count > 0 ? std::optional<double>(sum / count) : std::nullopt;
}

} // namespace Points
} // namespace Host
