/*
 * Draws each file of a report as an SVG plan and writes each plan to its own path. WritePlans
 * pairs the report's files with the plans by position and takes the paths from PlanPaths. DeviceOf
 * reads the device shown on the plug-in page once, for all the captions. PlanOfFile builds the
 * caption and the drawing options from the request. Writing stops at the first file that fails.
 */
#include "host/plan/ReportPlans.h"

#include "host/TextForms.h"
#include "host/plan/PlanFiles.h"
#include "host/plan/SvgPlan.h"

namespace Host {
namespace Plan {

namespace {

// The device type as the plug-in's page showed it: its first choice field.
std::string DeviceOf(const PageSnapshot& page)
{
    for (const PropertyField& field : page.fields)
        if (field.kind == PropertyField::Kind::Combo)
            return ToUtf8(field.Shown());
    return std::string();
}

} // namespace

std::string PlanOfFile(const FileRecord& file, const FilePlan& plan, const std::string& device,
                       const PlanRequest& request)
{
    PlanCaption caption;
    // A file that the request names is captioned with that name; any other file is captioned with
    // its own path.
    const auto named = request.named.find(file.path);
    caption.file = named == request.named.end() ? file.path : named->second;
    caption.device = device;
    DrawOptions options;
    options.north = request.north;
    options.codes = request.codes;
    return DrawPlan(plan, caption, options);
}

bool WritePlans(const Report& report, const std::vector<FilePlan>& plans, const PlanRequest& request,
                std::string* error)
{
    std::vector<std::wstring> files;
    for (const FileRecord& file : report.book.files)
        files.push_back(file.path);
    const std::vector<std::wstring> paths = PlanPaths(request.path, files);
    const std::string device = DeviceOf(report.page);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const std::string svg =
            PlanOfFile(report.book.files[i], i < plans.size() ? plans[i] : FilePlan(), device, request);
        if (!WritePlanFile(paths[i], svg, error))
            return false;
    }
    return true;
}

} // namespace Plan
} // namespace Host
