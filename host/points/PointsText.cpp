/*
 * Builds the listing's points section of one part and the one-line summary of checks.
 * PointsSection counts the points that have a position and lays out a table whose columns are as
 * wide as their widest cell, counted in UTF-8 characters, with the three coordinate columns
 * right-aligned. It then lists each check and each height misclosure, and ends with ChecksLine
 * over the part's own checks. Every name and code passes through Printable before it goes in.
 */
#include "host/points/PointsText.h"

#include "host/points/PointsCsv.h"
#include "host/text/ControlEscapes.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace Host {
namespace Points {

namespace {

// Characters, not bytes: Cyrillic names take two bytes a letter.
std::size_t Width(const std::string& utf8)
{
    // Counts every byte that is not a continuation byte (10xxxxxx), so each UTF-8 sequence counts
    // once: "Ж" is D0 96, and only D0 is counted.
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Padded(const std::string& text, std::size_t width, bool right)
{
    // A text already wider than the column gets no padding, and the size never wraps below zero.
    const std::string padding(width > Width(text) ? width - Width(text) : 0, ' ');
    return right ? padding + text : text + padding;
}

std::string Largest(const char* what, const std::optional<LargestDifference>& largest)
{
    if (!largest)
        return std::string();
    return std::string(", largest ") + what + " " + Millimetres(largest->difference) + " at "
        + Printable(largest->point) + " from " + Printable(largest->station);
}

// "+0.012", "-0.125", and "0.000" for what rounds to nothing.
std::string Signed(double length)
{
    const std::string text = Millimetres(length);
    return text[0] == '-' || text == "0.000" ? text : "+" + text;
}

} // namespace

std::string ChecksLine(const CheckSummary& summary)
{
    if (summary.count == 0)
        return "no checks";
    // The count is singular only for exactly 1. Each "largest" part is empty where that dimension
    // has no difference.
    return std::to_string(summary.count) + (summary.count == 1 ? " check" : " checks")
        + Largest("in plan", summary.plan) + Largest("in height", summary.height);
}

std::string PointsSection(const PartPoints& part, Plan::NorthAxis north)
{
    std::size_t fixed = 0;
    for (const PointRow& row : part.points)
        fixed += row.position ? 1 : 0;
    std::string text = "\n  Points, in " + std::string(part.unit == LinearUnit::Foot ? "feet" : "metres") + ": "
        + std::to_string(part.points.size()) + ", " + std::to_string(fixed) + " fixed\n";
    // With no points there is no table, no checks, no height lines and no closing summary, only
    // the header line.
    if (part.points.empty())
        return text;

    std::vector<std::vector<std::string>> rows;
    rows.push_back({"name", std::string("north (") + Plan::NorthName(north) + ")",
                    std::string("east (") + Plan::EastName(north) + ")", "height", "code", "fixed"});
    for (const PointRow& row : part.points)
        rows.push_back({Printable(row.name), row.position ? Millimetres(row.position->north) : std::string(),
                        row.position ? Millimetres(row.position->east) : std::string(),
                        row.height ? Millimetres(*row.height) : std::string(), Printable(row.code),
                        Printable(FixedWords(row.fixed, row.station))});
    // The header row counts too, so a column is never narrower than its heading.
    std::vector<std::size_t> widths(rows.front().size(), 0);
    for (const std::vector<std::string>& row : rows)
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], Width(row[column]));
    // Numbers to the right, so that their points line up.
    for (const std::vector<std::string>& row : rows) {
        std::string line = "   ";
        // Each padded cell has a space on either side, so columns sit two spaces apart. Columns 1
        // to 3 (north, east, height) are right-aligned. The last column, how the point was fixed,
        // is left unpadded so that lines carry no trailing spaces.
        for (std::size_t column = 0; column + 1 < row.size(); ++column)
            line += " " + Padded(row[column], widths[column], column >= 1 && column <= 3) + " ";
        text += line + " " + row.back() + "\n";
    }
    if (!part.checks.empty()) {
        text += "  Checks\n";
        for (const Check& check : part.checks)
            text += "    " + Printable(check.point) + " from " + Printable(check.station) + ": in plan "
                + (check.plan ? Millimetres(*check.plan) : std::string("-")) + ", in height "
                + (check.height ? Millimetres(*check.height) : std::string("-")) + "\n";
    }
    for (const HeightMisclosure& height : part.heights)
        text += "  Heights from " + Printable(height.from) + " closing on " + Printable(height.closesOn) + " over "
            + Millimetres(height.length) + ": misclosure " + Signed(height.misclosure)
            + (height.adjusted ? ", shared along the legs\n" : ", over the limit: not shared\n");
    // ChecksLine starts in lower case ("no checks", "3 checks"), which suits its use within a
    // line. Here it opens a line, so its first letter is raised: "No checks".
    std::string checks = ChecksLine(Summarise(part.checks));
    checks[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(checks[0])));
    text += "  " + checks + "\n";
    return text;
}

} // namespace Points
} // namespace Host
