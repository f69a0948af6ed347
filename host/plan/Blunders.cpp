#include "host/plan/Blunders.h"

#include "host/plan/Geometry.h"

#include <algorithm>
#include <cmath>

namespace Host {
namespace Plan {

namespace {

const double pi = 3.14159265358979323846;

// Within this the misclosure runs along a leg; no other leg may lie
// within `clearOf` of it, or the two cannot be told apart.
const double alongLeg = 5;
const double clearOf = 15;

// The index of the smallest disagreement, when it is within `allowed` and
// at most a third of the next smallest.
std::optional<std::size_t> StandsOut(const std::vector<std::pair<double, std::size_t>>& disagreements, double allowed)
{
    if (disagreements.empty())
        return std::nullopt;
    std::vector<std::pair<double, std::size_t>> sorted = disagreements;
    std::sort(sorted.begin(), sorted.end());
    if (sorted[0].first > allowed)
        return std::nullopt;
    if (sorted.size() > 1 && sorted[0].first * 3 > sorted[1].first)
        return std::nullopt;
    return sorted[0].second;
}

// The angle between a line of bearing `a` and one of bearing `b`, taken
// as lines: 0 to 90°.
double LineAngle(double a, double b)
{
    const double difference = std::fabs(SignedAngle(a - b));
    return std::min(difference, 180.0 - difference);
}

} // namespace

std::optional<std::size_t> AgreeingStation(const std::vector<PlanePoint>& forward,
                                           const std::vector<PlanePoint>& backward,
                                           const std::vector<std::size_t>& candidates, double allowed)
{
    std::vector<std::pair<double, std::size_t>> disagreements;
    for (const std::size_t k : candidates)
        disagreements.emplace_back(Distance(forward[k], backward[k]), k);
    return StandsOut(disagreements, allowed);
}

std::optional<std::size_t> EquidistantStation(const std::vector<PlanePoint>& stations, const PlanePoint& carriedEnd,
                                              const PlanePoint& knownEnd, double allowed)
{
    std::vector<std::pair<double, std::size_t>> disagreements;
    for (std::size_t k = 0; k < stations.size(); ++k)
        disagreements.emplace_back(
            std::fabs(Distance(stations[k], carriedEnd) - Distance(stations[k], knownEnd)), k);
    return StandsOut(disagreements, allowed);
}

double EndAngle(const PlanePoint& station, const PlanePoint& carriedEnd, const PlanePoint& knownEnd)
{
    return SignedAngle(Bearing(station, carriedEnd) - Bearing(station, knownEnd));
}

std::vector<LegSuspect> DistanceSuspects(const std::vector<PlanePoint>& path, const PlanePoint& knownEnd,
                                         double allowed)
{
    const PlanePoint& end = path.back();
    const double north = end.north - knownEnd.north, east = end.east - knownEnd.east;
    const double misclosure = Bearing(knownEnd, end);
    std::vector<LegSuspect> suspects;
    std::vector<double> across; // the misclosure across each suspect
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        if (Distance(path[k], path[k + 1]) == 0)
            continue;
        const double bearing = Bearing(path[k], path[k + 1]);
        const double angle = LineAngle(bearing, misclosure);
        if (angle > clearOf)
            continue;
        if (angle > alongLeg)
            return {}; // a leg close to the line, but not on it: none stands out
        // The misclosure along the leg is its error.
        const double radians = bearing * pi / 180.0;
        suspects.push_back(LegSuspect{k, north * std::cos(radians) + east * std::sin(radians)});
        across.push_back(std::fabs(-north * std::sin(radians) + east * std::cos(radians)));
    }
    // One leg alone must leave across it no more than any traverse may
    // have; legs along the same line are named together, as alternatives.
    if (suspects.size() > 2 || (suspects.size() == 1 && across[0] > allowed))
        return {};
    return suspects;
}

} // namespace Plan
} // namespace Host
