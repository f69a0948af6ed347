// Where every point of a survey goes: stations take delivered coordinates
// or the place a sighting from an oriented station gave them, orient on
// their backsight point (or another sighted point with a position), and
// place what they sighted. Stations that cannot be tied in get local
// frames of their own.
#pragma once

#include "host/plan/Sightings.h"
#include "host/plan/SurveyPlan.h"

namespace Host {
namespace Plan {

// The frames and stations of the plan; no traverses yet.
SurveyPlan PlaceSurvey(const Survey& survey);
// The same, with the survey's sightings reduced already.
SurveyPlan PlaceSurvey(const Survey& survey, const ReducedSurvey& reduced);

} // namespace Plan
} // namespace Host
