/*
 * Gives each way of fixing a point its words and a has-position flag, and folds checks into a
 * count plus the largest plan and height differences. It also rescales a part's lengths, computed
 * in metres, into feet when the part's unit is the foot.
 */
#include "host/points/PointList.h"

#include "host/text/WideText.h"

#include <cmath>

namespace Host {
namespace Points {

std::string FixedWords(Fixed fixed, const std::wstring& station)
{
    switch (fixed) {
    case Fixed::Given: return "given";
    case Fixed::TraverseAdjusted: return "traverse, adjusted";
    case Fixed::TraverseNoCheck: return "traverse, not adjusted: no check";
    case Fixed::TraverseGross: return "traverse, not adjusted: gross misclosure";
    case Fixed::SideShot: return "side shot from " + ToUtf8(station);
    case Fixed::ResectionNotComputed: return "resection point, not computed";
    case Fixed::StationNotOriented: return "not fixed: station not oriented";
    case Fixed::NoDistance: return "not fixed: no distance";
    case Fixed::StationNotFixed: return "not fixed: station not fixed";
    case Fixed::LoopNoSoundCheck: return "not fixed: loop with no sound check";
    }
    // Reached only for a value outside the enumeration, which gives empty words.
    return std::string();
}

bool HasPosition(Fixed fixed)
{
    switch (fixed) {
    case Fixed::Given:
    case Fixed::TraverseAdjusted:
    case Fixed::TraverseNoCheck:
    case Fixed::TraverseGross:
    case Fixed::SideShot: return true;
    default: return false;
    }
}

namespace {

void Keep(std::optional<LargestDifference>& largest, double difference, const Check& check)
{
    // Compared by size, so a check of -0.012 replaces a kept 0.010; when the sizes are equal, the
    // earlier check stays.
    if (largest && std::fabs(difference) <= std::fabs(largest->difference))
        return;
    largest = LargestDifference{difference, check.point, check.station};
}

void Add(CheckSummary& summary, const std::vector<Check>& checks)
{
    for (const Check& check : checks) {
        // Every check counts, even one with neither a plan nor a height difference.
        ++summary.count;
        if (check.plan)
            Keep(summary.plan, *check.plan, check);
        if (check.height)
            Keep(summary.height, *check.height, check);
    }
}

} // namespace

CheckSummary Summarise(const std::vector<Check>& checks)
{
    CheckSummary summary;
    Add(summary, checks);
    return summary;
}

CheckSummary Summarise(const FilePoints& parts)
{
    CheckSummary summary;
    // Parts are folded in file order, so across a file a tie keeps the check from the earlier
    // part.
    for (const PartPoints& part : parts)
        Add(summary, part.checks);
    return summary;
}

const char* UnitName(LinearUnit unit)
{
    return unit == LinearUnit::Foot ? "foot" : "metre";
}

void ConvertTo(LinearUnit unit, PartPoints& part)
{
    part.unit = unit;
    // Each length is divided in place, so the part must still hold metres when this is called; a
    // second call would divide again.
    if (unit == LinearUnit::Metre)
        return;
    const auto convert = [](double& metres) { metres /= MetresPerFoot; };
    for (PointRow& row : part.points) {
        if (row.position) {
            convert(row.position->north);
            convert(row.position->east);
        }
        if (row.height)
            convert(*row.height);
    }
    for (Check& check : part.checks) {
        if (check.plan)
            convert(*check.plan);
        if (check.height)
            convert(*check.height);
    }
    // Misclosures and their leg lengths are lengths too; the names and the adjusted flag are left
    // as they are.
    for (HeightMisclosure& height : part.heights) {
        convert(height.misclosure);
        convert(height.length);
    }
}

} // namespace Points
} // namespace Host
