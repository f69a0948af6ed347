/*
 * Turns a finished run into the --strict refusal lines, one per book that has something to hold
 * against it. Both functions walk the books by index next to a parallel list: the audit's line
 * reports, or the plans and point lists. Each stops at the shorter list and gathers that book's
 * findings into one comma-separated text, using a lambda that puts the separator only before the
 * second and later parts. A line is pushed only when something was found, so an empty result means
 * the book set passed the check.
 */
#include "host/program/RunChecks.h"

#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

#include <algorithm>

namespace Host {

std::vector<std::string> LossRefusals(const FieldBook& book, const std::vector<LineReport>& reports)
{
    std::vector<std::string> refusals;
    // Books beyond the end of `reports`, and reports beyond the books, are skipped.
    for (std::size_t i = 0; i < book.files.size() && i < reports.size(); ++i) {
        const LineReport& report = reports[i];
        std::string lost;
        auto add = [&lost](const std::string& part) { lost += (lost.empty() ? "" : ", ") + part; };
        if (report.encoding)
            add("the file is " + report.encoding->name + ", which the plug-in does not read");
        if (report.inputEnd)
            add("the input ended at byte " + std::to_string(report.inputEnd->offset) + ", before the end of the file");
        // The larger of the two counts, not their sum: 3 fields and 2 rejected values give "3
        // fields not imported".
        const std::size_t lostFields = std::max(report.fields.size(), report.rejected.size());
        if (lostFields > 0)
            add(std::to_string(lostFields) + (lostFields == 1 ? " field" : " fields") + " not imported");
        if (!lost.empty())
            refusals.push_back(ToUtf8(book.files[i].shown) + ": " + lost + " (--strict)");
    }
    return refusals;
}

std::vector<std::string> GrossRefusals(const FieldBook& book, const std::vector<Plan::FilePlan>& plans,
                                       const std::vector<Points::FilePoints>& filesPoints)
{
    std::vector<std::string> refusals;
    for (std::size_t i = 0; i < plans.size() && i < book.files.size(); ++i) {
        std::size_t gross = 0, points = 0, legs = 0;
        // Counts add up over every section plan of the book, so two sections with one gross
        // traverse each give "2 traverses have a gross misclosure".
        for (const Plan::SectionPlan& part : plans[i]) {
            for (const Plan::Traverse& traverse : part.plan.traverses) {
                gross += traverse.Gross() ? 1 : 0;
                legs += traverse.legsBothWays.size();
            }
            points += part.plan.spreads.size();
        }
        std::size_t heights = 0;
        // Without points this list is empty, heights stays 0 and adds no part; with points, only
        // height misclosures not marked adjusted are counted.
        if (i < filesPoints.size())
            for (const Points::PartPoints& part : filesPoints[i])
                for (const Points::HeightMisclosure& height : part.heights)
                    heights += height.adjusted ? 0 : 1;
        std::string found;
        auto add = [&found](const std::string& part) { found += (found.empty() ? "" : ", ") + part; };
        if (gross > 0)
            add(std::to_string(gross) + (gross == 1 ? " traverse has" : " traverses have") + " a gross misclosure");
        if (points > 0)
            add("the sightings of " + std::to_string(points) + (points == 1 ? " point" : " points")
                + " from one station disagree");
        if (legs > 0)
            add(std::to_string(legs) + (legs == 1 ? " leg" : " legs") + " measured from both ends "
                + (legs == 1 ? "disagrees" : "disagree"));
        if (heights > 0)
            add(std::to_string(heights) + (heights == 1 ? " traverse's heights misclose" : " traverses' heights misclose")
                + " beyond the limit");
        if (!found.empty())
            refusals.push_back(Printable(book.files[i].shown) + ": " + found + " (--strict)");
    }
    return refusals;
}

} // namespace Host
