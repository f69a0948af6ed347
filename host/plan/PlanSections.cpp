/*
 * Feeds a listing's stations into a SurveyRecorder part by part and computes a part's plan when
 * that part ends. After a finished file, the next station, section end or file end first calls
 * NextFile, which drops that file's plan and first date. So a file's plan lasts from its first
 * station until it is written or the next file begins. Text and Json write what was computed, and
 * Written keeps the plan when asked to, then resets it. ComputeFilePlan replays a stored file
 * through the same calls.
 */
#include "host/plan/PlanSections.h"

#include "host/plan/PlanJson.h"
#include "host/plan/TraverseText.h"

namespace Host {
namespace Plan {

void PlanSections::NextFile()
{
    if (!fileDone)
        return;
    plan = FilePlan();
    firstDate.reset();
    fileDone = false;
}

void PlanSections::StationDone(const FileRecord& file, const Station& station)
{
    NextFile();
    // Only a station in the first section counts, and only when the file has no date of its own
    // and no date was found yet, so the first such station that carries a date sets it.
    if (station.section == 0 && !file.conditions.date && !firstDate)
        firstDate = station.conditions.date;
    recorder.Add(station, reduced);
}

void PlanSections::PartDone(const FileRecord& file)
{
    NextFile();
    SectionPlan part;
    const std::size_t index = plan.size();
    // The first part takes the file's date or the first station's date. A later part takes the
    // date, line and first station of section index-1, so part 1 matches sections[0]. A part with
    // no matching section keeps the defaults.
    if (index == 0) {
        part.date = file.conditions.date ? file.conditions.date : firstDate;
    } else if (index - 1 < file.sections.size()) {
        const Section& section = file.sections[index - 1];
        part.date = section.conditions.date;
        part.line = section.line;
        part.firstStation = static_cast<int>(section.firstStation);
    }
    part.plan = ComputePlan(recorder.Take(file.resectionPoints), reduced, limits);
    // The reduced sightings belong to the finished part; clearing them keeps them out of the next
    // part.
    reduced = ReducedSurvey();
    plan.push_back(std::move(part));
}

void PlanSections::SectionDone(const FileRecord& file)
{
    PartDone(file);
}

void PlanSections::FileDone(const FileRecord& file)
{
    PartDone(file);
    // This is set after PartDone, so the next call to NextFile starts a fresh plan.
    fileDone = true;
}

FilePlan PlanSections::TakeFilePlan()
{
    FilePlan taken = std::move(plan);
    plan = FilePlan();
    return taken;
}

void PlanSections::Written()
{
    // A long book's plan is large: it goes once its sections are written,
    // unless it is to be drawn.
    if (keepPlans)
        plans.push_back(std::move(plan));
    plan = FilePlan();
}

void PlanSections::Text(std::string& out)
{
    if (!plan.empty())
        out += TraverseSection(plan.back().plan, north);
    // Only the last part's check is written, but the plan is released only once the whole file is
    // done.
    if (fileDone)
        Written();
}

void PlanSections::Json(JsonWriter& json)
{
    json.Key("plan");
    WritePlanJson(json, plan, limits, north);
    Written();
}

FilePlan ComputeFilePlan(const FileRecord& file, NorthAxis north, const GrossLimits& limits)
{
    PlanSections sections(north, limits, true);
    std::size_t part = 0;
    for (const Station& station : file.stations) {
        // Earlier sections are closed up to the station's section, so a station of section 2 that
        // follows stations of section 0 first ends parts 0 and 1.
        for (; part < station.section; ++part)
            sections.SectionDone(file);
        sections.StationDone(file, station);
    }
    // Sections after the last station still end as parts, before the file's final part.
    for (; part < file.sections.size(); ++part)
        sections.SectionDone(file);
    sections.FileDone(file);
    return sections.TakeFilePlan();
}

} // namespace Plan
} // namespace Host
