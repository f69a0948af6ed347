#include "host/points/ComputePoints.h"

#include "host/plan/Geometry.h"
#include "host/points/TraverseAdjustment.h"
#include "host/points/TrigHeight.h"

#include <set>
#include <unordered_map>
#include <utility>

namespace Host {
namespace Points {

namespace {

using Plan::PlanePoint;
using Plan::PointSightings;

// Two points closer than this give no usable bearing.
const double coincident = 0.001;

class PointComputer {
public:
    PointComputer(const Plan::SectionPlan& section, const Plan::ReducedSurvey& reduced, const PartBook& book)
        : plan(section.plan), reduced(reduced), book(book), orientation(plan.stations.size()),
          fixedBy(book.points.size(), -1), done(plan.traverses.size(), false)
    {
    }

    PartPoints Run()
    {
        TakeTheBook();
        // Traverses and the stations that side shots place, until nothing
        // more can be placed: first leaving the stations of traverses still
        // to come to those traverses, then letting side shots take what no
        // traverse reached.
        Settle(true);
        Settle(false);
        // The other points, each from the first station in book order
        // that sighted it with a distance and could place it.
        for (std::size_t i = 0; i < plan.stations.size(); ++i)
            if (Usable(i))
                for (const PointSightings& sighted : reduced[i])
                    if (PointRow* row = Row(sighted.name); row && !row->position)
                        SideShot(*row, i, sighted);
        SayWhyNotFixed();
        Check();
        Legs();
        return std::move(part);
    }

private:
    void TakeTheBook()
    {
        part.points.reserve(book.points.size());
        for (const BookPoint& point : book.points) {
            rowOf.emplace(point.name, part.points.size());
            PointRow row;
            row.name = point.name;
            row.code = point.code;
            if (point.given) {
                row.fixed = Fixed::Given;
                row.position = point.given;
                row.height = point.givenHeight;
            }
            part.points.push_back(row);
        }
        for (const Plan::Traverse& traverse : plan.traverses)
            Await(traverse, +1);
        if (!plan.frames.empty())
            for (const Plan::PlacedPoint& point : plan.frames.front().points)
                if (point.name)
                    planned.emplace(*point.name, point.position);
    }

    PointRow* Row(const std::optional<std::wstring>& name)
    {
        if (!name)
            return nullptr;
        const auto found = rowOf.find(*name);
        return found == rowOf.end() ? nullptr : &part.points[found->second];
    }
    std::size_t Index(const PointRow& row) const { return static_cast<std::size_t>(&row - part.points.data()); }
    const BookPoint& BookOf(const PointRow& row) const { return book.points[Index(row)]; }

    // The row of station i's own point, when it has a position.
    PointRow* Placed(std::size_t i)
    {
        PointRow* row = Row(plan.stations[i].name);
        return row && row->position ? row : nullptr;
    }
    bool Usable(std::size_t i) { return orientation[i] && Placed(i); }

    // The plan's orientation of station i, turned by what the points kept
    // turn the line to the point it was oriented on. None where the plan
    // could not orient it in the common frame.
    std::optional<double> Reoriented(std::size_t i)
    {
        const Plan::StationPlan& station = plan.stations[i];
        if (station.frame != 0 || station.orientedBy == Plan::Orientation::None
            || station.orientedBy == Plan::Orientation::LocalFrame)
            return std::nullopt;
        double turned = station.orientation;
        const PointRow* self = Placed(i);
        const PointRow* on = station.orientedOn.empty() ? nullptr : Row(station.orientedOn);
        const auto was = planned.find(station.orientedOn);
        if (self && on && on->position && was != planned.end()
            && Plan::Distance(*self->position, *on->position) >= coincident
            && Plan::Distance(station.position, was->second) >= coincident)
            turned += Plan::SignedAngle(Plan::Bearing(*self->position, *on->position)
                                        - Plan::Bearing(station.position, was->second));
        return Plan::NormalDirection(turned);
    }

    // Whether a row is a station of a traverse not yet computed, past its
    // first: the traverse, not a side shot, is to place it.
    bool AwaitsATraverse(const PointRow& row) const
    {
        const auto found = awaiting.find(row.name);
        return found != awaiting.end() && found->second > 0;
    }

    // The stations past the first of traverse t, counted in `awaiting`
    // (+1) or let go (-1).
    void Await(const Plan::Traverse& traverse, int count)
    {
        if (traverse.frame != 0)
            return;
        for (std::size_t k = 1; k < traverse.stations.size(); ++k)
            if (const std::optional<std::wstring>& name = plan.stations[traverse.stations[k]].name)
                awaiting[*name] += count;
    }

    void Settle(bool leaveToTraverses)
    {
        for (bool changed = true; changed;) {
            changed = false;
            for (std::size_t i = 0; i < plan.stations.size(); ++i) {
                if (!orientation[i] && Placed(i) && (orientation[i] = Reoriented(i)))
                    changed = true;
            }
            for (std::size_t t = 0; t < plan.traverses.size(); ++t) {
                const Plan::Traverse& traverse = plan.traverses[t];
                if (!done[t] && traverse.frame == 0 && Usable(static_cast<std::size_t>(traverse.stations.front()))) {
                    Carry(traverse);
                    done[t] = true;
                    Await(traverse, -1);
                    changed = true;
                }
            }
            for (std::size_t i = 0; i < plan.stations.size(); ++i) {
                // A station placed earlier in this pass is oriented at
                // once, so that a chain of stations in book order settles
                // in one pass.
                if (!orientation[i] && Placed(i))
                    orientation[i] = Reoriented(i);
                if (!Usable(i))
                    continue;
                for (const PointSightings& sighted : reduced[i]) {
                    PointRow* row = Row(sighted.name);
                    if (!row || row->position || !BookOf(*row).station || (leaveToTraverses && AwaitsATraverse(*row)))
                        continue;
                    if (SideShot(*row, i, sighted))
                        changed = true;
                }
            }
        }
    }

    bool SideShot(PointRow& row, std::size_t i, const PointSightings& sighted)
    {
        if (!sighted.horizontalAngle || !sighted.horizontalDistance)
            return false;
        const PointRow& station = *Placed(i);
        row.position = Plan::Polar(*station.position, Plan::NormalDirection(*orientation[i] + *sighted.horizontalAngle),
                                   *sighted.horizontalDistance);
        const std::optional<double> rise = HeightDifference(sighted);
        row.height = station.height && rise ? std::optional<double>(*station.height + *rise) : std::nullopt;
        row.fixed = Fixed::SideShot;
        row.station = station.name;
        fixedBy[Index(row)] = static_cast<int>(i);
        return true;
    }

    // The name each leg of a traverse ends on.
    std::vector<std::wstring> LegEnds(const Plan::Traverse& traverse) const
    {
        std::vector<std::wstring> ends;
        for (std::size_t k = 1; k < traverse.stations.size(); ++k)
            ends.push_back(*plan.stations[traverse.stations[k]].name);
        if (traverse.path.size() > traverse.stations.size())
            ends.push_back(traverse.closesOn);
        return ends;
    }

    const PointSightings* Sighting(std::size_t i, const std::wstring& name) const
    {
        return Plan::FindSightings(reduced[i], name);
    }

    // Places the stations of a traverse whose first station is fixed and
    // oriented, adjusted where it has a sound check, with their heights.
    void Carry(const Plan::Traverse& traverse)
    {
        const std::size_t first = static_cast<std::size_t>(traverse.stations.front());
        const PointRow& start = *Placed(first);
        const std::vector<std::wstring> ends = LegEnds(traverse);
        const std::size_t legs = ends.size();
        // The setup at each vertex, where it is one of the traverse's: a
        // loop's last leg returns to its first station.
        const auto setupAt = [&](std::size_t k) -> int {
            if (k < traverse.stations.size())
                return traverse.stations[k];
            return traverse.kind == Plan::Traverse::Kind::Loop ? traverse.stations.front() : -1;
        };
        const auto nameAt = [&](std::size_t k) -> const std::wstring& { return k == 0 ? start.name : ends[k - 1]; };

        const bool checked = traverse.kind != Plan::Traverse::Kind::Open && traverse.unchecked == Plan::Traverse::Unchecked::No
            && traverse.linear;
        const bool adjust = checked && !traverse.Gross();
        const Fixed fixed = !checked ? Fixed::TraverseNoCheck : adjust ? Fixed::TraverseAdjusted : Fixed::TraverseGross;

        // The plan carried it from the first station as the plan placed
        // it; the points carry it from where that station is kept.
        const double turn = Plan::SignedAngle(*orientation[first] - plan.stations[first].orientation);
        MeasuredTraverse measured;
        measured.start = *start.position;
        for (std::size_t k = 0; k < legs; ++k) {
            measured.bearings.push_back(Plan::NormalDirection(Plan::Bearing(traverse.path[k], traverse.path[k + 1]) + turn));
            measured.distances.push_back(Plan::Distance(traverse.path[k], traverse.path[k + 1]));
        }
        const PointRow* closing = traverse.kind == Plan::Traverse::Kind::Loop ? &start : Row(traverse.closesOn);
        if (adjust) {
            measured.closing = closing && closing->position ? closing->position : traverse.closingPoint;
            if (traverse.angular) {
                measured.angularMisclosure = traverse.angular->misclosure;
                measured.angles = traverse.angular->allowedAngles;
                measured.firstAngleTurnsFirstLeg =
                    traverse.angular->kind == Plan::AngularMisclosure::Kind::ClosingBearing;
            }
        }
        const AdjustedTraverse adjusted = AdjustTraverse(measured);

        // Heights: each leg's forward difference and its reversed back one.
        std::vector<std::optional<double>> rises;
        for (std::size_t k = 0; k < legs; ++k) {
            std::optional<double> forward, back;
            if (const PointSightings* ahead = Sighting(static_cast<std::size_t>(setupAt(k)), ends[k]))
                forward = HeightDifference(*ahead);
            if (const int far = setupAt(k + 1); far >= 0)
                if (const PointSightings* behind = Sighting(static_cast<std::size_t>(far), nameAt(k)))
                    if (const std::optional<double> rise = HeightDifference(*behind))
                        back = -*rise;
            rises.push_back(forward && back ? std::optional<double>((*forward + *back) / 2) : forward ? forward : back);
            legSightings.emplace(static_cast<std::size_t>(setupAt(k)), ends[k]);
            if (setupAt(k + 1) >= 0)
                legSightings.emplace(static_cast<std::size_t>(setupAt(k + 1)), nameAt(k));
        }
        const LevelledTraverse levelled = LevelTraverse(start.height, rises, measured.distances,
                                                        closing ? closing->height : std::nullopt, plan.limits.height);
        if (levelled.misclosure) {
            double length = 0;
            for (const double distance : measured.distances)
                length += distance;
            part.heights.push_back(HeightMisclosure{start.name, traverse.closesOn,
                                                    *levelled.misclosure, length, levelled.adjusted});
        }

        for (std::size_t k = 1; k <= legs; ++k) {
            PointRow* row = Row(ends[k - 1]);
            if (!row || row->position)
                continue; // given, or kept from an earlier traverse
            row->position = adjusted.points[k];
            row->height = levelled.heights[k];
            row->fixed = fixed;
            // Its orientation from its adjusted leg ahead, where it has one.
            const int setup = setupAt(k);
            if (setup >= 0 && k < legs && !orientation[static_cast<std::size_t>(setup)])
                if (const PointSightings* ahead = Sighting(static_cast<std::size_t>(setup), ends[k]))
                    orientation[static_cast<std::size_t>(setup)] = Plan::NormalDirection(
                        measured.bearings[k] + adjusted.bearingCorrections[k] - *ahead->horizontalAngle);
        }
    }

    void SayWhyNotFixed()
    {
        for (const Plan::Traverse& traverse : plan.traverses)
            if (traverse.frame != 0 && traverse.kind == Plan::Traverse::Kind::Loop)
                for (const int station : traverse.stations)
                    if (PointRow* row = Row(plan.stations[static_cast<std::size_t>(station)].name); row && !row->position)
                        row->fixed = Fixed::LoopNoSoundCheck;
        // How far each point got: sighted from a station that could
        // have placed it but gave no distance, from a station that has a
        // position but no orientation, or only from stations with none.
        std::vector<Fixed> reason(part.points.size(), Fixed::StationNotFixed);
        std::vector<bool> sighted(part.points.size(), false);
        for (std::size_t i = 0; i < plan.stations.size(); ++i) {
            const Fixed here = Usable(i) ? Fixed::NoDistance : Placed(i) ? Fixed::StationNotOriented : Fixed::StationNotFixed;
            for (const PointSightings& sighting : reduced[i]) {
                PointRow* row = Row(sighting.name);
                if (!row)
                    continue;
                const std::size_t at = Index(*row);
                sighted[at] = true;
                if (Rank(here) < Rank(reason[at]))
                    reason[at] = here;
            }
        }
        for (PointRow& row : part.points) {
            if (row.position || row.fixed == Fixed::LoopNoSoundCheck)
                continue;
            const BookPoint& point = BookOf(row);
            if (point.resection)
                row.fixed = Fixed::ResectionNotComputed;
            else if (sighted[Index(row)])
                row.fixed = reason[Index(row)];
            else
                row.fixed = point.station ? Fixed::StationNotFixed : Fixed::NoDistance; // named as a backsight only
        }
    }
    static int Rank(Fixed fixed) { return fixed == Fixed::NoDistance ? 0 : fixed == Fixed::StationNotOriented ? 1 : 2; }

    void Check()
    {
        for (std::size_t i = 0; i < plan.stations.size(); ++i) {
            if (!Usable(i))
                continue;
            const PointRow& station = *Placed(i);
            for (const PointSightings& sighted : reduced[i]) {
                const PointRow* row = Row(sighted.name);
                if (!row || !row->position || row->name == station.name || fixedBy[Index(*row)] == static_cast<int>(i)
                    || (row->fixed == Fixed::SideShot && row->station == station.name)
                    || legSightings.count(std::make_pair(i, row->name)) > 0)
                    continue;
                for (const Plan::Determination& determination : sighted.determinations) {
                    if (!determination.horizontalDistance)
                        continue;
                    const PlanePoint lands = Plan::Polar(
                        *station.position, Plan::NormalDirection(*orientation[i] + determination.horizontalAngle),
                        *determination.horizontalDistance);
                    Points::Check check;
                    check.point = row->name;
                    check.station = station.name;
                    check.plan = Plan::Distance(lands, *row->position);
                    const std::optional<double> rise = HeightDifference(determination);
                    if (station.height && row->height && rise)
                        check.height = *station.height + *rise - *row->height;
                    part.checks.push_back(check);
                }
            }
        }
    }

    // The legs as the traverses ran them: station to station, then on to
    // the point a traverse closes on where that is no station of it (a
    // loop's first station, a known point sighted from its last).
    void Legs()
    {
        for (const Plan::Traverse& traverse : plan.traverses) {
            std::vector<std::wstring> names;
            for (const int station : traverse.stations)
                if (plan.stations[static_cast<std::size_t>(station)].name)
                    names.push_back(*plan.stations[static_cast<std::size_t>(station)].name);
            if (!traverse.closesOn.empty() && (names.empty() || traverse.closesOn != names.back()))
                names.push_back(traverse.closesOn);
            for (std::size_t k = 0; k + 1 < names.size(); ++k)
                part.legs.push_back(Leg{names[k], names[k + 1]});
        }
    }

    const Plan::SurveyPlan& plan;
    const Plan::ReducedSurvey& reduced;
    const PartBook& book;
    PartPoints part;
    std::unordered_map<std::wstring, std::size_t> rowOf;        // into part.points, by name
    std::unordered_map<std::wstring, PlanePoint> planned;        // the common frame's positions in the plan
    std::vector<std::optional<double>> orientation;              // each station's, as the points keep it
    std::vector<int> fixedBy;                                    // each row's side-shot station; -1: none
    std::vector<bool> done;                                      // each traverse, once carried
    std::unordered_map<std::wstring, int> awaiting;              // traverses still to carry each station
    std::set<std::pair<std::size_t, std::wstring>> legSightings; // the sightings the traverses ran along
};

} // namespace

PartPoints ComputePoints(const Plan::SectionPlan& plan, const Plan::ReducedSurvey& reduced, const PartBook& book)
{
    return PointComputer(plan, reduced, book).Run();
}

} // namespace Points
} // namespace Host
