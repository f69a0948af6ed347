#include "host/plan/Traverses.h"

#include "host/plan/Blunders.h"
#include "host/plan/Geometry.h"
#include "host/plan/Sightings.h"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace Host {
namespace Plan {

namespace {

using Stations = std::vector<std::size_t>;

// A part of a run carried along its legs.
struct Carried {
    std::vector<PlanePoint> path; // the first station's place, then the end of each leg
    std::vector<double> legs;     // their horizontal distances
    std::optional<double> orientation; // of the last station; none: no reading back
};

class Checker {
public:
    Checker(const Survey& survey, const ReducedSurvey& reduced, const GrossLimits& limits, SurveyPlan& plan)
        : survey(survey), reduced(reduced), limits(limits), plan(plan)
    {
        for (const KnownPoint& known : survey.known)
            knownByName.emplace(known.name, &known);
    }

    void Run()
    {
        std::size_t i = 0;
        while (i < survey.stations.size()) {
            if (!Linked(i, i + 1)) {
                ++i;
                continue;
            }
            i = FollowRun(i);
        }
    }

private:
    const std::wstring& Name(std::size_t i) const { return *survey.stations[i].name; }

    // The reduced sighting of station i to `name`, when it has both a
    // direction and a distance.
    const PointSightings* Leg(std::size_t i, const std::wstring& name) const
    {
        const PointSightings* sighted = FindSightings(reduced[i], name);
        return sighted && sighted->horizontalAngle && sighted->horizontalDistance ? sighted : 0;
    }

    bool Linked(std::size_t from, std::size_t to) const
    {
        if (to >= survey.stations.size())
            return false;
        const std::optional<std::wstring>& a = survey.stations[from].name;
        const std::optional<std::wstring>& b = survey.stations[to].name;
        return a && b && !a->empty() && !b->empty() && *a != *b && Leg(from, *b);
    }

    std::optional<double> Reading(std::size_t i, const std::wstring& name) const
    {
        return ReadingTo(survey.stations[i], reduced[i], name);
    }

    const KnownPoint* Known(const std::wstring& name) const
    {
        const auto found = knownByName.find(name);
        return found == knownByName.end() ? 0 : found->second;
    }

    // Where the leg of station `at` to `name` ends, carried from `from`
    // with the orientation `orientation`.
    PlanePoint Forward(std::size_t at, const PlanePoint& from, double orientation, const std::wstring& name) const
    {
        const PointSightings* leg = Leg(at, name);
        return Polar(from, NormalDirection(orientation + *leg->horizontalAngle), *leg->horizontalDistance);
    }

    // Builds the run that starts at `start` and the traverses cut from it;
    // answers where the next run may start.
    std::size_t FollowRun(std::size_t start)
    {
        Stations run{start};
        std::unordered_set<std::wstring> occupied{Name(start)};
        // Each station takes its orientation from its reading back to the
        // one before: one without it ends the carrying.
        bool carrying = true;
        while (carrying && Linked(run.back(), run.back() + 1)) {
            const std::size_t next = run.back() + 1;
            if (!occupied.insert(Name(next)).second)
                break; // occupied again: a new run starts there
            run.push_back(next);
            carrying = Reading(next, Name(next - 1)).has_value();
        }
        const int index = static_cast<int>(plan.runs.size());
        plan.runs.emplace_back(run.begin(), run.end());
        if (carrying && run.size() >= 3 && Leg(run.back(), Name(run.front())))
            AddLoop(index, run);
        else
            CutAtKnownStations(index, run);
        // A station with no reading back may still start a run of its own
        // with the orientation it was given.
        return carrying ? run.back() + 1 : run.back();
    }

    // Carries a part of a run from its first station's place and orientation.
    Carried Carry(const Stations& part) const
    {
        const StationPlan& first = plan.stations[part.front()];
        Carried carried;
        carried.path.push_back(first.position);
        carried.orientation = first.orientation;
        for (std::size_t m = 1; m < part.size(); ++m) {
            const std::size_t from = part[m - 1];
            const PlanePoint next = Forward(from, carried.path.back(), *carried.orientation, Name(part[m]));
            carried.legs.push_back(*Leg(from, Name(part[m]))->horizontalDistance);
            carried.orientation.reset();
            if (const std::optional<double> back = Reading(part[m], Name(from)))
                carried.orientation = NormalDirection(Bearing(next, carried.path.back()) - *back);
            carried.path.push_back(next);
        }
        return carried;
    }

    Traverse Begin(Traverse::Kind kind, int run, const Stations& part, const Carried& carried) const
    {
        Traverse traverse;
        traverse.kind = kind;
        traverse.run = run;
        traverse.frame = plan.stations[part.front()].frame;
        for (const std::size_t i : part)
            traverse.stations.push_back(static_cast<int>(i));
        traverse.legs = static_cast<int>(carried.legs.size());
        for (const double leg : carried.legs)
            traverse.length += leg;
        traverse.path = carried.path;
        return traverse;
    }

    // The linear misclosure at the end, and whether either is gross.
    void Close(Traverse& traverse) const
    {
        LinearMisclosure linear;
        linear.north = traverse.End().north - traverse.closingPoint->north;
        linear.east = traverse.End().east - traverse.closingPoint->east;
        linear.length = std::hypot(linear.north, linear.east);
        linear.gross = linear.length * limits.ratio > traverse.length;
        traverse.linear = linear;
        if (AngularMisclosure* angular = traverse.angular ? &*traverse.angular : 0)
            angular->gross = std::fabs(angular->misclosure) * 3600.0 > limits.angleSeconds * angular->allowedAngles;
    }

    // The traverse carried backward along `vertices`, the stations in
    // order, the last of them standing at `start` with circle zero at
    // `orientation`: the same angles and the same distances, each station
    // oriented by its reading ahead. None when a reading is missing.
    std::optional<std::vector<PlanePoint>> CarryBack(const Stations& vertices, const PlanePoint& start,
                                                     double orientation) const
    {
        const std::size_t last = vertices.size() - 1;
        std::vector<PlanePoint> back(vertices.size());
        back[last] = start;
        for (std::size_t k = last; k > 0; --k) {
            if (k < last) {
                const std::optional<double> ahead = Reading(vertices[k], Name(vertices[k + 1]));
                if (!ahead)
                    return std::nullopt;
                orientation = NormalDirection(Bearing(back[k], back[k + 1]) - *ahead);
            }
            const std::optional<double> behind = Reading(vertices[k], Name(vertices[k - 1]));
            const PointSightings* leg = Leg(vertices[k - 1], Name(vertices[k]));
            if (!behind || !leg)
                return std::nullopt;
            back[k - 1] = Polar(back[k], NormalDirection(orientation + *behind), *leg->horizontalDistance);
        }
        return back;
    }

    // Legs whose far end measured them back with another horizontal
    // distance: said whatever the misclosure.
    void LegsBothWays(Traverse& traverse, const Stations& vertices) const
    {
        for (std::size_t k = 0; k + 1 < vertices.size(); ++k) {
            const PointSightings* forward = Leg(vertices[k], Name(vertices[k + 1]));
            const PointSightings* back = FindSightings(reduced[vertices[k + 1]], Name(vertices[k]));
            if (!forward || !back || !back->horizontalDistance)
                continue;
            if (std::fabs(*forward->horizontalDistance - *back->horizontalDistance)
                > limits.spread.distance + 1e-9)
                traverse.legsBothWays.push_back(LegBothWays{static_cast<int>(vertices[k]),
                                                            static_cast<int>(vertices[k + 1]),
                                                            *forward->horizontalDistance, *back->horizontalDistance});
        }
    }

    Suspect AngleAt(std::size_t station, double error) const
    {
        Suspect suspect;
        suspect.kind = Suspect::Kind::Angle;
        suspect.station = static_cast<int>(station);
        suspect.error = error;
        return suspect;
    }

    // The legs of a traverse that lie along its misclosure; the names
    // of the points the legs end on are `ends` (one per leg).
    std::vector<Suspect> DistanceSuspectsOf(const Traverse& traverse, const std::vector<std::wstring>& ends) const
    {
        std::vector<Suspect> suspects;
        for (const LegSuspect& leg : DistanceSuspects(traverse.path, *traverse.closingPoint, Allowed(traverse))) {
            Suspect suspect;
            suspect.kind = Suspect::Kind::Distance;
            suspect.station = traverse.stations[leg.leg];
            suspect.to = ends[leg.leg];
            suspect.error = leg.error;
            suspects.push_back(suspect);
        }
        return suspects;
    }

    // The misclosure any traverse of this length may have.
    double Allowed(const Traverse& traverse) const { return traverse.length / limits.ratio; }

    // The names the legs end on, in order.
    std::vector<std::wstring> LegEnds(const Traverse& traverse) const
    {
        std::vector<std::wstring> ends;
        for (std::size_t m = 1; m < traverse.stations.size(); ++m)
            ends.push_back(Name(traverse.stations[m]));
        if (traverse.path.size() > traverse.stations.size())
            ends.push_back(traverse.closesOn);
        return ends;
    }

    // With no angular check a gross traverse may hold a distance blunder
    // or an angle blunder: both searches, and what either finds.
    BlunderSearch SearchWithoutAngles(const Traverse& traverse) const
    {
        BlunderSearch search;
        search.sought = BlunderSearch::Sought::AngleOrDistance;
        search.suspects = DistanceSuspectsOf(traverse, LegEnds(traverse));
        // The stations whose angles turned the traverse: all but the end
        // it closes on, which stands at the carried end point itself.
        const std::vector<PlanePoint> turning(traverse.path.begin(), traverse.path.end() - 1);
        if (const std::optional<std::size_t> k =
                EquidistantStation(turning, traverse.End(), *traverse.closingPoint, Allowed(traverse)))
            search.suspects.push_back(
                AngleAt(traverse.stations[*k], EndAngle(turning[*k], traverse.End(), *traverse.closingPoint)));
        return search;
    }

    // With the angles sound, a leg.
    BlunderSearch SearchDistance(const Traverse& traverse) const
    {
        BlunderSearch search;
        search.sought = BlunderSearch::Sought::Distance;
        search.suspects = DistanceSuspectsOf(traverse, LegEnds(traverse));
        return search;
    }

    void AddLoop(int run, const Stations& stations)
    {
        const Carried carried = Carry(stations);
        Traverse traverse = Begin(Traverse::Kind::Loop, run, stations, carried);
        const std::wstring& home = Name(stations.front());
        traverse.closesOn = home;
        traverse.legs += 1;
        traverse.length += *Leg(stations.back(), home)->horizontalDistance;
        traverse.path.push_back(Forward(stations.back(), carried.path.back(), *carried.orientation, home));
        traverse.closingPoint = traverse.path.front();

        // The angle at each station, clockwise from the station before to
        // the one after; the first station's "before" is the last.
        const std::size_t n = stations.size();
        AngularMisclosure angular;
        angular.kind = AngularMisclosure::Kind::AngleSum;
        angular.angles = static_cast<int>(n);
        angular.allowedAngles = angular.angles;
        bool complete = true;
        for (std::size_t m = 0; m < n && complete; ++m) {
            const std::optional<double> back = Reading(stations[m], Name(stations[(m + n - 1) % n]));
            const std::optional<double> ahead = Reading(stations[m], Name(stations[(m + 1) % n]));
            complete = back && ahead;
            if (complete)
                angular.measured += NormalDirection(*ahead - *back);
        }
        if (complete) {
            const double interior = (static_cast<double>(n) - 2) * 180.0;
            const double exterior = (static_cast<double>(n) + 2) * 180.0;
            angular.interior = std::fabs(angular.measured - interior) <= std::fabs(angular.measured - exterior);
            angular.expected = angular.interior ? interior : exterior;
            angular.misclosure = angular.measured - angular.expected;
            traverse.angular = angular;
        }
        Close(traverse);
        Stations vertices = stations;
        vertices.push_back(stations.front());
        LegsBothWays(traverse, vertices);
        if (traverse.Gross())
            traverse.search = SearchLoop(traverse, vertices);
        plan.traverses.push_back(traverse);
    }

    // A loop's angle sum is gross: both runs start at the first station,
    // so it is left out of the comparison, and when the legs still close
    // it is the suspect, since a wrong angle there turns the whole loop
    // about the point it closes on.
    BlunderSearch SearchLoop(const Traverse& traverse, const Stations& vertices) const
    {
        if (!traverse.angular)
            return SearchWithoutAngles(traverse);
        if (!traverse.angular->gross)
            return SearchDistance(traverse);
        BlunderSearch search;
        search.sought = BlunderSearch::Sought::Angle;
        const double error = traverse.angular->misclosure;
        if (!traverse.linear->gross) {
            search.suspects.push_back(AngleAt(vertices.front(), error));
            return search;
        }
        const StationPlan& first = plan.stations[vertices.front()];
        const std::optional<std::vector<PlanePoint>> back = CarryBack(vertices, first.position, first.orientation);
        if (!back)
            return search;
        std::vector<std::size_t> candidates;
        for (std::size_t k = 1; k + 1 < vertices.size(); ++k)
            candidates.push_back(k);
        if (const std::optional<std::size_t> k = AgreeingStation(traverse.path, *back, candidates, Allowed(traverse)))
            search.suspects.push_back(AngleAt(vertices[*k], error));
        return search;
    }

    // Cuts a run at each station with delivered coordinates; what follows
    // the last such station closes as AddOpenEnd finds.
    void CutAtKnownStations(int run, const Stations& stations)
    {
        std::size_t from = 0;
        for (std::size_t m = 1; m < stations.size(); ++m) {
            if (plan.stations[stations[from]].frame == 0 && Known(Name(stations[m]))) {
                AddConnecting(run, Stations(stations.begin() + from, stations.begin() + m + 1));
                from = m;
            }
        }
        if (from + 1 < stations.size())
            AddOpenEnd(run, Stations(stations.begin() + from, stations.end()));
    }

    // A bearing from station i, which has delivered coordinates, to another
    // point with delivered coordinates that it read, other than `besides`:
    // its backsight point first. The reading is the second value.
    bool KnownBearing(std::size_t i, const std::wstring& besides, double* bearing, double* reading,
                      std::wstring* reference) const
    {
        const KnownPoint* own = Known(Name(i));
        if (!own)
            return false;
        std::vector<std::wstring> candidates;
        if (survey.stations[i].backsightPoint)
            candidates.push_back(*survey.stations[i].backsightPoint);
        for (const PointSightings& sighted : reduced[i])
            if (sighted.name)
                candidates.push_back(*sighted.name);
        for (const std::wstring& name : candidates) {
            const KnownPoint* known = Known(name);
            const std::optional<double> read = Reading(i, name);
            if (name == besides || name == Name(i) || !known || !read
                || Distance(own->position, known->position) < 0.001)
                continue;
            *bearing = Bearing(own->position, known->position);
            *reading = *read;
            *reference = name;
            return true;
        }
        return false;
    }

    // One leg to the point its first station was oriented on: the leg's
    // direction is that orientation itself, so only its length could differ.
    bool OnItsOrientationPoint(const Traverse& traverse) const
    {
        return traverse.legs == 1 && plan.stations[traverse.stations.front()].orientedOn == traverse.closesOn;
    }

    void AddConnecting(int run, const Stations& stations)
    {
        const Carried carried = Carry(stations);
        Traverse traverse = Begin(Traverse::Kind::Connecting, run, stations, carried);
        const std::wstring& end = Name(stations.back());
        traverse.closesOn = end;
        traverse.closingPoint = Known(end)->position;
        LegsBothWays(traverse, stations);
        if (OnItsOrientationPoint(traverse)) {
            traverse.unchecked = Traverse::Unchecked::OrientationPoint;
            plan.traverses.push_back(traverse);
            return;
        }

        // The start's orientation counts as known when the station itself
        // and the point it was oriented on both have delivered coordinates,
        // and that point is not the second station; the end's is looked up.
        const StationPlan& first = plan.stations[stations.front()];
        const bool startKnown = Known(Name(stations.front())) && !first.orientedOn.empty() && Known(first.orientedOn)
            && first.orientedOn != Name(stations[1]);
        double endBearing = 0, endReading = 0;
        std::wstring endReference;
        if (startKnown && carried.orientation
            && KnownBearing(stations.back(), Name(stations[stations.size() - 2]), &endBearing, &endReading,
                            &endReference)) {
            AngularMisclosure angular;
            angular.kind = AngularMisclosure::Kind::ClosingBearing;
            angular.measured = NormalDirection(*carried.orientation + endReading);
            angular.expected = endBearing;
            angular.misclosure = SignedAngle(angular.measured - angular.expected);
            angular.reference = endReference;
            // An angle at each station carries the bearing along.
            angular.allowedAngles = static_cast<int>(stations.size());
            traverse.angular = angular;
        }
        Close(traverse);
        if (traverse.Gross()) {
            if (!traverse.angular)
                traverse.search = SearchWithoutAngles(traverse);
            else if (!traverse.angular->gross)
                traverse.search = SearchDistance(traverse);
            else
                traverse.search = SearchBetweenKnown(traverse, stations, NormalDirection(endBearing - endReading));
        }
        plan.traverses.push_back(traverse);
    }

    // Between known points with a bearing at both ends: forward from the
    // start, backward from the known end with its known orientation, and
    // compared at every station.
    BlunderSearch SearchBetweenKnown(const Traverse& traverse, const Stations& stations, double endOrientation) const
    {
        BlunderSearch search;
        search.sought = BlunderSearch::Sought::Angle;
        const std::optional<std::vector<PlanePoint>> back =
            CarryBack(stations, *traverse.closingPoint, endOrientation);
        if (!back)
            return search;
        std::vector<std::size_t> candidates;
        for (std::size_t k = 0; k < stations.size(); ++k)
            candidates.push_back(k);
        if (const std::optional<std::size_t> k = AgreeingStation(traverse.path, *back, candidates, Allowed(traverse)))
            search.suspects.push_back(AngleAt(stations[*k], traverse.angular->misclosure));
        return search;
    }

    void AddOpenEnd(int run, const Stations& stations)
    {
        const Carried carried = Carry(stations);
        const std::size_t last = stations.back();
        if (plan.stations[stations.front()].frame == 0 && carried.orientation) {
            for (const PointSightings& sighted : reduced[last]) {
                const KnownPoint* known = sighted.name ? Known(*sighted.name) : 0;
                if (!known || *sighted.name == Name(last) || *sighted.name == Name(stations[stations.size() - 2])
                    || !Leg(last, *sighted.name))
                    continue;
                Traverse traverse = Begin(Traverse::Kind::Connecting, run, stations, carried);
                traverse.closesOn = known->name;
                traverse.legs += 1;
                traverse.length += *sighted.horizontalDistance;
                traverse.path.push_back(Forward(last, carried.path.back(), *carried.orientation, known->name));
                traverse.closingPoint = known->position;
                Close(traverse);
                LegsBothWays(traverse, stations);
                if (traverse.Gross())
                    traverse.search = SearchWithoutAngles(traverse);
                plan.traverses.push_back(traverse);
                return;
            }
        }
        Traverse traverse = Begin(Traverse::Kind::Open, run, stations, carried);
        traverse.unchecked = Traverse::Unchecked::EndsOnNoKnownPoint;
        LegsBothWays(traverse, stations);
        plan.traverses.push_back(traverse);
    }

    const Survey& survey;
    const ReducedSurvey& reduced;
    const GrossLimits& limits;
    SurveyPlan& plan;
    std::unordered_map<std::wstring, const KnownPoint*> knownByName; // each name once in survey.known
};

} // namespace

void CheckTraverses(const Survey& survey, const ReducedSurvey& reduced, const GrossLimits& limits, SurveyPlan& plan)
{
    Checker(survey, reduced, limits, plan).Run();
}

} // namespace Plan
} // namespace Host
