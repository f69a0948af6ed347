#include "host/plan/Placement.h"

#include "host/plan/Geometry.h"
#include "host/plan/Sightings.h"

#include <iterator>
#include <memory_resource>
#include <set>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace Host {
namespace Plan {

namespace {

// Two points closer than this give no usable bearing.
const double coincident = 0.001;

// Up to this many points a frame's names are searched through, which
// costs less than hashing them: most local frames are one setup's shots.
const std::size_t smallFrame = 64;

bool Linkable(const std::optional<std::wstring>& name)
{
    return name && !name->empty();
}

// Long books name hundreds of thousands of points: every lookup by name
// goes through a hash. The survey's names are looked up in place, and the
// sets made for one survey take their nodes from one pool: a book's
// resection points come with every part of it.
using NameSet = std::pmr::unordered_set<std::wstring_view>;

bool Contains(const NameSet& names, const std::optional<std::wstring>& name)
{
    return Linkable(name) && names.count(*name) > 0;
}

class Placer {
public:
    Placer(const Survey& survey, const ReducedSurvey& reduced)
        : survey(survey), reduced(reduced), stationNames(&pool), resectionPoints(&pool), knownNames(&pool),
          stationCodes(&pool), setupsOf(&pool), resolved(survey.stations.size(), false)
    {
        resectionPoints.reserve(survey.resectionPoints.size());
        for (const std::wstring& name : survey.resectionPoints)
            resectionPoints.insert(name);
        for (std::size_t i = 0; i < survey.stations.size(); ++i) {
            const Setup& station = survey.stations[i];
            if (Linkable(station.name)) {
                stationNames.insert(*station.name);
                setupsOf[*station.name].push_back(i);
                // A station point's code: the first its setups give.
                const std::wstring*& code = stationCodes[*station.name];
                if (!code || code->empty())
                    code = &station.code;
            }
        }
        knownNames.reserve(survey.known.size());
        for (const KnownPoint& known : survey.known)
            knownNames.insert(known.name);
    }

    SurveyPlan Run()
    {
        plan.frames.emplace_back();
        plan.stations.resize(survey.stations.size());
        for (std::size_t i = 0; i < survey.stations.size(); ++i) {
            plan.stations[i].name = survey.stations[i].name;
            plan.stations[i].line = survey.stations[i].line;
        }
        for (const KnownPoint& known : survey.known) {
            PlacedPoint point = NewPoint(known.name);
            point.position = known.position;
            point.known = true;
            Add(0, std::move(point));
        }

        Resolve(0);
        Shrink(0);
        for (std::size_t i = 0; i < survey.stations.size(); ++i) {
            if (resolved[i])
                continue;
            // Nothing ties this station to the others: it stands at the
            // origin of a frame of its own, circle zero up.
            const int frame = static_cast<int>(plan.frames.size());
            plan.frames.emplace_back();
            plan.frames.back().seed = static_cast<int>(i);
            Reserve(plan.frames.back(), reduced[i]);
            Add(frame, NewPoint(survey.stations[i].name), true);
            Place(frame, i, PlanePoint(), 0, Orientation::LocalFrame, std::wstring());
            Resolve(frame);
            Shrink(frame);
        }

        for (std::size_t i = 0; i < survey.stations.size(); ++i) {
            StationPlan& station = plan.stations[i];
            if (const PlacedPoint* point = Find(0, survey.stations[i].name))
                station.common = point->position;
            station.known = Contains(knownNames, survey.stations[i].name);
        }
        return std::move(plan);
    }

private:
    PlacedPoint NewPoint(const std::optional<std::wstring>& name) const
    {
        PlacedPoint point;
        point.name = name;
        point.station = Contains(stationNames, name);
        point.resection = Contains(resectionPoints, name);
        if (point.station)
            point.code = *stationCodes.at(*name);
        return point;
    }

    // A point joins a frame; a name that comes again keeps its first place.
    // `absent`: the caller knows the frame has no point of that name.
    int Add(int frame, PlacedPoint point, bool absent = false)
    {
        std::vector<PlacedPoint>& points = plan.frames[frame].points;
        const bool first = Linkable(point.name) && (absent || FindIndex(frame, point.name) < 0);
        const int index = static_cast<int>(points.size());
        points.push_back(std::move(point));
        if (static_cast<std::size_t>(frame) >= indexes.size()) {
            indexes.resize(frame + 1);
            candidates.resize(frame + 1);
        }
        // A small frame is searched through; a large one gets a hash of
        // its names once it grows past smallFrame.
        std::unordered_map<std::wstring, int>& names = indexes[frame];
        if (!names.empty()) {
            if (first)
                names.emplace(*points.back().name, index);
        } else if (points.size() > smallFrame) {
            for (std::size_t i = 0; i < points.size(); ++i)
                if (Linkable(points[i].name))
                    names.emplace(*points[i].name, static_cast<int>(i)); // keeps the first
        }
        if (first && points.back().station)
            for (const std::size_t setup : setupsOf.at(*points.back().name))
                if (!resolved[setup])
                    candidates[frame].insert(setup);
        return index;
    }

    // A local frame mostly holds its seed's sightings: room for them at
    // once, instead of growing a great many small vectors step by step.
    static void Reserve(Frame& frame, const std::vector<PointSightings>& sightings)
    {
        std::size_t shots = 0;
        for (const PointSightings& sighted : sightings)
            shots += sighted.horizontalDistance ? 1 : 0;
        frame.points.reserve(shots + 1);
        frame.shots.reserve(shots);
        frame.rays.reserve(sightings.size() - shots);
    }

    // A frame is complete once resolved: its vectors give back what their
    // growth reserved, as a long book has a great many points.
    void Shrink(int frame)
    {
        plan.frames[frame].points.shrink_to_fit();
        plan.frames[frame].shots.shrink_to_fit();
        plan.frames[frame].rays.shrink_to_fit();
        // The common frame's names are looked up once more at the end.
        if (frame > 0 && static_cast<std::size_t>(frame) < indexes.size()) {
            indexes[frame] = std::unordered_map<std::wstring, int>();
            candidates[frame].clear();
        }
    }

    const PlacedPoint* Find(int frame, const std::optional<std::wstring>& name) const
    {
        const int index = FindIndex(frame, name);
        return index < 0 ? 0 : &plan.frames[frame].points[index];
    }

    int FindIndex(int frame, const std::optional<std::wstring>& name) const
    {
        if (!Linkable(name))
            return -1;
        const std::vector<PlacedPoint>& points = plan.frames[frame].points;
        if (points.size() <= smallFrame) {
            for (std::size_t i = 0; i < points.size(); ++i)
                if (points[i].name == name)
                    return static_cast<int>(i);
            return -1;
        }
        const auto found = indexes[frame].find(*name);
        return found == indexes[frame].end() ? -1 : found->second;
    }

    // Orientation on `on`, when it has a position apart from the station's
    // and the station has a reading to it.
    bool OrientOn(int frame, std::size_t i, const std::wstring& on, const PlanePoint& at, double* orientation,
                  Orientation* by)
    {
        if (survey.stations[i].name && on == *survey.stations[i].name)
            return false;
        const PlacedPoint* point = Find(frame, on);
        if (!point || Distance(at, point->position) < coincident)
            return false;
        const PointSightings* sighted = FindSightings(reduced[i], on);
        const std::optional<double> reading = ReadingTo(survey.stations[i], reduced[i], on);
        if (!reading)
            return false;
        *orientation = NormalDirection(Bearing(at, point->position) - *reading);
        if (sighted && sighted->horizontalAngle)
            *by = on == survey.stations[i].backsightPoint ? Orientation::BacksightHz : Orientation::OtherPoint;
        else
            *by = Orientation::BacksightAngle;
        return true;
    }

    // Tries to tie station i into `frame`; with `anyPoint` false only its
    // backsight point may orient it.
    bool TryResolve(int frame, std::size_t i, bool anyPoint)
    {
        const Setup& station = survey.stations[i];
        const PlacedPoint* own = Find(frame, station.name);
        if (!own)
            return false;
        const PlanePoint at = own->position;
        double orientation = 0;
        Orientation by = Orientation::None;
        if (Linkable(station.backsightPoint) && OrientOn(frame, i, *station.backsightPoint, at, &orientation, &by)) {
            Place(frame, i, at, orientation, by, *station.backsightPoint);
            return true;
        }
        if (!anyPoint)
            return false;
        for (const PointSightings& sighted : reduced[i]) {
            if (Linkable(sighted.name) && OrientOn(frame, i, *sighted.name, at, &orientation, &by)) {
                Place(frame, i, at, orientation, by, *sighted.name);
                return true;
            }
        }
        return false;
    }

    // Ties in what can be tied: first every station whose backsight point
    // has a position, then, when none is left, the first station that can
    // orient on any other point, and again. Only stations whose own point
    // has a place in the frame can be tied in: those are the candidates,
    // in book order, and a station placed during a pass is tried in that
    // pass when it comes later in the book.
    void Resolve(int frame)
    {
        if (static_cast<std::size_t>(frame) >= candidates.size())
            return;
        std::set<std::size_t>& waiting = candidates[frame];
        for (;;) {
            bool progressed = false;
            for (auto i = waiting.begin(); i != waiting.end();) {
                if (!resolved[*i] && TryResolve(frame, *i, false))
                    progressed = true;
                i = resolved[*i] ? waiting.erase(i) : std::next(i);
            }
            if (progressed)
                continue;
            for (auto i = waiting.begin(); i != waiting.end() && !progressed; ++i)
                if (TryResolve(frame, *i, true))
                    progressed = true;
            if (!progressed)
                return;
        }
    }

    void Place(int frame, std::size_t i, const PlanePoint& at, double orientation, Orientation by,
               const std::wstring& on)
    {
        resolved[i] = true;
        StationPlan& station = plan.stations[i];
        station.frame = frame;
        station.position = at;
        station.orientation = orientation;
        station.orientedBy = by;
        station.orientedOn = on;

        for (const PointSightings& sighted : reduced[i]) {
            // A station that names itself as a target gives no direction.
            if (!sighted.horizontalAngle || (Linkable(sighted.name) && sighted.name == survey.stations[i].name))
                continue;
            if (!sighted.Blunder()) {
                const Determination& first = sighted.determinations.front();
                Sight(frame, i, sighted, *sighted.horizontalAngle, sighted.horizontalDistance,
                      SightingSource{first.line, first.after, false});
                continue;
            }
            // Determinations that disagree are each drawn as measured; the
            // one that places the point comes first, so that it does.
            const Determinations& determinations = sighted.determinations;
            const Determination& placing = determinations[sighted.placing];
            Sight(frame, i, sighted, placing.horizontalAngle, placing.horizontalDistance,
                  SightingSource{placing.line, placing.after, true});
            for (std::size_t d = 0; d < determinations.size(); ++d)
                if (static_cast<int>(d) != sighted.placing)
                    Sight(frame, i, sighted, determinations[d].horizontalAngle, determinations[d].horizontalDistance,
                          SightingSource{determinations[d].line, determinations[d].after, true});
        }
    }

    // One sighting of station i drawn in `frame`: a ray without a
    // distance, else a shot, which places its point if nothing has yet.
    void Sight(int frame, std::size_t i, const PointSightings& sighted, double reading,
               const std::optional<double>& distance, const SightingSource& source)
    {
        const double bearing = NormalDirection(plan.stations[i].orientation + reading);
        if (!distance) {
            Ray ray;
            ray.station = static_cast<int>(i);
            ray.name = sighted.name;
            ray.code = sighted.code;
            ray.bearing = bearing;
            ray.resection = Contains(resectionPoints, sighted.name);
            ray.source = source;
            plan.frames[frame].rays.push_back(ray);
            return;
        }
        Shot shot;
        shot.station = static_cast<int>(i);
        shot.bearing = bearing;
        shot.distance = *distance;
        shot.end = Polar(plan.stations[i].position, bearing, shot.distance);
        shot.source = source;
        // A point that has a place keeps it: delivered coordinates
        // first, then the first sighting that placed it.
        shot.point = FindIndex(frame, sighted.name);
        if (shot.point < 0) {
            PlacedPoint point = NewPoint(sighted.name);
            point.code = sighted.code.empty() ? point.code : sighted.code;
            point.position = shot.end;
            point.placedBy = static_cast<int>(i);
            shot.point = Add(frame, std::move(point), true);
        }
        plan.frames[frame].shots.push_back(shot);
    }

    const Survey& survey;
    const ReducedSurvey& reduced;
    std::pmr::unsynchronized_pool_resource pool; // of the sets below
    NameSet stationNames;
    NameSet resectionPoints;
    NameSet knownNames;
    std::pmr::unordered_map<std::wstring_view, const std::wstring*> stationCodes;
    std::pmr::unordered_map<std::wstring_view, std::pmr::vector<std::size_t>> setupsOf; // a station point's setups
    std::vector<std::unordered_map<std::wstring, int>> indexes; // by frame: name to its first point
    std::vector<std::set<std::size_t>> candidates; // by frame: setups placed there, not yet tied in
    std::vector<bool> resolved;
    SurveyPlan plan;
};

} // namespace

SurveyPlan PlaceSurvey(const Survey& survey, const ReducedSurvey& reduced)
{
    return Placer(survey, reduced).Run();
}

SurveyPlan PlaceSurvey(const Survey& survey)
{
    return PlaceSurvey(survey, ReduceSurvey(survey));
}

} // namespace Plan
} // namespace Host
