#include "host/plan/SurveyPlan.h"

#include "host/plan/Placement.h"
#include "host/plan/Traverses.h"

namespace Host {
namespace Plan {

bool SurveyPlan::Empty() const
{
    for (const Frame& frame : frames)
        if (!frame.points.empty())
            return false;
    return true;
}

bool SurveyPlan::NotOriented(int frame, const PlacedPoint& point) const
{
    if (frame != 0 || !point.station)
        return false;
    for (const StationPlan& station : stations)
        if (station.name == point.name && station.frame == 0)
            return false;
    return true;
}

SurveyPlan ComputePlan(const Survey& survey)
{
    // Both steps read the same reduced sightings: computed once.
    return ComputePlan(survey, ReduceSurvey(survey));
}

SurveyPlan ComputePlan(const Survey& survey, const ReducedSurvey& reduced)
{
    SurveyPlan plan = PlaceSurvey(survey, reduced);
    plan.traverses = CheckTraverses(survey, plan, reduced);
    return plan;
}

} // namespace Plan
} // namespace Host
