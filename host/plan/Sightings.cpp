/*
 * Reduces one station's sightings point by point. SightingReducer is fed a Target call and then
 * that target's Add calls, in book order. For each point it keeps running sums for a mean circle
 * reading and mean distance, plus a list of determinations. Each new sighting either completes the
 * other face of the last determination, joins it as the same pointing split over two records, or
 * starts a new determination. Finish turns the sums into means, judges how far the determinations
 * spread, and on a blunder replaces the means with one determination's values; it then moves the
 * points out, leaving the reducer empty.
 */
#include "host/plan/Sightings.h"

#include "host/plan/Geometry.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Host {
namespace Plan {

namespace {

const double pi = 3.14159265358979323846;

// A spread equal to its limit is within it, whatever the last bit of the
// subtraction says.
const double tolerance = 1e-9;

// The mean of two optional values; the one there is when only one is.
std::optional<double> MeanOf(const std::optional<double>& a, const std::optional<double>& b)
{
    if (a && b)
        return (*a + *b) / 2;
    return a ? a : b;
}

// Whether a determination has a distance or a height difference: what
// an angles-only record (HV) lacks.
bool Ranged(const Determination& determination)
{
    return determination.slopeDistance || determination.horizontalDistance || determination.heightDifference;
}

// The widest difference among the values present; none with fewer than two.
template <typename Value>
std::optional<double> Widest(const Determinations& determinations, Value value)
{
    std::optional<double> low, high;
    for (const Determination& determination : determinations) {
        const std::optional<double> v = value(determination);
        if (!v)
            continue;
        if (low) {
            low = std::min(*low, *v);
            high = std::max(*high, *v);
        } else {
            low = high = v;
        }
    }
    // The count matters because a single value sets both low and high, which would give a spread
    // of 0; one value must give none. Two values, 10.02 and 10.05, give 0.03.
    if (!low || std::count_if(determinations.begin(), determinations.end(),
                              [&value](const Determination& d) { return value(d).has_value(); })
                    < 2)
        return std::nullopt;
    return *high - *low;
}

} // namespace

// A delivered HD always wins; SD is reduced with the zenith angle only when HD is absent.
std::optional<double> HorizontalDistanceOf(const Sighting& sighting)
{
    std::optional<double> distance = sighting.horizontalDistance;
    if (!distance && sighting.slopeDistance && sighting.verticalAngle) {
        // Only the vertical angle of the reduced reading is used here, so a missing horizontal
        // angle is passed as 0.
        const double zenith = ReduceToFaceOne(sighting.horizontalAngle.value_or(0), sighting.verticalAngle)
                                  .verticalAngle.value();
        distance = HorizontalFromSlope(*sighting.slopeDistance, zenith);
    }
    // Written as !(x > 0) so that a zero, a negative value or a NaN all give none.
    if (distance && !(*distance > 0))
        return std::nullopt;
    return distance;
}

SightingReducer::SightingReducer(std::size_t targets, const SpreadLimits& limits,
                                 std::optional<double> instrumentHeight)
    : limits(limits), instrumentHeight(instrumentHeight)
{
    // An upper bound: targets that repeat a name share one entry.
    points.reserve(targets);
    sums.reserve(targets);
    nameHashes.reserve(targets);
}

void SightingReducer::Target(const std::optional<std::wstring>& name, const std::wstring& code)
{
    // Starts out meaning "a new entry"; the search below replaces it when an earlier target had
    // the same name.
    current = points.size();
    const std::size_t hash = name ? std::hash<std::wstring>()(*name) : 0;
    // Unnamed targets skip the search and so always get an entry of their own; their hash of 0 is
    // never compared.
    if (name)
        for (std::size_t i = 0; i < points.size(); ++i)
            if (nameHashes[i] == hash && points[i].name == name)
                current = i;
    if (current == points.size()) {
        points.emplace_back();
        points.back().name = name;
        sums.emplace_back();
        nameHashes.push_back(hash);
    }
    PointSightings& point = points[current];
    // The first non-empty code sticks; later targets of the same point cannot replace it.
    if (point.code.empty())
        point.code = code;
}

Determination SightingReducer::Determine(const Sighting& sighting, const FaceOneReading& reading,
                                         const std::optional<double>& distance) const
{
    Determination determination;
    determination.line = sighting.line;
    determination.after = sighting.after;
    determination.horizontalAngle = reading.horizontalAngle;
    determination.verticalAngle = reading.verticalAngle;
    determination.slopeDistance = sighting.slopeDistance;
    determination.horizontalDistance = distance;
    determination.heightDifference = sighting.heightDifference;
    determination.instrumentHeight = instrumentHeight;
    determination.targetHeight = sighting.targetHeight;
    // The height of the mark, not the raw V: a repeated record with
    // another target height changes V for a real reason.
    std::optional<double> rise;
    // Uses the zenith angle, so SD × cos V is the rise. For example, SD 100 and V 88° give 3.49;
    // with an instrument height of 1.5 and a target height of 1.8, the mark height is 3.19.
    if (sighting.slopeDistance && reading.verticalAngle)
        rise = *sighting.slopeDistance * std::cos(*reading.verticalAngle * pi / 180.0);
    else
        rise = sighting.heightDifference;
    if (rise)
        determination.markHeight = *rise + instrumentHeight.value_or(0) - sighting.targetHeight.value_or(0);
    return determination;
}

bool SightingReducer::Agree(const Determination& a, const Determination& b) const
{
    // The limit is in seconds and the difference in degrees, so the difference is scaled by 3600:
    // the default of 60" allows 0.0167°.
    if (std::fabs(SignedAngle(a.horizontalAngle - b.horizontalAngle)) * 3600.0 > limits.angleSeconds + tolerance)
        return false;
    // A distance or mark height missing on either side does not count against agreement; only the
    // values both sides have are compared.
    if (a.horizontalDistance && b.horizontalDistance
        && std::fabs(*a.horizontalDistance - *b.horizontalDistance) > limits.distance + tolerance)
        return false;
    if (a.markHeight && b.markHeight && std::fabs(*a.markHeight - *b.markHeight) > limits.distance + tolerance)
        return false;
    return true;
}

void SightingReducer::Add(const Sighting& sighting)
{
    // Also guards an Add that comes before any Target call, or after Finish has emptied the
    // points.
    if (!sighting.horizontalAngle || current >= points.size())
        return; // a distance without a direction places nothing
    PointSightings& entry = points[current];
    Sums& point = sums[current];
    const FaceOneReading reading = ReduceToFaceOne(*sighting.horizontalAngle, sighting.verticalAngle);
    // The first reading anchors the point; the later ones are summed as offsets from it, and
    // Finish adds the mean offset back.
    if (point.readingCount++ == 0)
        point.first = reading.horizontalAngle;
    point.readings += SignedAngle(reading.horizontalAngle - point.first);
    // Every sighting with a reading is counted by face, whether or not it later merges into an
    // earlier determination.
    ++(reading.faceTwo ? entry.faceTwo : entry.faceOne);
    // The distance enters the plain mean even when this sighting's determination is merged below.
    const std::optional<double> distance = HorizontalDistanceOf(sighting);
    if (distance) {
        point.distances += *distance;
        ++point.distanceCount;
    }

    // A sighting in the other face than the point's last, single-face
    // determination that agrees with it completes that pointing (a round
    // of directions takes each point in face one, then each in face two):
    // the two are averaged, which removes the instrument's collimation and
    // index errors. One in the same face that brings the distance the
    // last lacked, or the angles without one (an HV record, then an HD),
    // is the same pointing recorded in two records.
    const Determination determination = Determine(sighting, reading, distance);
    Determinations& determinations = entry.determinations;
    // Only a single-face determination can take a partner; once both faces are averaged, it is
    // never merged again.
    Determination* last = determinations.empty() || determinations.back().faces != 1 ? 0 : &determinations.back();
    if (last && point.lastFaceTwo != reading.faceTwo && Agree(*last, determination)) {
        last->faces = 2;
        // The mean of two directions, taken as half the signed difference from the first: 10.000
        // and 10.006 give 10.003.
        last->horizontalAngle =
            NormalDirection(last->horizontalAngle + SignedAngle(determination.horizontalAngle - last->horizontalAngle) / 2);
        last->verticalAngle = MeanOf(last->verticalAngle, determination.verticalAngle);
        last->slopeDistance = MeanOf(last->slopeDistance, determination.slopeDistance);
        last->horizontalDistance = MeanOf(last->horizontalDistance, determination.horizontalDistance);
        last->heightDifference = MeanOf(last->heightDifference, determination.heightDifference);
        last->markHeight = MeanOf(last->markHeight, determination.markHeight);
    } else if (last && point.lastFaceTwo == reading.faceTwo && Ranged(*last) != Ranged(determination)
               && Agree(*last, determination)) {
        const Determination& ranged = Ranged(*last) ? *last : determination;
        const Determination& angles = Ranged(*last) ? determination : *last;
        // The ranged record supplies the values, while line and after stay those of the earlier
        // record, the first sighting of the pointing.
        Determination joined = ranged;
        joined.line = last->line;
        joined.after = last->after;
        joined.horizontalAngle =
            NormalDirection(last->horizontalAngle + SignedAngle(determination.horizontalAngle - last->horizontalAngle) / 2);
        if (!joined.verticalAngle)
            joined.verticalAngle = angles.verticalAngle;
        *last = joined;
    } else {
        determinations.push_back(determination);
        // The face is recorded only when a determination starts, so after a merge it is still the
        // face of the pair's first half.
        point.lastFaceTwo = reading.faceTwo;
    }
}

void SightingReducer::Judge(PointSightings& point) const
{
    const Determinations& determinations = point.determinations;
    // With one determination there is no spread, and placing stays -1, so the means from Finish
    // stand.
    if (determinations.size() < 2)
        return;
    Spread spread;
    const double first = determinations.front().horizontalAngle;
    // The angles are offsets from the first determination, so every determination has one; with at
    // least two determinations, Widest cannot return none here.
    spread.angle = *Widest(determinations, [first](const Determination& d) {
        return std::optional<double>(SignedAngle(d.horizontalAngle - first));
    });
    spread.distance = Widest(determinations, [](const Determination& d) { return d.horizontalDistance; });
    spread.height = Widest(determinations, [](const Determination& d) { return d.markHeight; });
    spread.blunder = spread.angle * 3600.0 > limits.angleSeconds + tolerance
        || (spread.distance && *spread.distance > limits.distance + tolerance)
        || (spread.height && *spread.height > limits.distance + tolerance);
    point.spread = spread;
    if (!spread.blunder)
        return;
    // The first determination places the point, as the book gave it first.
    point.placing = 0;
    for (std::size_t i = 0; i < determinations.size(); ++i)
        if (determinations[i].horizontalDistance) {
            point.placing = static_cast<int>(i);
            break;
        }
    const Determination& placing = determinations[point.placing];
    // Overwrites the means that Finish has just set, so Judge must run after them.
    point.horizontalAngle = placing.horizontalAngle;
    point.horizontalDistance = placing.horizontalDistance;
}

std::vector<PointSightings> SightingReducer::Finish()
{
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Sums& point = sums[i];
        PointSightings& entry = points[i];
        // As MeanDirection gives it.
        if (point.readingCount > 0)
            entry.horizontalAngle = NormalDirection(point.first + point.readings / static_cast<double>(point.readingCount));
        if (point.distanceCount > 0)
            entry.horizontalDistance = point.distances / static_cast<double>(point.distanceCount);
        Judge(entry);
    }
    // Kept for every station of a long book: no room to spare.
    if (points.capacity() > points.size())
        points.shrink_to_fit();
    // Moving out and resetting leaves the reducer empty; a later Add finds no current point and is
    // ignored.
    std::vector<PointSightings> reduced = std::move(points);
    points = std::vector<PointSightings>();
    sums.clear();
    nameHashes.clear();
    return reduced;
}

std::vector<PointSightings> ReduceSightings(const Setup& station, const SpreadLimits& limits)
{
    SightingReducer reducer(station.targets.size(), limits, station.instrumentHeight);
    for (const SightedPoint& target : station.targets) {
        reducer.Target(target.name, target.code);
        for (const Sighting& sighting : target.sightings)
            reducer.Add(sighting);
    }
    return reducer.Finish();
}

ReducedSurvey ReduceSurvey(const Survey& survey, const SpreadLimits& limits)
{
    ReducedSurvey reduced;
    reduced.reserve(survey.stations.size());
    // One entry per station, at the same index as survey.stations.
    for (const Setup& station : survey.stations)
        reduced.push_back(ReduceSightings(station, limits));
    return reduced;
}

const PointSightings* FindSightings(const std::vector<PointSightings>& reduced, const std::wstring& name)
{
    // Returns the first entry with that name; unnamed entries never match.
    for (const PointSightings& point : reduced)
        if (point.name && *point.name == name)
            return &point;
    return 0;
}

std::optional<double> ReadingTo(const Setup& station, const std::vector<PointSightings>& reduced,
                                const std::wstring& name)
{
    // A point with a reduced reading wins over the backsight angle, which serves only when the
    // name matches the backsight point.
    if (const PointSightings* point = FindSightings(reduced, name))
        if (point->horizontalAngle)
            return point->horizontalAngle;
    if (station.backsightPoint && *station.backsightPoint == name && station.backsightAngle)
        return NormalDirection(*station.backsightAngle);
    return std::nullopt;
}

} // namespace Plan
} // namespace Host
