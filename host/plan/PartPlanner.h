// The plan of each part of a book (a date after stations begins a new
// one), computed once, when the book model says the part is done: it needs
// the whole part, since a later station may place an earlier one's
// backsight. Stations are taken as they are done and only their reduced
// sightings kept, so that a long book need not be held whole. The one
// plan serves the listing, the JSON, the drawing and the checks alike.
#pragma once

#include "host/book/FieldBook.h"
#include "host/plan/Axes.h"
#include "host/plan/FileRecordSurvey.h"
#include "host/plan/SurveyPlan.h"

#include <optional>
#include <string>

namespace Host {
namespace Plan {

class PartPlanner {
public:
    PartPlanner(NorthAxis north, const GrossLimits& limits) : north(north), limits(limits), recorder(north, limits.spread) {}

    // A station of the part being imported.
    void StationDone(const FileRecord& file, const Station& station);
    // Part `part` of `file` is done (0 the book's first): its plan, and
    // into `sightings`, when given, the part's reduced sightings that it
    // was computed from. The planner starts afresh for the next part.
    SectionPlan PartDone(const FileRecord& file, std::size_t part, ReducedSurvey* sightings = nullptr);

    const GrossLimits& Limits() const { return limits; }
    NorthAxis North() const { return north; }

private:
    NorthAxis north;
    GrossLimits limits;
    SurveyRecorder recorder; // the part of the book being imported
    ReducedSurvey reduced;   // its sightings, station by station
    // The first date a station of the book's first part carries: the part's
    // date when the book gives none before its first station.
    std::optional<std::wstring> firstDate;
};

} // namespace Plan
} // namespace Host
