#include "host/plan/PlanSections.h"

#include "host/plan/FileRecordSurvey.h"
#include "host/plan/PlanJson.h"
#include "host/plan/TraverseText.h"

namespace Host {
namespace Plan {

void PlanSections::StationDone(const FileRecord&, const Station& station)
{
    AddStation(survey, station, north);
}

void PlanSections::FileDone(const FileRecord& file)
{
    survey.resectionPoints = file.resectionPoints;
    plan = ComputePlan(survey);
    survey = Survey();
    if (keepPlans)
        plans.push_back(plan);
}

void PlanSections::Text(std::string& out)
{
    out += TraverseSection(plan, north);
}

void PlanSections::Json(JsonWriter& json)
{
    json.Key("plan");
    WritePlanJson(json, plan, north);
}

} // namespace Plan
} // namespace Host
