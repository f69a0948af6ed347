// The plan's part of a listing: per file, its traverse check in the text
// listing and the whole computed plan in the JSON. Stations are taken as
// the listing hands them on, so the host need not keep them; the plan of
// each part of the book (a date after stations begins a new one) is
// computed once, when the part is done (it needs the whole part: a later
// station may place an earlier one's backsight).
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
    PlanSections(NorthAxis north, const GrossLimits& limits, bool keepPlans)
        : north(north), limits(limits), keepPlans(keepPlans), recorder(north)
    {
    }

    void StationDone(const FileRecord& file, const Station& station) override;
    void SectionDone(const FileRecord& file) override;
    void FileDone(const FileRecord& file) override;
    // The traverse check of the part done last.
    void Text(std::string& out) override;
    void Json(JsonWriter& json) override;

    // The plans of the files done, in order, when they were kept.
    const std::vector<FilePlan>& Plans() const { return plans; }
    // The plan of the file done last, when its sections are not to be written.
    FilePlan TakeFilePlan();

private:
    // A station or part of the next file: the last file's plan is done with.
    void NextFile();
    void PartDone(const FileRecord& file);
    void Written();

    NorthAxis north;
    GrossLimits limits;
    bool keepPlans;
    SurveyRecorder recorder; // the part of the book being imported
    ReducedSurvey reduced;   // its sightings, station by station
    std::optional<std::wstring> firstDate; // the first a station of the book's first part carries
    FilePlan plan;           // of the file being imported, until its sections are written
    bool fileDone = false;
    std::vector<FilePlan> plans;
};

// The plan of a file whose stations were kept, part by part as a listing
// computes it.
FilePlan ComputeFilePlan(const FileRecord& file, NorthAxis north, const GrossLimits& limits);

} // namespace Plan
} // namespace Host
