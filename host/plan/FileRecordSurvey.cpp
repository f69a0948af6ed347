#include "host/plan/FileRecordSurvey.h"

#include <algorithm>
#include <utility>

namespace Host {
namespace Plan {

namespace {

Sighting SightingOf(const Observation& observation, const std::optional<double>& targetHeight, int after)
{
    Sighting sighting;
    sighting.horizontalAngle = observation.horizontalAngle;
    sighting.verticalAngle = observation.verticalAngle;
    sighting.slopeDistance = observation.slopeDistance;
    sighting.horizontalDistance = observation.horizontalDistance;
    sighting.heightDifference = observation.heightDifference;
    sighting.targetHeight = targetHeight;
    sighting.line = observation.line;
    sighting.after = after;
    return sighting;
}

// The lines the book model knows of a station, each with the target it
// belongs to: -1 for the records that begin the station, a backsight or a
// target, the target's index for its sightings. Sorted by line.
std::vector<std::pair<int, int>> KnownLines(const Station& station)
{
    std::vector<std::pair<int, int>> lines;
    lines.reserve(1 + station.backsights.size() + station.targets.size() + station.ObservationCount());
    lines.emplace_back(station.line, -1);
    for (const Backsight& backsight : station.backsights)
        lines.emplace_back(backsight.line, -1);
    for (std::size_t t = 0; t < station.targets.size(); ++t) {
        lines.emplace_back(station.targets[t].line, -1);
        for (const Observation& observation : station.targets[t].observations)
            lines.emplace_back(observation.line, static_cast<int>(t));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Sighting::after of a sighting of target `target` at `line`: the last
// known line before it that is not a sighting of the same target.
int RecordBefore(const std::vector<std::pair<int, int>>& lines, int line, int target)
{
    if (line < 0)
        return -1;
    auto at = std::lower_bound(lines.begin(), lines.end(), std::make_pair(line, -1));
    while (at != lines.begin()) {
        --at;
        if (at->second != target)
            return at->first;
    }
    return -1;
}

// Each sighting of a target with the target height in force for it: the
// target's first, until a repeated record of the point gave another.
template <typename Each>
void ForEachSighting(const Target& target, int index, const std::vector<std::pair<int, int>>& lines, Each each)
{
    std::optional<double> height = target.targetHeight;
    for (const Observation& observation : target.observations) {
        if (observation.targetHeight)
            height = observation.targetHeight;
        each(SightingOf(observation, height, RecordBefore(lines, observation.line, index)));
    }
}

} // namespace

void SurveyRecorder::AddNamed(const std::optional<std::wstring>& name)
{
    if (name && !name->empty())
        named.insert(*name);
}

void SurveyRecorder::AddKnown(const std::optional<std::wstring>& name, const std::vector<Coordinates>& sets)
{
    AddNamed(name);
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
    setup.instrumentHeight = station.instrumentHeight;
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
    const std::vector<std::pair<int, int>> lines = KnownLines(station);
    for (std::size_t t = 0; t < station.targets.size(); ++t) {
        const Target& target = station.targets[t];
        AddKnown(target.name, target.coordinates);
        SightedPoint point;
        point.name = target.name;
        point.code = target.code.value_or(std::wstring());
        point.sightings.reserve(target.observations.size());
        ForEachSighting(target, static_cast<int>(t), lines,
                        [&point](const Sighting& sighting) { point.sightings.push_back(sighting); });
        setup.targets.push_back(std::move(point));
    }
    survey.stations.push_back(std::move(setup));
}

void SurveyRecorder::Add(const Station& station, ReducedSurvey& reduced)
{
    survey.stations.push_back(SetupOf(station));
    SightingReducer reducer(station.targets.size(), limits, station.instrumentHeight);
    const std::vector<std::pair<int, int>> lines = KnownLines(station);
    for (std::size_t t = 0; t < station.targets.size(); ++t) {
        const Target& target = station.targets[t];
        AddKnown(target.name, target.coordinates);
        static const std::wstring noCode;
        reducer.Target(target.name, target.code ? *target.code : noCode);
        ForEachSighting(target, static_cast<int>(t), lines,
                        [&reducer](const Sighting& sighting) { reducer.Add(sighting); });
    }
    reduced.push_back(reducer.Finish());
}

Survey SurveyRecorder::Take(const std::vector<std::wstring>& resectionPoints)
{
    Survey taken = std::move(survey);
    // The plan asks only whether a point it places is one: the file's
    // other resection points, a long book's thousands, are left out.
    for (const std::wstring& name : resectionPoints)
        if (named.count(name) > 0)
            taken.resectionPoints.push_back(name);
    survey = Survey();
    known.clear();
    named.clear();
    return taken;
}

} // namespace Plan
} // namespace Host
