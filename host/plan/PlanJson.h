// The plan of one file as a value of the listing's JSON: every computed
// position, each station's orientation, the traverses and their
// misclosures (docs/gts7-import.schema.json, "plan").
#pragma once

#include "host/JsonWriter.h"
#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"

namespace Host {
namespace Plan {

void WritePlanJson(JsonWriter& json, const SurveyPlan& plan, NorthAxis north);

} // namespace Plan
} // namespace Host
