#include "host/points/PartPoints.h"

#include "host/points/ComputePoints.h"

namespace Host {
namespace Points {

PartPoints PartPointMaker::PartDone(const FileRecord& file, std::size_t part, const Plan::SectionPlan& plan,
                                    const Plan::ReducedSurvey& sightings)
{
    const PartBook book = recorder.Take(file.resectionPoints);
    PartPoints points = ComputePoints(plan, sightings, book);
    points.part = static_cast<int>(part) + 1;
    points.date = plan.date;
    // A part read in feet throughout is given in feet; one whose unit
    // changed, in metres.
    ConvertTo(book.units.Throughout(), points);
    return points;
}

} // namespace Points
} // namespace Host
