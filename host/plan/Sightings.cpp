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

namespace {

struct Collected {
    PointSightings entry;
    std::vector<double> readings;
    std::vector<double> distances;
};

} // namespace

std::vector<PointSightings> ReduceSightings(const Setup& station)
{
    std::vector<Collected> points;
    for (const SightedPoint& target : station.targets) {
        Collected* point = 0;
        if (target.name)
            for (Collected& existing : points)
                if (existing.entry.name == target.name)
                    point = &existing;
        if (!point) {
            points.emplace_back();
            point = &points.back();
            point->entry.name = target.name;
        }
        if (point->entry.code.empty())
            point->entry.code = target.code;
        for (const Sighting& sighting : target.sightings) {
            if (!sighting.horizontalAngle)
                continue; // a distance without a direction places nothing
            const FaceOneReading reading = ReduceToFaceOne(*sighting.horizontalAngle, sighting.verticalAngle);
            point->readings.push_back(reading.horizontalAngle);
            ++(reading.faceTwo ? point->entry.faceTwo : point->entry.faceOne);
            if (const std::optional<double> distance = HorizontalDistanceOf(sighting))
                point->distances.push_back(*distance);
        }
    }

    std::vector<PointSightings> reduced;
    reduced.reserve(points.size()); // kept for every station of a long book
    for (Collected& point : points) {
        point.entry.horizontalAngle = MeanDirection(point.readings);
        if (!point.distances.empty()) {
            double sum = 0;
            for (const double distance : point.distances)
                sum += distance;
            point.entry.horizontalDistance = sum / static_cast<double>(point.distances.size());
        }
        reduced.push_back(point.entry);
    }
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
