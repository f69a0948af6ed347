#include "host/points/TraverseAdjustment.h"

#include "host/plan/Geometry.h"

#include <cmath>

namespace Host {
namespace Points {

AdjustedTraverse AdjustTraverse(const MeasuredTraverse& traverse)
{
    const std::size_t legs = traverse.bearings.size();
    AdjustedTraverse adjusted;
    adjusted.bearingCorrections.assign(legs, 0.0);
    // Each angle's share turns the leg after it and every later leg with
    // it: leg k is turned by the shares of the angles before it.
    if (traverse.angularMisclosure && traverse.angles > 0) {
        const double share = -*traverse.angularMisclosure / traverse.angles;
        for (std::size_t k = 0; k < legs; ++k)
            adjusted.bearingCorrections[k] = share * static_cast<double>(k + (traverse.firstAngleTurnsFirstLeg ? 1 : 0));
    }
    adjusted.points.push_back(traverse.start);
    std::vector<double> along{0.0}; // length from the start to each point
    for (std::size_t k = 0; k < legs; ++k) {
        adjusted.points.push_back(Plan::Polar(adjusted.points.back(),
                                              Plan::NormalDirection(traverse.bearings[k] + adjusted.bearingCorrections[k]),
                                              traverse.distances[k]));
        along.push_back(along.back() + traverse.distances[k]);
    }
    if (!traverse.closing || !(along.back() > 0))
        return adjusted;
    const double north = adjusted.points.back().north - traverse.closing->north;
    const double east = adjusted.points.back().east - traverse.closing->east;
    for (std::size_t k = 1; k < adjusted.points.size(); ++k) {
        const double share = along[k] / along.back();
        adjusted.points[k].north -= north * share;
        adjusted.points[k].east -= east * share;
    }
    return adjusted;
}

LevelledTraverse LevelTraverse(std::optional<double> start, const std::vector<std::optional<double>>& rises,
                               const std::vector<double>& lengths, std::optional<double> closing, double limit)
{
    LevelledTraverse levelled;
    levelled.heights.push_back(start);
    std::vector<double> along{0.0};
    for (std::size_t k = 0; k < rises.size(); ++k) {
        const std::optional<double>& before = levelled.heights.back();
        levelled.heights.push_back(before && rises[k] ? std::optional<double>(*before + *rises[k]) : std::nullopt);
        along.push_back(along.back() + lengths[k]);
    }
    const std::optional<double>& end = levelled.heights.back();
    if (!end || !closing)
        return levelled;
    levelled.misclosure = *end - *closing;
    // A misclosure equal to the limit is within it, whatever the last bit
    // of the subtraction says.
    if (std::fabs(*levelled.misclosure) > limit + 1e-9 || !(along.back() > 0))
        return levelled;
    levelled.adjusted = true;
    for (std::size_t k = 1; k < levelled.heights.size(); ++k)
        *levelled.heights[k] -= *levelled.misclosure * along[k] / along.back();
    return levelled;
}

} // namespace Points
} // namespace Host
