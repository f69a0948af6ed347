#include "host/plan/Traverses.h"

#include "host/plan/Geometry.h"
#include "host/plan/Sightings.h"

#include <cmath>
#include <unordered_map>

namespace Host {
namespace Plan {

namespace {

struct Carried {
    PlanePoint position;
    std::optional<double> orientation; // none: no reading back to the station before
};

class Checker {
public:
    Checker(const Survey& survey, const SurveyPlan& plan, const ReducedSurvey& reduced)
        : survey(survey), plan(plan), reduced(reduced)
    {
        for (const KnownPoint& known : survey.known)
            knownByName.emplace(known.name, &known);
    }

    std::vector<Traverse> Run()
    {
        std::size_t i = 0;
        while (i < survey.stations.size()) {
            if (!Linked(i, i + 1)) {
                ++i;
                continue;
            }
            i = Follow(i);
        }
        return traverses;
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

    // The carried place of the point that station `at` sights as `name`.
    PlanePoint Forward(std::size_t at, const Carried& from, const std::wstring& name) const
    {
        const PointSightings* leg = Leg(at, name);
        return Polar(from.position, NormalDirection(*from.orientation + *leg->horizontalAngle),
                     *leg->horizontalDistance);
    }

    // Carries a run from station `start`; answers where the next run starts.
    std::size_t Follow(std::size_t start)
    {
        const StationPlan& first = plan.stations[start];
        std::vector<std::size_t> run{start};
        std::vector<Carried> carried{Carried{first.position, first.orientation}};
        std::vector<double> legs;
        for (std::size_t j = start; Linked(j, j + 1) && carried.back().orientation; ++j) {
            const PlanePoint next = Forward(j, carried.back(), Name(j + 1));
            legs.push_back(*Leg(j, Name(j + 1))->horizontalDistance);
            Carried step{next, std::nullopt};
            if (const std::optional<double> back = Reading(j + 1, Name(j)))
                step.orientation = NormalDirection(Bearing(next, carried.back().position) - *back);
            run.push_back(j + 1);
            carried.push_back(step);
        }
        if (ClosesLoop(run, carried))
            return AddLoop(run, carried, legs);

        const int frame = first.frame;
        for (std::size_t m = 1; m < run.size(); ++m) {
            if (frame == 0 && Known(Name(run[m]))) {
                AddConnecting(std::vector<std::size_t>(run.begin(), run.begin() + m + 1),
                              std::vector<Carried>(carried.begin(), carried.begin() + m + 1),
                              std::vector<double>(legs.begin(), legs.begin() + m));
                return run[m];
            }
        }
        AddOpenEnd(run, carried, legs);
        // A station with no reading back ends the carrying, but it may
        // still start a run of its own with the orientation it was given.
        return carried.back().orientation ? run.back() + 1 : run.back();
    }

    bool ClosesLoop(const std::vector<std::size_t>& run, const std::vector<Carried>& carried) const
    {
        return run.size() >= 3 && carried.back().orientation && Leg(run.back(), Name(run.front()));
    }

    Traverse Begin(Traverse::Kind kind, const std::vector<std::size_t>& run) const
    {
        Traverse traverse;
        traverse.kind = kind;
        traverse.frame = plan.stations[run.front()].frame;
        for (const std::size_t i : run)
            traverse.stations.push_back(static_cast<int>(i));
        return traverse;
    }

    static LinearMisclosure Linear(const PlanePoint& computed, const PlanePoint& known)
    {
        LinearMisclosure linear;
        linear.north = computed.north - known.north;
        linear.east = computed.east - known.east;
        linear.length = std::hypot(linear.north, linear.east);
        return linear;
    }

    static double Sum(const std::vector<double>& legs)
    {
        double length = 0;
        for (const double leg : legs)
            length += leg;
        return length;
    }

    std::size_t AddLoop(const std::vector<std::size_t>& run, const std::vector<Carried>& carried,
                        const std::vector<double>& legs)
    {
        Traverse traverse = Begin(Traverse::Kind::Loop, run);
        const std::wstring& home = Name(run.front());
        traverse.closesOn = home;
        traverse.legs = static_cast<int>(run.size());
        traverse.length = Sum(legs) + *Leg(run.back(), home)->horizontalDistance;
        traverse.linear = Linear(Forward(run.back(), carried.back(), home), carried.front().position);

        // The angle at each station, clockwise from the station before to
        // the one after; the first station's "before" is the last.
        const std::size_t n = run.size();
        AngularMisclosure angular;
        angular.kind = AngularMisclosure::Kind::AngleSum;
        angular.angles = static_cast<int>(n);
        bool complete = true;
        for (std::size_t m = 0; m < n && complete; ++m) {
            const std::optional<double> back = Reading(run[m], Name(run[(m + n - 1) % n]));
            const std::optional<double> ahead = Reading(run[m], Name(run[(m + 1) % n]));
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
        traverses.push_back(traverse);
        return run.back() + 1;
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

    void AddConnecting(const std::vector<std::size_t>& run, const std::vector<Carried>& carried,
                       const std::vector<double>& legs)
    {
        Traverse traverse = Begin(Traverse::Kind::Connecting, run);
        const std::wstring& end = Name(run.back());
        traverse.closesOn = end;
        traverse.legs = static_cast<int>(legs.size());
        traverse.length = Sum(legs);
        traverse.linear = Linear(carried.back().position, Known(end)->position);

        // The start's orientation counts as known when the station itself
        // and the point it was oriented on both have delivered coordinates,
        // and that point is not the second station; the end's is looked up.
        const StationPlan& first = plan.stations[run.front()];
        const bool startKnown = Known(Name(run.front())) && !first.orientedOn.empty() && Known(first.orientedOn)
            && first.orientedOn != Name(run[1]);
        double endBearing = 0, endReading = 0;
        std::wstring endReference;
        if (startKnown && carried.back().orientation
            && KnownBearing(run.back(), Name(run[run.size() - 2]), &endBearing, &endReading, &endReference)) {
            AngularMisclosure angular;
            angular.kind = AngularMisclosure::Kind::ClosingBearing;
            angular.measured = NormalDirection(*carried.back().orientation + endReading);
            angular.expected = endBearing;
            angular.misclosure = SignedAngle(angular.measured - angular.expected);
            angular.reference = endReference;
            traverse.angular = angular;
        }
        traverses.push_back(traverse);
    }

    void AddOpenEnd(const std::vector<std::size_t>& run, const std::vector<Carried>& carried,
                    const std::vector<double>& legs)
    {
        const double length = Sum(legs);
        const std::size_t last = run.back();
        if (plan.stations[run.front()].frame == 0 && carried.back().orientation) {
            for (const PointSightings& sighted : reduced[last]) {
                const KnownPoint* known = sighted.name ? Known(*sighted.name) : 0;
                if (!known || *sighted.name == Name(last) || *sighted.name == Name(run[run.size() - 2])
                    || !Leg(last, *sighted.name))
                    continue;
                Traverse traverse = Begin(Traverse::Kind::Connecting, run);
                traverse.closesOn = known->name;
                traverse.legs = static_cast<int>(legs.size()) + 1;
                traverse.length = length + *sighted.horizontalDistance;
                traverse.linear = Linear(Forward(last, carried.back(), known->name), known->position);
                traverses.push_back(traverse);
                return;
            }
        }
        Traverse traverse = Begin(Traverse::Kind::Open, run);
        traverse.legs = static_cast<int>(legs.size());
        traverse.length = length;
        traverses.push_back(traverse);
    }

    const Survey& survey;
    const SurveyPlan& plan;
    const ReducedSurvey& reduced;
    std::unordered_map<std::wstring, const KnownPoint*> knownByName; // each name once in survey.known
    std::vector<Traverse> traverses;
};

} // namespace

std::vector<Traverse> CheckTraverses(const Survey& survey, const SurveyPlan& plan, const ReducedSurvey& reduced)
{
    return Checker(survey, plan, reduced).Run();
}

std::vector<Traverse> CheckTraverses(const Survey& survey, const SurveyPlan& plan)
{
    return CheckTraverses(survey, plan, ReduceSurvey(survey));
}

} // namespace Plan
} // namespace Host
