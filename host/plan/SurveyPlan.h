// What the plan computation found: frames of plane positions with the
// shots and rays drawn in them, each station's place and orientation, and
// the traverses with their misclosures. Plain values, for the drawing and
// for listings. Lengths are metres, angles degrees, positions north/east.
#pragma once

#include "host/plan/Sightings.h"
#include "host/plan/Survey.h"

#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Plan {

// A point with a position in one frame.
struct PlacedPoint {
    std::optional<std::wstring> name;
    std::wstring code;
    PlanePoint position;
    bool known = false;     // delivered coordinates
    bool station = false;   // stands as a station in the book
    bool resection = false; // declared as a resection point
    int placedBy = -1;      // the station whose sighting placed it; -1: known
};

// Where a drawn sighting came from in the book: its record and the last
// record before it that the book model knows (Sighting::after), and
// whether it is one of several determinations of its point from its
// station that disagree (each is drawn as measured).
struct SightingSource {
    int line = -1;
    int after = -1;
    bool disagrees = false;
};

// Whether a sighting follows one of the target records at `unnamedTargets`
// (lines) that named no point, with nothing known between: it then
// reached the target before that record, and may belong to another point.
bool PossiblyMisfiled(const SightingSource& source, const std::vector<int>& unnamedTargets);

// A sighting with a distance, drawn from the station to the point.
struct Shot {
    int station = -1;      // index into SurveyPlan::stations
    int point = -1;        // index into the frame's points
    double bearing = 0;    // the direction it was taken in
    double distance = 0;   // horizontal
    PlanePoint end;        // where the sighting itself puts the point; the plan draws the shot to it
    SightingSource source;
};

// A sighting with a direction only.
struct Ray {
    int station = -1;
    std::optional<std::wstring> name;
    std::wstring code;
    double bearing = 0;
    bool resection = false;
    SightingSource source;
};

// The common frame (index 0) holds every point that can be tied to the
// delivered coordinates. A station that cannot be tied (no position, or no
// sighted point with a position to orient on) opens a local frame of its
// own: it stands at 0/0 and its circle zero points up. Stations that the
// local frame's shots place are computed in it as well.
struct Frame {
    int seed = -1; // the station a local frame was opened for; -1: common
    std::vector<PlacedPoint> points;
    std::vector<Shot> shots;
    std::vector<Ray> rays;
};

enum class Orientation {
    None,           // not oriented in the common frame
    BacksightHz,    // bearing to the backsight point minus the Hz read to it
    BacksightAngle, // bearing to the backsight point minus the backsight angle
    OtherPoint,     // bearing to another sighted point minus the Hz read to it
    LocalFrame      // circle zero taken as the frame's up
};

struct StationPlan {
    std::optional<std::wstring> name;
    int line = -1;                    // of its STN record, counted from 0; -1: unknown
    int frame = -1;                   // the frame its shots are drawn in
    PlanePoint position;              // in that frame
    std::optional<PlanePoint> common; // its position in the common frame, if it has one
    bool known = false;               // it has delivered coordinates
    double orientation = 0;           // bearing of circle zero in its frame
    Orientation orientedBy = Orientation::None;
    std::wstring orientedOn;          // the point it was oriented on
};

// When a misclosure is gross: worse than any survey would be, a blunder
// in the book rather than an error of measurement.
struct GrossLimits {
    double ratio = 1000;       // a linear misclosure worse than 1 : ratio
    double angleSeconds = 300; // an angular misclosure over this many seconds per angle
    SpreadLimits spread;       // repeated determinations of a point, and a leg measured from both ends
    double height = 0.10;      // metres: a traverse's height misclosure beyond this is not shared out
};

// Computed minus known: positive north means the traverse ended north of
// the point it closes on.
struct LinearMisclosure {
    double north = 0;
    double east = 0;
    double length = 0;
    bool gross = false;
};

struct AngularMisclosure {
    enum class Kind {
        AngleSum,      // a closed loop: the sum of its angles against (n ∓ 2) × 180°
        ClosingBearing // the carried bearing against a known one at the end
    };
    Kind kind = Kind::AngleSum;
    double measured = 0;   // the angle sum, or the carried closing bearing
    double expected = 0;   // (n - 2) or (n + 2) × 180°, or the known bearing
    double misclosure = 0; // measured minus expected, within ±180°
    int angles = 0;        // AngleSum: n, the angles summed
    bool interior = true;  // AngleSum: (n - 2) × 180°; else exterior, (n + 2) × 180°
    std::wstring reference; // ClosingBearing: the known point the bearing runs to
    int allowedAngles = 0;  // n of the gross limit: the angles the misclosure gathers
    bool gross = false;
};

// Where the blunder of a gross traverse most likely is.
struct Suspect {
    enum class Kind {
        Angle,   // the angle at `station`
        Distance // the leg from `station` to `to`
    };
    Kind kind = Kind::Angle;
    int station = -1;   // index into SurveyPlan::stations
    std::wstring to;    // Distance: the point the leg ends on
    // Angle: degrees the angle was read too large (clockwise); Distance:
    // metres the leg was measured too long.
    double error = 0;
};

struct BlunderSearch {
    enum class Sought {
        Angle,         // the angular misclosure is gross
        Distance,      // the angles close: one leg
        AngleOrDistance // no angular check: either may fit
    };
    Sought sought = Sought::Angle;
    // Empty: no single suspect stands out. Several: they cannot be told
    // apart (parallel legs, or a leg and an angle without an angular check).
    std::vector<Suspect> suspects;
};

// A leg of a traverse whose far end measured it back, and the two
// horizontal distances differ by more than the spread limit.
struct LegBothWays {
    int from = -1; // index into SurveyPlan::stations
    int to = -1;
    double forward = 0; // from `from`
    double back = 0;    // from `to`
};

struct Traverse {
    enum class Kind {
        Loop,       // returns to its first station
        Connecting, // ends on a point with delivered coordinates
        Open        // ends on no known point: nothing to check
    };
    // Why a traverse has no closing check.
    enum class Unchecked {
        No,               // it has one
        EndsOnNoKnownPoint,
        OrientationPoint  // its one leg ends on the point its first station was oriented on
    };
    Kind kind = Kind::Open;
    Unchecked unchecked = Unchecked::No;
    int frame = 0;
    int run = 0;                // index into SurveyPlan::runs
    std::vector<int> stations;  // in the order they were occupied
    std::wstring closesOn;      // the point the misclosure is taken at
    int legs = 0;
    double length = 0;          // sum of the legs' horizontal distances
    // The legs as measured, carried from the first station's place and
    // orientation: that place, then the end of each leg. The last is the
    // carried end point; a loop's returns to its first station.
    std::vector<PlanePoint> path;
    std::optional<PlanePoint> closingPoint; // where closesOn stands
    std::optional<LinearMisclosure> linear;
    std::optional<AngularMisclosure> angular;
    std::optional<BlunderSearch> search; // made when the misclosure is gross
    std::vector<LegBothWays> legsBothWays;

    const PlanePoint& End() const { return path.back(); }
    bool Gross() const { return (linear && linear->gross) || (angular && angular->gross); }
    // The misclosure is longer than the traverse itself: no ratio to give.
    bool LongerThanItself() const { return linear && linear->length > length; }
};

// A point sighted from one station in determinations that disagree
// beyond the spread limits.
struct SpreadPoint {
    int station = -1; // index into SurveyPlan::stations
    std::optional<std::wstring> name;
    int determinations = 0;
    Spread spread;
};

struct SurveyPlan {
    std::vector<Frame> frames; // frames[0] is the common frame, present even when empty
    std::vector<StationPlan> stations; // as Survey::stations
    // Stations that follow one another in the book, each sighting the next
    // with a distance, none occupied twice: the traverses are cut from these.
    std::vector<std::vector<int>> runs;
    std::vector<Traverse> traverses;
    std::vector<SpreadPoint> spreads; // by station, then in the order each sighted them
    GrossLimits limits; // those the traverses were judged by

    // Whether any point has a place at all, in any frame.
    bool Empty() const;

    // A point of the common frame that stands as a station, none of whose
    // setups could be oriented there: its shots are drawn apart.
    bool NotOriented(int frame, const PlacedPoint& point) const;

    bool AnyGross() const;
    // A point's determinations or a leg's two ends disagree.
    bool AnyDisagreement() const;
};

// The plan of one file. A DATE that comes after stations begins a new part
// of the book (a second job in one download): each part is planned on its
// own, in frames of its own.
struct SectionPlan {
    std::optional<std::wstring> date; // as delivered; none when the part has none
    int line = -1;                    // of the DATE record that began it; -1: the book's first part
    int firstStation = 0;             // index in the file of the part's first station
    SurveyPlan plan;
};
using FilePlan = std::vector<SectionPlan>;

// The whole computation: PlaceSurvey, then CheckTraverses.
SurveyPlan ComputePlan(const Survey& survey, const GrossLimits& limits = GrossLimits());
// The same, with the stations' sightings reduced already (ReduceSurvey);
// the survey's setups need no targets.
SurveyPlan ComputePlan(const Survey& survey, const ReducedSurvey& reduced, const GrossLimits& limits = GrossLimits());

} // namespace Plan
} // namespace Host
