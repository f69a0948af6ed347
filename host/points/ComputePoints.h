// Which position each point of a part keeps, and how it came by it: the
// one computation behind the point list. Everything else (the book's
// points, units, listing, JSON and files) is fed from what it returns.
#pragma once

#include "host/plan/SurveyPlan.h"
#include "host/points/PointBook.h"
#include "host/points/PointList.h"

namespace Host {
namespace Points {

// The points of one part, from its plan and what the book gave beyond it:
// one row per named point of `book`, in its order, with legs and checks.
// Lengths in metres; the caller converts them to the part's unit. `part`'s
// number, date and unit are the caller's.
PartPoints ComputePoints(const Plan::SectionPlan& plan, const PartBook& book);

} // namespace Points
} // namespace Host
