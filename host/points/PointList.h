// The coordinates of every named point of a book, part by part: where each
// point stands, how it came by that position, the traverse legs between
// stations, and the checks that other stations' sightings of a point give.
// Plain values for the listing, the JSON and the point files. Lengths are
// in the part's unit.
#pragma once

#include "host/book/LinearUnit.h"
#include "host/plan/Survey.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Points {

// How a point came by the position it keeps, or why it has none. The list
// is closed: FixedWords gives each its words, which the point files and
// the listing show.
enum class Fixed {
    Given,                // delivered coordinates
    TraverseAdjusted,     // a traverse with a sound check, adjusted
    TraverseNoCheck,      // a traverse with nothing to check it by
    TraverseGross,        // a traverse whose misclosure is gross
    SideShot,             // sighted with a distance from an oriented, fixed station
    ResectionNotComputed, // a resection point: the host does not compute resections
    StationNotOriented,   // not fixed: its station had no orientation
    NoDistance,           // not fixed: sighted without a distance
    StationNotFixed,      // not fixed: sighted from a station that has no position
    LoopNoSoundCheck      // not fixed: on a loop that gives no sound check
};

// "given", "traverse, adjusted", "side shot from S1", "not fixed: no
// distance"...: `station` names the station of a side shot. UTF-8.
std::string FixedWords(Fixed fixed, const std::wstring& station = std::wstring());

// Whether a point fixed so has a position.
bool HasPosition(Fixed fixed);

struct PointRow {
    std::wstring name;
    std::optional<Plan::PlanePoint> position; // none: not fixed, never 0/0
    std::optional<double> height;             // none where no height reaches it
    std::wstring code;                        // the first code the book gave it
    Fixed fixed = Fixed::StationNotFixed;
    std::wstring station; // SideShot: the station it was shot from
};

// A traverse leg from one station to the next, drawn between the
// positions the two keep.
struct Leg {
    std::wstring from;
    std::wstring to;
};

// A further determination of a point, from another station than the one
// that fixed it: how far it lands from the kept position.
struct Check {
    std::wstring point;
    std::wstring station;
    std::optional<double> plan;   // horizontal distance from the kept position
    std::optional<double> height; // its height minus the kept height
};

// The difference of a kind that is largest in size, and where it came from.
struct LargestDifference {
    double difference = 0; // as the check gives it
    std::wstring point;
    std::wstring station;
};

struct CheckSummary {
    std::size_t count = 0;
    std::optional<LargestDifference> plan;
    std::optional<LargestDifference> height;
};

// A traverse's heights checked against a known height at its end: its
// first station and the point it closes on, the carried height minus the
// known one, and whether it was within the limit and shared out.
struct HeightMisclosure {
    std::wstring from;
    std::wstring closesOn;
    double misclosure = 0;
    double length = 0; // of its legs, horizontal
    bool adjusted = false;
};

// The points of one part of a book (a date after stations begins a new one).
struct PartPoints {
    int part = 1;                     // counted from 1, as the point files number them
    std::optional<std::wstring> date; // the part's date as delivered, if any
    LinearUnit unit = LinearUnit::Metre;
    std::vector<PointRow> points;     // one per named point, in the order the book first names them
    std::vector<Leg> legs;
    std::vector<Check> checks;
    std::vector<HeightMisclosure> heights;
};
using FilePoints = std::vector<PartPoints>;

// The count of checks and the largest differences in plan and in height.
CheckSummary Summarise(const std::vector<Check>& checks);
CheckSummary Summarise(const FilePoints& parts);

// "metre" or "foot", as the files and the JSON name the unit.
const char* UnitName(LinearUnit unit);

// The part's lengths, computed in metres, in `unit`.
void ConvertTo(LinearUnit unit, PartPoints& part);

} // namespace Points
} // namespace Host
