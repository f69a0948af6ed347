// The points of each part of a book, made when the part's plan is done:
// the book's points are taken station by station, as the planner takes
// them, and ComputePoints turns them and the part's plan into the part's
// point list, which is then given in the part's own linear unit.
#pragma once

#include "host/book/FieldBook.h"
#include "host/plan/Axes.h"
#include "host/plan/Sightings.h"
#include "host/plan/SurveyPlan.h"
#include "host/points/PointBook.h"
#include "host/points/PointList.h"

namespace Host {
namespace Points {

class PartPointMaker {
public:
    explicit PartPointMaker(Plan::NorthAxis north) : recorder(north) {}

    // A station of the part being imported.
    void StationDone(const Station& station) { recorder.Add(station); }
    // Part `part` of `file` is done (0 the book's first), `plan` is its
    // plan and `sightings` the reduction it was computed from: its points.
    // The maker starts afresh for the next part.
    PartPoints PartDone(const FileRecord& file, std::size_t part, const Plan::SectionPlan& plan,
                        const Plan::ReducedSurvey& sightings);

private:
    PointRecorder recorder;
};

} // namespace Points
} // namespace Host
