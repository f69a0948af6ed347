#include "host/plan/TraverseText.h"

#include "host/Format.h"
#include "host/TextForms.h"
#include "host/plan/MapScale.h"

#include <cmath>
#include <cstdio>

namespace Host {
namespace Plan {

namespace {

const char* const dash = "\u2013"; // between station names

std::string StationName(const SurveyPlan& plan, int station)
{
    const std::optional<std::wstring>& name = plan.stations[station].name;
    return name ? ToUtf8(*name) : std::string("?");
}

// "S1–S2–S3", long runs shortened to their ends.
std::string Route(const SurveyPlan& plan, const Traverse& traverse)
{
    std::vector<std::string> names;
    for (const int station : traverse.stations)
        names.push_back(StationName(plan, station));
    if (traverse.kind == Traverse::Kind::Loop)
        names.push_back(names.front());
    std::string route;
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
    std::snprintf(buffer, sizeof buffer, "%.3f m", length);
    return buffer;
}

std::string Legs(int count)
{
    return std::to_string(count) + (count == 1 ? " leg" : " legs");
}

} // namespace

std::string SignedMillimetres(double metres)
{
    char buffer[64];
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
    if (std::fabs(seconds) < 59.95) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%+.1f\"", seconds);
        const std::string text = buffer;
        return text.compare(1, std::string::npos, "0.0\"") == 0 ? "0.0\"" : text;
    }
    const std::string dms = FormatDms(degrees);
    return dms[0] == '-' ? dms : "+" + dms;
}

std::string Ratio(double length, double misclosure)
{
    return "1 : " + Grouped(RoundedRatio(length / misclosure));
}

std::vector<std::string> TraverseLines(const SurveyPlan& plan, NorthAxis north)
{
    std::vector<std::string> lines;
    for (const Traverse& traverse : plan.traverses) {
        std::string line = traverse.kind == Traverse::Kind::Loop ? "Closed loop " : "Traverse ";
        line += Route(plan, traverse) + ", " + Legs(traverse.legs) + ", " + Metres(traverse.length);
        if (traverse.kind == Traverse::Kind::Connecting)
            line += ", closing on " + ToUtf8(traverse.closesOn);
        if (const std::optional<LinearMisclosure>& linear = traverse.linear) {
            const double x = north == NorthAxis::X ? linear->north : linear->east;
            const double y = north == NorthAxis::X ? linear->east : linear->north;
            std::string length = SignedMillimetres(linear->length);
            if (length[0] == '+')
                length.erase(0, 1);
            line += ": \u0394X " + SignedMillimetres(x) + ", \u0394Y " + SignedMillimetres(y) + ", misclosure " + length;
            // No ratio for a misclosure too small to show.
            if (length != "0.0 mm")
                line += " = " + Ratio(traverse.length, linear->length);
        } else {
            line += ": ends on no known point, not checked";
        }
        lines.push_back(line);

        if (const std::optional<AngularMisclosure>& angular = traverse.angular) {
            std::string angles;
            if (angular->kind == AngularMisclosure::Kind::AngleSum)
                angles = "  Angles: sum of " + std::to_string(angular->angles)
                    + (angular->interior ? " interior" : " exterior") + " angles " + FormatDms(angular->measured)
                    + ", expected " + FormatDms(angular->expected);
            else
                angles = "  Closing bearing " + ToUtf8(traverse.closesOn) + "\u2192" + ToUtf8(angular->reference)
                    + " " + FormatDms(angular->measured) + ", known " + FormatDms(angular->expected);
            lines.push_back(angles + ", misclosure " + SignedSeconds(angular->misclosure));
        }
    }
    return lines;
}

std::vector<std::string> NotOrientedStations(const SurveyPlan& plan)
{
    std::vector<std::string> names;
    for (const StationPlan& station : plan.stations)
        if (station.frame > 0 && plan.frames[station.frame].seed >= 0)
            names.push_back(station.name ? ToUtf8(*station.name) : std::string("(values before any station)"));
    return names;
}

std::string TraverseSection(const SurveyPlan& plan, NorthAxis north)
{
    std::string text = "\n  Traverse\n";
    if (plan.Empty())
        return text + "    No point has a position: no coordinates and no sighting from a station were delivered.\n";
    const std::vector<std::string> lines = TraverseLines(plan, north);
    if (lines.empty())
        text += "    No traverse: no station sights the next one with a distance.\n";
    for (const std::string& line : lines)
        text += "    " + line + "\n";
    const std::vector<std::string> apart = NotOrientedStations(plan);
    if (!apart.empty()) {
        text += "    Not oriented, in local frames:";
        for (std::size_t i = 0; i < apart.size(); ++i)
            text += (i == 0 ? " " : ", ") + apart[i];
        text += "\n";
    }
    return text;
}

} // namespace Plan
} // namespace Host
