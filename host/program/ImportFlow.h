// Where what the book model finishes goes while the import runs: each
// station to the plan, the points and the listing, each part of a book to
// the plan and then, with its plan, to the points, whose finished plan and
// points the listing then shows, and each file with its audit to the
// listing. The plans and points stay for the files and the checks.
#pragma once

#include "host/audit/DeliveryAudit.h"
#include "host/book/BookObserver.h"
#include "host/listing/ListingWriter.h"
#include "host/plan/PartPlanner.h"
#include "host/points/PartPoints.h"

#include <vector>

namespace Host {

class ImportFlow : public BookObserver {
public:
    // `listing`, `planner` and `points` may be null: no listing (a trace),
    // no plans, no points; points need a planner. With `listPlans`, the
    // listing shows the plans it is handed; it shows points wherever there
    // are points.
    ImportFlow(const FieldBook& book, const DeliveryAudit& audit, ListingWriter* listing, Plan::PartPlanner* planner,
               bool listPlans, Points::PartPointMaker* points = nullptr);

    void StationDone(const FileRecord& file, const Station& station) override;
    void PartDone(const FileRecord& file, std::size_t part) override;
    void FileDone(const FileRecord& file) override;

    // The plan of each file done, in order; empty without a planner.
    const std::vector<Plan::FilePlan>& Plans() const { return plans; }
    // The points of each file done, in order; empty without points.
    const std::vector<Points::FilePoints>& FilesPoints() const { return filesPoints; }

private:
    const FieldBook& book;
    const DeliveryAudit& audit;
    ListingWriter* listing;
    Plan::PartPlanner* planner;
    bool listPlans;
    Points::PartPointMaker* points;
    Plan::FilePlan plan;              // of the file being imported
    Points::FilePoints filePoints;    // of the file being imported
    std::vector<Plan::FilePlan> plans;
    std::vector<Points::FilePoints> filesPoints;
};

} // namespace Host
