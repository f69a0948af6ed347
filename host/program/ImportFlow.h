// Where what the book model finishes goes while the import runs: each
// station to the plan and the listing, each part of a book to the plan,
// whose finished plan the listing then shows, and each file with its
// audit to the listing. The plans stay for the drawing and the checks.
#pragma once

#include "host/audit/DeliveryAudit.h"
#include "host/book/BookObserver.h"
#include "host/listing/ListingWriter.h"
#include "host/plan/PartPlanner.h"

#include <vector>

namespace Host {

class ImportFlow : public BookObserver {
public:
    // `listing` and `planner` may be null: no listing (a trace), no plans.
    // With `listPlans`, the listing shows the plans it is handed.
    ImportFlow(const FieldBook& book, const DeliveryAudit& audit, ListingWriter* listing, Plan::PartPlanner* planner,
               bool listPlans);

    void StationDone(const FileRecord& file, const Station& station) override;
    void PartDone(const FileRecord& file, std::size_t part) override;
    void FileDone(const FileRecord& file) override;

    // The plan of each file done, in order; empty without a planner.
    const std::vector<Plan::FilePlan>& Plans() const { return plans; }

private:
    const FieldBook& book;
    const DeliveryAudit& audit;
    ListingWriter* listing;
    Plan::PartPlanner* planner;
    bool listPlans;
    Plan::FilePlan plan; // of the file being imported
    std::vector<Plan::FilePlan> plans;
};

} // namespace Host
