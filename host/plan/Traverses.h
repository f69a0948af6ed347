// The traverse check. A run is a sequence of stations that follow one
// another in the book, each sighting the next with a distance, none
// occupied twice: a station occupied again starts a new run, so a book that
// walks a loop twice gives two runs, each with its own check. Traverses are
// cut from the runs and carried from their first station's place and
// orientation along the measured legs, whatever places the later stations
// were given; the carried legs are what the plan draws.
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
// - One leg that ends on the very point its station was oriented on checks
//   nothing but a distance: it is reported without a check.
//
// A misclosure is gross when the linear one is worse than 1 : limits.ratio
// or the angular one exceeds limits.angleSeconds per angle it gathers.
//
// A gross traverse is searched for its blunder (host/plan/Blunders.h): one
// angle when the angular misclosure is gross (a loop's runs forward and
// backward from its first station, or a traverse between known bearings
// forward from its start and backward from its end; the first station's
// angle when a loop's legs still close), one distance when the angles
// close, either without an angular check (a leg along the misclosure, or
// the station as far from the carried end as from the known one). Every
// traverse also names the legs whose far end measured them back more than
// limits.spread.distance apart.
#pragma once

#include "host/plan/Sightings.h"
#include "host/plan/SurveyPlan.h"

namespace Host {
namespace Plan {

// Fills plan.runs and plan.traverses; the plan's stations are placed.
void CheckTraverses(const Survey& survey, const ReducedSurvey& reduced, const GrossLimits& limits, SurveyPlan& plan);

} // namespace Plan
} // namespace Host
