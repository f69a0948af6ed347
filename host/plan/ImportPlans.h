// The plans of an import, one SVG per file the host was asked to import.
#pragma once

#include "host/book/FieldBook.h"
#include "host/plan/Axes.h"
#include "host/plan/ReportFacts.h"
#include "host/plan/SurveyPlan.h"

#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct PlanRequest {
    std::wstring path;  // as given to --plan, in the form the system opens
    std::wstring shown; // as the user typed it
    NorthAxis north = NorthAxis::X;
    bool codes = false;
    std::string device; // the device type as the plug-in's page showed it
};

// Draws and writes the plan of every file in `files`, `plans` and `facts`
// in the same order, to the paths PlanPaths gives; false, with the
// reason, at the first that cannot be written.
bool WritePlans(const std::vector<FileRecord>& files, const std::vector<FilePlan>& plans,
                const std::vector<ReportFacts>& facts, const PlanRequest& request, std::string* error);

// The plan of one file as an SVG document, its caption naming the file as
// the user did.
std::string PlanOfFile(const FileRecord& file, const FilePlan& plan, const ReportFacts& facts,
                       const PlanRequest& request);

} // namespace Plan
} // namespace Host
