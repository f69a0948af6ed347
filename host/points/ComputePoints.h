// Which position each point of a part keeps, and how it came by it: the
// one computation behind the point list. Everything else (the book's
// points, units, listing, JSON and files) is fed from what it returns.
//
// A point keeps, in this order: its given coordinates; else its position
// on a traverse of the plan, adjusted where the traverse has a sound check
// and no gross misclosure (host/points/TraverseAdjustment.h); else the
// first sighting of it with a distance, in book order, from a fixed and
// oriented station (a side shot). A station occupied again keeps the
// position its first traverse gave it. Stations that a traverse places
// take their orientation from its adjusted legs, others from the plan's,
// turned by what the adjustment moved the station and the point it was
// oriented on; side shots are computed from those.
//
// Heights come by trigonometric levelling (host/points/TrigHeight.h) from
// given heights: along a traverse, each leg's height difference is the
// mean of the forward one and the reversed back one, and a loop's or a
// traverse's misclosure against a known height at its end is shared in
// proportion to the leg lengths when it is within limits.height; side
// shots take their station's height plus their own difference.
//
// Every further sighting of a fixed point with a distance, from another
// station than the one that fixed it and not a leg of the traverse that
// placed it, is a check: how far it lands from the kept position, in plan
// and in height.
#pragma once

#include "host/plan/Sightings.h"
#include "host/plan/SurveyPlan.h"
#include "host/points/PointBook.h"
#include "host/points/PointList.h"

namespace Host {
namespace Points {

// The points of one part, from its plan, the plan's reduction of its
// stations' sightings (one entry per station of the plan) and what the
// book gave beyond them: one row per named point of `book`, in its order,
// with legs, checks and height misclosures. Lengths in metres; the caller
// converts them to the part's unit. `part`'s number, date and unit are the
// caller's.
PartPoints ComputePoints(const Plan::SectionPlan& plan, const Plan::ReducedSurvey& reduced, const PartBook& book);

} // namespace Points
} // namespace Host
