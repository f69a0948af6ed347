/*
 * Turns the traverse and spread checks stored in a SurveyPlan into UTF-8 lines for people.
 * TraverseNotes walks plan.traverses and gives each a summary line, then indented lines for its
 * angular misclosure, for legs measured differently from each end and for its blunder search.
 * DisagreementNotes adds a line for each point whose sightings from one station disagree. Each
 * TraverseLine carries a gross flag for callers that highlight it; TraverseLines and
 * TraverseSection reduce them to plain text for the listing. SignedMillimetres, SignedSeconds and
 * Ratio fix how signed lengths, angles and precision ratios read throughout.
 */
#include "host/plan/TraverseText.h"

#include "host/text/ValueText.h"
#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"
#include "host/plan/MapScale.h"

#include <cmath>
#include <cstdio>

namespace Host {
namespace Plan {

namespace {

const char* const dash = "\u2013"; // between station names

std::string StationName(const SurveyPlan& plan, int station)
{
    // `station` indexes plan.stations directly; a station without a name shows as "?".
    const std::optional<std::wstring>& name = plan.stations[station].name;
    return name ? Printable(*name) : std::string("?");
}

// "S1–S2–S3", long runs shortened to their ends.
std::string Route(const SurveyPlan& plan, const Traverse& traverse)
{
    std::vector<std::string> names;
    for (const int station : traverse.stations)
        names.push_back(StationName(plan, station));
    // A loop repeats its first name at the end so the route reads closed, as "A–B–C–A".
    if (traverse.kind == Traverse::Kind::Loop)
        names.push_back(names.front());
    std::string route;
    // Only the first two and last two names are kept around an ellipsis. Ten open stations S1…S10
    // give "S1–S2–…–S9–S10 (10 stations)"; an 8-station loop has 9 names, so it is shortened too,
    // and the count still says 8 stations.
    if (names.size() > 8) {
        route = names[0] + dash + names[1] + dash + "\u2026" + dash + names[names.size() - 2] + dash + names.back();
        return route + " (" + std::to_string(traverse.stations.size()) + " stations)";
    }
    for (const std::string& name : names)
        route += (route.empty() ? "" : dash) + name;
    return route;
}

// A traverse's length to the millimetre.
std::string Metres(double length)
{
    char buffer[64];
    // Always three decimals: 123.4567 gives "123.457 m".
    std::snprintf(buffer, sizeof buffer, "%.3f m", length);
    return buffer;
}

std::string Legs(int count)
{
    // Only exactly one is singular; 0 gives "0 legs".
    return std::to_string(count) + (count == 1 ? " leg" : " legs");
}

// A book that occupies a station again gives several runs through it:
// each says where it begins.
std::string OccupiedAgain(const SurveyPlan& plan, const Traverse& traverse)
{
    // Searches every other run for a station named like any of this traverse's stations; the first
    // match decides. Two stations that both lack a name compare equal here.
    for (std::size_t run = 0; run < plan.runs.size(); ++run) {
        if (static_cast<int>(run) == traverse.run)
            continue;
        for (const int other : plan.runs[run])
            for (const int own : traverse.stations)
                if (plan.stations[other].name == plan.stations[own].name) {
                    // The suffix names the 1-based line of the traverse's first station, or, when
                    // that line is negative, its 1-based run.
                    const int line = plan.stations[traverse.stations.front()].line;
                    return line >= 0 ? " from line " + std::to_string(line + 1)
                                     : " (run " + std::to_string(traverse.run + 1) + ")";
                }
    }
    // No shared name: no suffix.
    return std::string();
}

// 300 seconds: "5'00.0\"".
std::string AngleLimit(double seconds)
{
    std::string dms = FormatDms(seconds / 3600.0);
    // Under a degree the degrees say nothing, nor a leading zero of the minutes.
    const std::string degree = "0\u00b0";
    // The "0°" prefix is stripped only under a degree. A following '0' is dropped unless the
    // minute mark comes next, so "05'00.0\"" becomes "5'00.0\"" while "0'30.0\"" keeps its zero.
    if (dms.compare(0, degree.size(), degree) == 0) {
        dms.erase(0, degree.size());
        if (dms[0] == '0' && dms[1] != '\'')
            dms.erase(0, 1);
    }
    return dms;
}

// "the angle at S3, off by +1°00'00.0\"", "the leg T2–B, 40.003 m too long".
std::string SuspectText(const SurveyPlan& plan, const Suspect& suspect)
{
    // An angle error is in degrees and is shown signed through SignedSeconds.
    if (suspect.kind == Suspect::Kind::Angle)
        return "the angle at " + StationName(plan, suspect.station) + ", off by " + SignedSeconds(suspect.error);
    // A distance is shown unsigned, and the sign of the error becomes "too short" for a negative
    // error or "too long" otherwise.
    std::string length = SignedMillimetres(std::fabs(suspect.error));
    if (length[0] == '+')
        length.erase(0, 1);
    return "the leg " + StationName(plan, suspect.station) + dash + Printable(suspect.to) + ", " + length
        + (suspect.error < 0 ? " too short" : " too long");
}

// Where the blunder of a gross traverse most likely is, in one line.
TraverseLine SearchLine(const SurveyPlan& plan, const BlunderSearch& search)
{
    TraverseLine line;
    // With no suspects the line stays not gross.
    if (search.suspects.empty()) {
        line.text = "  No single suspect stands out";
        return line;
    }
    line.gross = true;
    bool angle = false, distance = false;
    for (const Suspect& suspect : search.suspects)
        (suspect.kind == Suspect::Kind::Angle ? angle : distance) = true;
    if (search.suspects.size() == 1) {
        line.text = "  Suspect: " + SuspectText(plan, search.suspects[0]);
    } else {
        line.text = "  Suspects the misclosure cannot tell apart: ";
        for (std::size_t i = 0; i < search.suspects.size(); ++i)
            line.text += (i == 0 ? "" : ", or ") + SuspectText(plan, search.suspects[i]);
    }
    // The caveat appears only when the search allowed both kinds but found distance suspects
    // alone.
    if (search.sought == BlunderSearch::Sought::AngleOrDistance && distance && !angle)
        line.text += "; with no angular check, an angle blunder may fit too";
    return line;
}

} // namespace

std::string SignedMillimetres(double metres)
{
    char buffer[64];
    // Below a metre it is millimetres to one decimal, otherwise metres to three: 0.0002 gives
    // "+0.2 mm" and 1.5 gives "+1.500 m".
    if (std::fabs(metres) < 1.0)
        std::snprintf(buffer, sizeof buffer, "%+.1f mm", metres * 1000.0);
    else
        std::snprintf(buffer, sizeof buffer, "%+.3f m", metres);
    std::string text = buffer;
    // A value that rounds to zero has no sign worth showing.
    if (text.compare(1, std::string::npos, "0.0 mm") == 0)
        return "0.0 mm";
    return text;
}

std::string SignedSeconds(double degrees)
{
    const double seconds = degrees * 3600.0;
    // The bound is 59.95 rather than 60, so a value that would print as "+60.0\"" goes to the
    // degree-minute-second form instead.
    if (std::fabs(seconds) < 59.95) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%+.1f\"", seconds);
        const std::string text = buffer;
        return text.compare(1, std::string::npos, "0.0\"") == 0 ? "0.0\"" : text;
    }
    const std::string dms = FormatDms(degrees);
    // FormatDms supplies the minus sign; a '+' is added otherwise.
    return dms[0] == '-' ? dms : "+" + dms;
}

std::string Ratio(double length, double misclosure)
{
    // N is length over misclosure; TraverseNotes calls this only when the misclosure does not read
    // "0.0 mm".
    return "1 : " + Grouped(RoundedRatio(length / misclosure));
}

std::vector<TraverseLine> TraverseNotes(const SurveyPlan& plan, NorthAxis north)
{
    std::vector<TraverseLine> lines;
    for (const Traverse& traverse : plan.traverses) {
        TraverseLine line;
        line.text = traverse.kind == Traverse::Kind::Loop ? "Closed loop " : "Traverse ";
        line.text += Route(plan, traverse) + OccupiedAgain(plan, traverse) + ", " + Legs(traverse.legs) + ", "
            + Metres(traverse.length);
        if (traverse.kind == Traverse::Kind::Connecting)
            line.text += ", closing on " + Printable(traverse.closesOn);
        if (const std::optional<LinearMisclosure>& linear = traverse.linear) {
            // With north along X, ΔX is the north difference and ΔY the east; otherwise the two
            // swap.
            const double x = north == NorthAxis::X ? linear->north : linear->east;
            const double y = north == NorthAxis::X ? linear->east : linear->north;
            // The misclosure length comes without a sign, so its '+' is dropped.
            std::string length = SignedMillimetres(linear->length);
            if (length[0] == '+')
                length.erase(0, 1);
            line.text += ": \u0394X " + SignedMillimetres(x) + ", \u0394Y " + SignedMillimetres(y) + ", misclosure "
                + length;
            // No ratio for a misclosure too small to show, nor for one
            // that no ratio describes.
            if (traverse.LongerThanItself())
                line.text += ", misclosure longer than the traverse";
            else if (length != "0.0 mm")
                line.text += " = " + Ratio(traverse.length, linear->length);
            if (linear->gross) {
                line.text += " \u2014 gross";
                // The ratio limit is quoted only when the misclosure is not longer than the
                // traverse, matching the ratio omitted above.
                if (!traverse.LongerThanItself())
                    line.text += ", worse than " + ScaleText(plan.limits.ratio);
                line.gross = true;
            }
        } else if (traverse.unchecked == Traverse::Unchecked::OrientationPoint) {
            // A single leg back onto the point that oriented its start checks only the leg's
            // length, so the line says why there is no check.
            line.text += ": no sound check, its one leg ends on " + Printable(traverse.closesOn) + ", the point "
                + StationName(plan, traverse.stations.front()) + " was oriented on";
        } else {
            line.text += ": ends on no known point, not checked";
        }
        lines.push_back(line);

        if (const std::optional<AngularMisclosure>& angular = traverse.angular) {
            TraverseLine angles;
            // A loop reports its interior or exterior angle sum; a connecting traverse reports its
            // closing bearing to a known reference.
            if (angular->kind == AngularMisclosure::Kind::AngleSum)
                angles.text = "  Angles: sum of " + std::to_string(angular->angles)
                    + (angular->interior ? " interior" : " exterior") + " angles " + FormatDms(angular->measured)
                    + ", expected " + FormatDms(angular->expected);
            else
                angles.text = "  Closing bearing " + Printable(traverse.closesOn) + "\u2192" + Printable(angular->reference)
                    + " " + FormatDms(angular->measured) + ", known " + FormatDms(angular->expected);
            angles.text += ", misclosure " + SignedSeconds(angular->misclosure);
            if (angular->gross) {
                // The limit quoted is the per-angle limit times the number of angles allowed, as
                // "5 × 5'00.0\"" for five angles at 300 seconds.
                angles.text += " \u2014 gross, over " + std::to_string(angular->allowedAngles) + " \u00d7 "
                    + AngleLimit(plan.limits.angleSeconds);
                angles.gross = true;
            }
            lines.push_back(angles);
        }
        for (const LegBothWays& leg : traverse.legsBothWays) {
            // The difference is made non-negative, and erase drops the leading '+' that
            // SignedMillimetres gives it.
            std::string apart = SignedMillimetres(std::fabs(leg.forward - leg.back));
            apart.erase(0, 1);
            lines.push_back(TraverseLine{"  Leg " + StationName(plan, leg.from) + dash + StationName(plan, leg.to) + " "
                                             + Metres(leg.forward) + " from " + StationName(plan, leg.from) + ", "
                                             + Metres(leg.back) + " from " + StationName(plan, leg.to) + ": " + apart
                                             + " apart \u2014 blunder",
                                         true});
        }
        // The blunder search line always comes last for its traverse.
        if (traverse.search)
            lines.push_back(SearchLine(plan, *traverse.search));
    }
    return lines;
}

std::vector<TraverseLine> DisagreementNotes(const SurveyPlan& plan)
{
    std::vector<TraverseLine> lines;
    for (const SpreadPoint& point : plan.spreads) {
        const Spread& spread = point.spread;
        const SpreadLimits& limits = plan.limits.spread;
        std::string apart;
        const auto add = [&apart](const std::string& part) { apart += (apart.empty() ? "" : ", ") + part; };
        // The angle is converted from degrees to seconds; the 1e-9 margin keeps a value equal to
        // the limit from counting through rounding.
        if (spread.angle * 3600.0 > limits.angleSeconds + 1e-9) {
            std::string angle = SignedSeconds(spread.angle);
            add(angle.substr(angle[0] == '+' ? 1 : 0) + " in direction");
        }
        if (spread.distance && *spread.distance > limits.distance + 1e-9)
            add(SignedMillimetres(*spread.distance).substr(1) + " in distance");
        // Height is compared with the distance limit, as distance is.
        if (spread.height && *spread.height > limits.distance + 1e-9)
            add(SignedMillimetres(*spread.height).substr(1) + " in height");
        // A point without a name is labelled as holding the values before any target.
        const std::string name = point.name ? Printable(*point.name) : std::string("(values before any target)");
        lines.push_back(TraverseLine{name + " from " + StationName(plan, point.station) + ": "
                                         + std::to_string(point.determinations) + " determinations disagree by " + apart
                                         + " \u2014 blunder; each is drawn as measured, the first places the point",
                                     true});
    }
    return lines;
}

std::vector<std::string> TraverseLines(const SurveyPlan& plan, NorthAxis north)
{
    std::vector<std::string> lines;
    // The gross flags are dropped here, leaving only the texts.
    for (const TraverseLine& line : TraverseNotes(plan, north))
        lines.push_back(line.text);
    return lines;
}

std::vector<std::string> NotOrientedStations(const SurveyPlan& plan)
{
    std::vector<std::string> names;
    // A station is listed when its frame index is above 0 and that frame's seed is non-negative.
    for (const StationPlan& station : plan.stations)
        if (station.frame > 0 && plan.frames[station.frame].seed >= 0)
            names.push_back(station.name ? Printable(*station.name) : std::string("(values before any station)"));
    return names;
}

std::string TraverseSection(const SurveyPlan& plan, NorthAxis north)
{
    std::string text = "\n  Traverse\n";
    // An empty plan returns at once, with no traverse, disagreement or orientation lines.
    if (plan.Empty())
        return text + "    No point has a position: no coordinates and no sighting from a station were delivered.\n";
    const std::vector<std::string> lines = TraverseLines(plan, north);
    // The "no traverse" note still lets the disagreements and unoriented stations follow.
    if (lines.empty())
        text += "    No traverse: no station sights the next one with a distance.\n";
    for (const std::string& line : lines)
        text += "    " + line + "\n";
    for (const TraverseLine& line : DisagreementNotes(plan))
        text += "    " + line.text + "\n";
    const std::vector<std::string> apart = NotOrientedStations(plan);
    if (!apart.empty()) {
        text += "    Not oriented, in local frames:";
        // The names follow the heading on one line, separated by commas.
        for (std::size_t i = 0; i < apart.size(); ++i)
            text += (i == 0 ? " " : ", ") + apart[i];
        text += "\n";
    }
    return text;
}

} // namespace Plan
} // namespace Host
