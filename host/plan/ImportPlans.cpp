#include "host/plan/ImportPlans.h"

#include "host/plan/PlanFiles.h"
#include "host/plan/SvgPlan.h"

namespace Host {
namespace Plan {

std::string PlanOfFile(const FileRecord& file, const FilePlan& plan, const PlanRequest& request)
{
    PlanCaption caption;
    caption.file = file.shown;
    caption.device = request.device;
    DrawOptions options;
    options.north = request.north;
    options.codes = request.codes;
    return DrawPlan(plan, caption, options);
}

bool WritePlans(const std::vector<FileRecord>& files, const std::vector<FilePlan>& plans, const PlanRequest& request,
                std::string* error)
{
    std::vector<std::wstring> books;
    for (const FileRecord& file : files)
        books.push_back(file.path);
    const std::vector<std::wstring> paths = PlanPaths(request.path, books);
    const std::vector<std::wstring> shown = PlanPaths(request.shown.empty() ? request.path : request.shown, books);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string svg = PlanOfFile(files[i], i < plans.size() ? plans[i] : FilePlan(), request);
        if (!WritePlanFile(paths[i], shown[i], svg, error))
            return false;
    }
    return true;
}

} // namespace Plan
} // namespace Host
