/*
 * Condenses one LineReport, or a list of them in the same order, into the Plan::ReportFacts a plan
 * states. These are why the file went unread, where its input stopped, and the lines of target
 * records that named no point.
 */
#include "host/program/PlanFacts.h"

#include "host/audit/DeliveryTable.h"

#include <algorithm>

namespace Host {

Plan::ReportFacts PlanFactsOf(const LineReport& report)
{
    Plan::ReportFacts facts;
    // An encoding the plug-in does not read is reported in preference to a failed open.
    if (report.encoding)
        facts.unread = "The file is " + report.encoding->name + ", which the plug-in does not read";
    else if (!report.read)
        facts.unread = "The file could not be opened";
    if (report.inputEnd)
        facts.inputEnd = Plan::ReportFacts::InputEnd{report.inputEnd->offset, report.inputEnd->linesAfter};
    for (const FieldLoss& loss : report.fields) {
        // A backsight's BKB record places no sighting; BS, FS and SS do.
        const bool target = loss.keyword == L"BS" || loss.keyword == L"FS" || loss.keyword == L"SS";
        // Only a repeat of the last line listed is skipped, so a line with several nameless losses
        // in a row appears once.
        if (target && loss.reason == NoPointName
            && (facts.unnamedTargets.empty() || facts.unnamedTargets.back() != loss.line))
            facts.unnamedTargets.push_back(loss.line);
    }
    return facts;
}

std::vector<Plan::ReportFacts> PlanFactsOf(const std::vector<LineReport>& reports)
{
    std::vector<Plan::ReportFacts> facts;
    facts.reserve(reports.size());
    for (const LineReport& report : reports)
        facts.push_back(PlanFactsOf(report));
    return facts;
}

} // namespace Host
