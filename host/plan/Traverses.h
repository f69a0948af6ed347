// The traverse check. A traverse is a run of stations that follow one
// another in the book, each sighting the next with a distance; it is
// carried from its first station's place and orientation along the
// measured legs, whatever places the later stations were given.
//
// - A run of three or more stations whose last sights the first with a
//   distance is a closed loop: it closes on its first station, and the sum
//   of its n angles is checked against (n - 2) × 180° (interior) or
//   (n + 2) × 180° (exterior), whichever is nearer.
// - Otherwise the run is cut at each station with delivered coordinates:
//   every part closes on that station. When both of its ends also know a
//   bearing to another point with delivered coordinates (not the
//   neighbouring station of the traverse, which the legs themselves fix),
//   the carried closing bearing is checked against the known one.
// - A last part that ends on no known station closes on a known point its
//   last station sights with a distance, if there is one; else it is open.
#pragma once

#include "host/plan/Sightings.h"
#include "host/plan/SurveyPlan.h"

namespace Host {
namespace Plan {

std::vector<Traverse> CheckTraverses(const Survey& survey, const SurveyPlan& plan);
// The same, with the survey's sightings reduced already.
std::vector<Traverse> CheckTraverses(const Survey& survey, const SurveyPlan& plan, const ReducedSurvey& reduced);

} // namespace Plan
} // namespace Host
