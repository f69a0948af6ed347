/*
 * Feeds a book part's stations into a recorder and a reduced survey. PartDone then computes the
 * part's plan and resets both. Every StationDone call for a part must therefore come before that
 * part's PartDone.
 */
#include "host/plan/PartPlanner.h"

namespace Host {
namespace Plan {

void PartPlanner::StationDone(const FileRecord& file, const Station& station)
{
    if (station.section == 0 && !file.conditions.date && !firstDate)
        firstDate = station.conditions.date;
    recorder.Add(station, reduced);
}

SectionPlan PartPlanner::PartDone(const FileRecord& file, std::size_t index, ReducedSurvey* sightings)
{
    SectionPlan part;
    if (index == 0) {
        part.date = file.conditions.date ? file.conditions.date : firstDate;
    } else if (index - 1 < file.sections.size()) {
        const Section& section = file.sections[index - 1];
        part.date = section.conditions.date;
        part.line = section.line;
        part.firstStation = static_cast<int>(section.firstStation);
    }
    part.plan = ComputePlan(recorder.Take(file.resectionPoints), reduced, limits);
    if (sightings)
        *sightings = std::move(reduced);
    // The reset follows the optional move, so the next part starts from an empty survey either
    // way.
    reduced = ReducedSurvey();
    firstDate.reset();
    return part;
}

} // namespace Plan
} // namespace Host
