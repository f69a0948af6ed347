// The plans of an import, one SVG per file the host was asked to import.
#pragma once

#include "host/Report.h"
#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"

#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct PlanRequest {
    std::wstring path; // as given to --plan
    NorthAxis north = NorthAxis::X;
    bool codes = false;
};

// Draws and writes the plan of every file in `report`, to the paths
// PlanPaths gives; false, with the reason, at the first that cannot be
// written. `computed` holds the files' plans when the listing computed
// them already (PlanSections); else they are computed from the report's
// kept stations.
bool WritePlans(const Report& report, const PlanRequest& request, std::string* error,
                const std::vector<SurveyPlan>* computed = 0);

// The plan of one file as an SVG document; `device` is what the
// plug-in's page showed.
std::string PlanOfFile(const FileRecord& file, const std::string& device, const PlanRequest& request);
std::string PlanOfFile(const FileRecord& file, const SurveyPlan& plan, const std::string& device,
                       const PlanRequest& request);

} // namespace Plan
} // namespace Host
