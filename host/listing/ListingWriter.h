// A listing written as the import goes: the head first, then each
// station as the book model finishes it, each part's plan and points when
// the part is done, each file's messages and import report when the file
// is done, and the summary at the end. A long book needs no more memory for it
// than its longest station.
#pragma once

#include "host/audit/Losses.h"
#include "host/book/FieldBook.h"
#include "host/listing/Report.h"
#include "host/plan/SurveyPlan.h"
#include "host/points/PointList.h"

#include <cstddef>

namespace Host {

class ListingWriter {
public:
    virtual ~ListingWriter() {}
    virtual void Begin(const Report& report) = 0;
    virtual void StationDone(const FileRecord& file, const Station& station) = 0;
    // Part `part` of the book is done; `plan` is its plan when the listing
    // shows plans, `points` its points when it shows points.
    virtual void PartDone(const FileRecord& file, std::size_t part, const Plan::SectionPlan* plan,
                          const Points::PartPoints* points) = 0;
    // `plan`: the file's parts, when the listing shows plans; `points`
    // their points, when it shows points.
    virtual void FileDone(const FileRecord& file, const LineReport& report, const Plan::FilePlan* plan,
                          const Points::FilePoints* points) = 0;
    virtual void End(const Report& report) = 0;
};

} // namespace Host
