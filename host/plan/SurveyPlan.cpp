/*
 * Computes a survey's plan from sightings reduced once: stations and points are placed into
 * frames, the traverses are checked, and then every point whose repeated determinations form a
 * blunder is listed as a spread of its station. The rest are small queries over the finished plan.
 */
#include "host/plan/SurveyPlan.h"

#include "host/plan/Placement.h"
#include "host/plan/Traverses.h"

namespace Host {
namespace Plan {

bool PossiblyMisfiled(const SightingSource& source, const std::vector<int>& unnamedTargets)
{
    for (const int line : unnamedTargets)
        if (source.after < line && line < source.line)
            return true;
    return false;
}

bool SurveyPlan::Empty() const
{
    for (const Frame& frame : frames)
        if (!frame.points.empty())
            return false;
    return true;
}

bool SurveyPlan::NotOriented(int frame, const PlacedPoint& point) const
{
    // Only station points of the common frame are judged; the point is not oriented when no
    // station plan of that name lies in frame 0.
    if (frame != 0 || !point.station)
        return false;
    for (const StationPlan& station : stations)
        if (station.name == point.name && station.frame == 0)
            return false;
    return true;
}

bool SurveyPlan::AnyGross() const
{
    for (const Traverse& traverse : traverses)
        if (traverse.Gross())
            return true;
    return false;
}

bool SurveyPlan::AnyDisagreement() const
{
    if (!spreads.empty())
        return true;
    for (const Traverse& traverse : traverses)
        if (!traverse.legsBothWays.empty())
            return true;
    return false;
}

SurveyPlan ComputePlan(const Survey& survey, const GrossLimits& limits)
{
    // Both steps read the same reduced sightings: computed once.
    return ComputePlan(survey, ReduceSurvey(survey, limits.spread), limits);
}

SurveyPlan ComputePlan(const Survey& survey, const ReducedSurvey& reduced, const GrossLimits& limits)
{
    SurveyPlan plan = PlaceSurvey(survey, reduced);
    plan.limits = limits;
    CheckTraverses(survey, reduced, limits, plan);
    // The index into `reduced` is taken as the station index, which holds when it was reduced from
    // this survey's stations in order.
    for (std::size_t i = 0; i < reduced.size(); ++i)
        for (const PointSightings& point : reduced[i])
            if (point.Blunder())
                plan.spreads.push_back(SpreadPoint{static_cast<int>(i), point.name,
                                                   static_cast<int>(point.determinations.size()), *point.spread});
    return plan;
}

} // namespace Plan
} // namespace Host
