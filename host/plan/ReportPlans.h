// The plans of an import, one SVG per file the host was asked to import.
#pragma once

#include "host/Report.h"
#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"

#include <map>
#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct PlanRequest {
    std::wstring path; // as given to --plan
    NorthAxis north = NorthAxis::X;
    bool codes = false;
    // The files as the user named them, by the path the plug-in was given
    // (a POSIX path reaches it as Z:\...); a file not here keeps that path.
    std::map<std::wstring, std::wstring> named;
};

// Draws and writes the plan of every file in `report`, `plans` in the same
// order, to the paths PlanPaths gives; false, with the reason, at the first
// that cannot be written.
bool WritePlans(const Report& report, const std::vector<FilePlan>& plans, const PlanRequest& request,
                std::string* error);

// The plan of one file as an SVG document; `device` is what the
// plug-in's page showed.
std::string PlanOfFile(const FileRecord& file, const FilePlan& plan, const std::string& device,
                       const PlanRequest& request);

} // namespace Plan
} // namespace Host
