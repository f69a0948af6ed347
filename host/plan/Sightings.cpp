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

// Running sums, in the order MeanDirection and a plain mean take them: a
// long book has hundreds of thousands of points, and no reading needs
// keeping for long.
struct Collected {
    PointSightings entry;
    double first = 0;       // the first reading: the others are taken relative to it
    double readings = 0;    // sum of SignedAngle(reading - first)
    std::size_t readingCount = 0;
    double distances = 0;
    std::size_t distanceCount = 0;
};

} // namespace

std::vector<PointSightings> ReduceSightings(const Setup& station)
{
    std::vector<Collected> points;
    points.reserve(station.targets.size());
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
            if (point->readingCount++ == 0)
                point->first = reading.horizontalAngle;
            point->readings += SignedAngle(reading.horizontalAngle - point->first);
            ++(reading.faceTwo ? point->entry.faceTwo : point->entry.faceOne);
            if (const std::optional<double> distance = HorizontalDistanceOf(sighting)) {
                point->distances += *distance;
                ++point->distanceCount;
            }
        }
    }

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
    return reduced;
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
