#include "host/plan/FileRecordSurvey.h"

namespace Host {
namespace Plan {

namespace {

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

void SurveyRecorder::AddKnown(const std::optional<std::wstring>& name, const std::vector<Coordinates>& sets)
{
    if (!name || name->empty() || known.count(*name) > 0)
        return;
    for (const Coordinates& set : sets) {
        if (!set.x || !set.y)
            continue;
        KnownPoint point;
        point.name = *name;
        point.position.north = north == NorthAxis::X ? *set.x : *set.y;
        point.position.east = north == NorthAxis::X ? *set.y : *set.x;
        survey.known.push_back(point);
        known.insert(*name);
        return;
    }
}

Setup SurveyRecorder::SetupOf(const Station& station)
{
    Setup setup;
    setup.name = station.name;
    setup.line = station.line;
    setup.code = station.code.value_or(std::wstring());
    AddKnown(station.name, station.coordinates);
    for (const Backsight& backsight : station.backsights) {
        AddKnown(backsight.point, backsight.coordinates);
        if (!setup.backsightPoint && backsight.point) {
            setup.backsightPoint = backsight.point;
            setup.backsightAngle = backsight.angle;
        }
    }
    return setup;
}

void SurveyRecorder::Add(const Station& station)
{
    Setup setup = SetupOf(station);
    setup.targets.reserve(station.targets.size());
    for (const Target& target : station.targets) {
        AddKnown(target.name, target.coordinates);
        SightedPoint point;
        point.name = target.name;
        point.code = target.code.value_or(std::wstring());
        point.sightings.reserve(target.observations.size());
        for (const Observation& observation : target.observations)
            point.sightings.push_back(SightingOf(observation));
        setup.targets.push_back(std::move(point));
    }
    survey.stations.push_back(std::move(setup));
}

void SurveyRecorder::Add(const Station& station, ReducedSurvey& reduced)
{
    survey.stations.push_back(SetupOf(station));
    SightingReducer reducer(station.targets.size());
    for (const Target& target : station.targets) {
        AddKnown(target.name, target.coordinates);
        reducer.Target(target.name, target.code.value_or(std::wstring()));
        for (const Observation& observation : target.observations)
            reducer.Add(SightingOf(observation));
    }
    reduced.push_back(reducer.Finish());
}

Survey SurveyRecorder::Take(const std::vector<std::wstring>& resectionPoints)
{
    Survey taken = std::move(survey);
    taken.resectionPoints = resectionPoints;
    survey = Survey();
    known.clear();
    return taken;
}

} // namespace Plan
} // namespace Host
