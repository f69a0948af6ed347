/*
 * Turns each imported file's plan into an SVG document and writes it. WritePlans pairs files with
 * plans and facts by index and hands each trio to PlanOfFile. PlanOfFile builds the caption and
 * draw options from the request before DrawPlan renders them.
 */
#include "host/plan/ImportPlans.h"

#include "host/plan/PlanFiles.h"
#include "host/plan/SvgPlan.h"
#include "host/text/ControlEscapes.h"

namespace Host {
namespace Plan {

std::string PlanOfFile(const FileRecord& file, const FilePlan& plan, const ReportFacts& facts,
                       const PlanRequest& request)
{
    PlanCaption caption;
    caption.file = file.shown;
    caption.device = request.device;
    caption.facts = facts;
    // Only messages with a negative line go into the caption. Each is prefixed with its id in
    // brackets when the id is positive, and followed by its gloss in parentheses when it has one.
    for (const Message& message : file.messages)
        if (message.line < 0)
            caption.messages.push_back((message.id > 0 ? "[" + std::to_string(message.id) + "] " : std::string())
                                       + Printable(message.text)
                                       + (message.gloss.empty() ? std::string() : " (" + message.gloss + ")"));
    DrawOptions options;
    options.north = request.north;
    options.codes = request.codes;
    return DrawPlan(plan, caption, options);
}

bool WritePlans(const std::vector<FileRecord>& files, const std::vector<FilePlan>& plans,
                const std::vector<ReportFacts>& facts, const PlanRequest& request, std::string* error)
{
    std::vector<std::wstring> books;
    for (const FileRecord& file : files)
        books.push_back(file.path);
    const std::vector<std::wstring> paths = PlanPaths(request.path, books);
    // Both path lists are built the same way, one to open and one to show to the user. When no
    // shown form was given, the opened path is shown instead.
    const std::vector<std::wstring> shown = PlanPaths(request.shown.empty() ? request.path : request.shown, books);
    // A conditional of a file's plan and an empty one would copy the plan.
    static const FilePlan noPlan;
    static const ReportFacts noFacts;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string svg = PlanOfFile(files[i], i < plans.size() ? plans[i] : noPlan,
                                           i < facts.size() ? facts[i] : noFacts, request);
        if (!WritePlanFile(paths[i], shown[i], svg, error))
            return false;
    }
    return true;
}

} // namespace Plan
} // namespace Host
