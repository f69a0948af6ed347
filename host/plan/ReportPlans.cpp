#include "host/plan/ReportPlans.h"

#include "host/Format.h"
#include "host/TextForms.h"
#include "host/plan/FileRecordSurvey.h"
#include "host/plan/PlanFiles.h"
#include "host/plan/SvgPlan.h"

namespace Host {
namespace Plan {

namespace {

// The survey date: the file's own, else the first a station carries.
std::string DateOf(const FileRecord& file)
{
    if (file.conditions.date)
        return FormatDate(ToUtf8(*file.conditions.date));
    for (const Station& station : file.stations)
        if (station.conditions.date)
            return FormatDate(ToUtf8(*station.conditions.date));
    return std::string();
}

// The device type as the plug-in's page showed it: its first choice field.
std::string DeviceOf(const PageSnapshot& page)
{
    for (const PropertyField& field : page.fields)
        if (field.kind == PropertyField::Kind::Combo)
            return ToUtf8(field.Shown());
    return std::string();
}

} // namespace

std::string PlanOfFile(const FileRecord& file, const SurveyPlan& plan, const std::string& device,
                       const PlanRequest& request)
{
    PlanCaption caption;
    caption.file = file.path;
    caption.date = DateOf(file);
    caption.device = device;
    DrawOptions options;
    options.north = request.north;
    options.codes = request.codes;
    return DrawPlan(plan, caption, options);
}

std::string PlanOfFile(const FileRecord& file, const std::string& device, const PlanRequest& request)
{
    return PlanOfFile(file, ComputePlan(SurveyFromFile(file, request.north)), device, request);
}

bool WritePlans(const Report& report, const PlanRequest& request, std::string* error,
                const std::vector<SurveyPlan>* computed)
{
    std::vector<std::wstring> files;
    for (const FileRecord& file : report.book.files)
        files.push_back(file.path);
    const std::vector<std::wstring> paths = PlanPaths(request.path, files);
    const std::string device = DeviceOf(report.page);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FileRecord& file = report.book.files[i];
        const std::string svg = computed && i < computed->size() ? PlanOfFile(file, (*computed)[i], device, request)
                                                                 : PlanOfFile(file, device, request);
        if (!WritePlanFile(paths[i], svg, error))
            return false;
    }
    return true;
}

} // namespace Plan
} // namespace Host
