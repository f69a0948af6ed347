#include "host/plan/Sightings.h"

#include "host/plan/Geometry.h"

namespace Host {
namespace Plan {

std::optional<double> HorizontalDistanceOf(const Sighting& sighting)
{
    std::optional<double> distance = sighting.horizontalDistance;
    if (!distance && sighting.slopeDistance && sighting.verticalAngle) {
        const double zenith = ReduceToFaceOne(sighting.horizontalAngle.value_or(0), sighting.verticalAngle)
                                  .verticalAngle.value();
        distance = HorizontalFromSlope(*sighting.slopeDistance, zenith);
    }
    if (distance && !(*distance > 0))
        return std::nullopt;
    return distance;
}

SightingReducer::SightingReducer(std::size_t targets)
{
    points.reserve(targets);
}

void SightingReducer::Target(const std::optional<std::wstring>& name, const std::wstring& code)
{
    current = points.size();
    if (name)
        for (std::size_t i = 0; i < points.size(); ++i)
            if (points[i].entry.name == name)
                current = i;
    if (current == points.size()) {
        points.emplace_back();
        points.back().entry.name = name;
    }
    Collected& point = points[current];
    if (point.entry.code.empty())
        point.entry.code = code;
}

void SightingReducer::Add(const Sighting& sighting)
{
    if (!sighting.horizontalAngle || current >= points.size())
        return; // a distance without a direction places nothing
    Collected& point = points[current];
    const FaceOneReading reading = ReduceToFaceOne(*sighting.horizontalAngle, sighting.verticalAngle);
    if (point.readingCount++ == 0)
        point.first = reading.horizontalAngle;
    point.readings += SignedAngle(reading.horizontalAngle - point.first);
    ++(reading.faceTwo ? point.entry.faceTwo : point.entry.faceOne);
    if (const std::optional<double> distance = HorizontalDistanceOf(sighting)) {
        point.distances += *distance;
        ++point.distanceCount;
    }
}

std::vector<PointSightings> SightingReducer::Finish()
{
    std::vector<PointSightings> reduced;
    reduced.reserve(points.size()); // kept for every station of a long book
    for (Collected& point : points) {
        // As MeanDirection gives it.
        if (point.readingCount > 0)
            point.entry.horizontalAngle =
                NormalDirection(point.first + point.readings / static_cast<double>(point.readingCount));
        if (point.distanceCount > 0)
            point.entry.horizontalDistance = point.distances / static_cast<double>(point.distanceCount);
        reduced.push_back(std::move(point.entry));
    }
    points.clear();
    return reduced;
}

std::vector<PointSightings> ReduceSightings(const Setup& station)
{
    SightingReducer reducer(station.targets.size());
    for (const SightedPoint& target : station.targets) {
        reducer.Target(target.name, target.code);
        for (const Sighting& sighting : target.sightings)
            reducer.Add(sighting);
    }
    return reducer.Finish();
}

ReducedSurvey ReduceSurvey(const Survey& survey)
{
    ReducedSurvey reduced;
    reduced.reserve(survey.stations.size());
    for (const Setup& station : survey.stations)
        reduced.push_back(ReduceSightings(station));
    return reduced;
}

const PointSightings* FindSightings(const std::vector<PointSightings>& reduced, const std::wstring& name)
{
    for (const PointSightings& point : reduced)
        if (point.name && *point.name == name)
            return &point;
    return 0;
}

std::optional<double> ReadingTo(const Setup& station, const std::vector<PointSightings>& reduced,
                                const std::wstring& name)
{
    if (const PointSightings* point = FindSightings(reduced, name))
        if (point->horizontalAngle)
            return point->horizontalAngle;
    if (station.backsightPoint && *station.backsightPoint == name && station.backsightAngle)
        return NormalDirection(*station.backsightAngle);
    return std::nullopt;
}

} // namespace Plan
} // namespace Host
