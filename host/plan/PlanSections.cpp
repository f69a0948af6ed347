#include "host/plan/PlanSections.h"

#include "host/plan/PlanJson.h"
#include "host/plan/TraverseText.h"

namespace Host {
namespace Plan {

void PlanSections::StationDone(const FileRecord&, const Station& station)
{
    recorder.Add(station, reduced);
}

void PlanSections::FileDone(const FileRecord& file)
{
    plan = ComputePlan(recorder.Take(file.resectionPoints), reduced);
    reduced = ReducedSurvey();
}

void PlanSections::Written()
{
    // A long book's plan is large: it goes once its section is written,
    // unless it is to be drawn.
    if (keepPlans)
        plans.push_back(std::move(plan));
    plan = SurveyPlan();
}

void PlanSections::Text(std::string& out)
{
    out += TraverseSection(plan, north);
    Written();
}

void PlanSections::Json(JsonWriter& json)
{
    json.Key("plan");
    WritePlanJson(json, plan, north);
    Written();
}

} // namespace Plan
} // namespace Host
