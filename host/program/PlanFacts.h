// What the import report found of each file that its plan says too: the
// plan reads no report, so the program hands these facts over.
#pragma once

#include "host/audit/Losses.h"
#include "host/plan/ReportFacts.h"

#include <vector>

namespace Host {

// The facts of one file's report: whether its lines could be read, where
// its input ended early, and the target records that named no point.
Plan::ReportFacts PlanFactsOf(const LineReport& report);

std::vector<Plan::ReportFacts> PlanFactsOf(const std::vector<LineReport>& reports);

} // namespace Host
