// The listing as JSON for other programs (docs/gts7-import.schema.json).
#pragma once

#include "host/listing/ListingWriter.h"
#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"
#include "host/text/Output.h"

#include <memory>

namespace Host {

// Where plans are shown, each file's plan follows its parts, positions in
// the axes `north` names, judged by `limits`.
std::unique_ptr<ListingWriter> MakeJsonListing(Output& out, Plan::NorthAxis north = Plan::NorthAxis::X,
                                               const Plan::GrossLimits& limits = Plan::GrossLimits());

} // namespace Host
