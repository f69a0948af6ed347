#include "host/plan/FileRecordSurvey.h"

namespace Host {
namespace Plan {

namespace {

// A point's first coordinate set with both plane values is its position.
void AddKnown(Survey& survey, const std::optional<std::wstring>& name, const std::vector<Coordinates>& sets,
              NorthAxis north)
{
    if (!name || name->empty())
        return;
    for (const KnownPoint& known : survey.known)
        if (known.name == *name)
            return;
    for (const Coordinates& set : sets) {
        if (!set.x || !set.y)
            continue;
        KnownPoint known;
        known.name = *name;
        known.position.north = north == NorthAxis::X ? *set.x : *set.y;
        known.position.east = north == NorthAxis::X ? *set.y : *set.x;
        survey.known.push_back(known);
        return;
    }
}

Sighting SightingOf(const Observation& observation)
{
    Sighting sighting;
    sighting.horizontalAngle = observation.horizontalAngle;
    sighting.verticalAngle = observation.verticalAngle;
    sighting.slopeDistance = observation.slopeDistance;
    sighting.horizontalDistance = observation.horizontalDistance;
    return sighting;
}

} // namespace

void AddStation(Survey& survey, const Station& station, NorthAxis north)
{
    Setup setup;
    setup.name = station.name;
    setup.code = station.code.value_or(std::wstring());
    AddKnown(survey, station.name, station.coordinates, north);
    for (const Backsight& backsight : station.backsights) {
        AddKnown(survey, backsight.point, backsight.coordinates, north);
        if (!setup.backsightPoint && backsight.point) {
            setup.backsightPoint = backsight.point;
            setup.backsightAngle = backsight.angle;
        }
    }
    for (const Target& target : station.targets) {
        AddKnown(survey, target.name, target.coordinates, north);
        SightedPoint point;
        point.name = target.name;
        point.code = target.code.value_or(std::wstring());
        for (const Observation& observation : target.observations)
            point.sightings.push_back(SightingOf(observation));
        setup.targets.push_back(point);
    }
    survey.stations.push_back(setup);
}

Survey SurveyFromFile(const FileRecord& file, NorthAxis north)
{
    Survey survey;
    survey.resectionPoints = file.resectionPoints;
    for (const Station& station : file.stations)
        AddStation(survey, station, north);
    return survey;
}

} // namespace Plan
} // namespace Host
