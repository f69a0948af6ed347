// The plan of one file as a value of the listing's JSON: every computed
// position, each station's orientation, the runs of stations, the
// traverses with their carried end points and misclosures (docs/gts7-import.schema.json, "plan").
#pragma once

#include "host/text/JsonWriter.h"
#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"

namespace Host {
namespace Plan {

// The sections of a file follow one another in each list: frames carry the
// section they belong to, and station and frame indexes are the file's.
void WritePlanJson(JsonWriter& json, const FilePlan& plan, const GrossLimits& limits, NorthAxis north);

} // namespace Plan
} // namespace Host
