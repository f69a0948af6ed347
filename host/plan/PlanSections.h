// The plan's part of a listing: per file, its traverse check in the text
// listing and the whole computed plan in the JSON. Stations are taken as
// the listing hands them on, so the host need not keep them; the plan is
// computed once per file, when the file is done (it needs the whole file:
// a later station may place an earlier one's backsight).
#pragma once

#include "host/FileSections.h"
#include "host/plan/Axes.h"
#include "host/plan/FileRecordSurvey.h"
#include "host/plan/SurveyPlan.h"

#include <vector>

namespace Host {
namespace Plan {

class PlanSections : public FileSections {
public:
    // With `keepPlans`, each file's plan stays for Plans() (to draw them).
    PlanSections(NorthAxis north, bool keepPlans) : north(north), keepPlans(keepPlans), recorder(north) {}

    void StationDone(const FileRecord& file, const Station& station) override;
    void FileDone(const FileRecord& file) override;
    void Text(std::string& out) override;
    void Json(JsonWriter& json) override;

    // The plans of the files done, in order, when they were kept.
    const std::vector<SurveyPlan>& Plans() const { return plans; }

private:
    void Written();

    NorthAxis north;
    bool keepPlans;
    SurveyRecorder recorder; // the file being imported
    ReducedSurvey reduced;   // its sightings, station by station
    SurveyPlan plan; // of the file done last, until its section is written
    std::vector<SurveyPlan> plans;
};

} // namespace Plan
} // namespace Host
