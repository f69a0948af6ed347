/*
 * Relays the book model's events to the planner, the point maker and the listing, in that order,
 * and gathers each part's plan and points for the file being imported, then each finished file
 * into the lists kept for later.
 */
#include "host/program/ImportFlow.h"

namespace Host {

// Plans are listed and points made only with a planner, because PartDone hands the points
// plan.back().
ImportFlow::ImportFlow(const FieldBook& book, const DeliveryAudit& audit, ListingWriter* listing,
                       Plan::PartPlanner* planner, bool listPlans, Points::PartPointMaker* points)
    : book(book), audit(audit), listing(listing), planner(planner), listPlans(listPlans && planner),
      points(planner ? points : nullptr)
{
}

void ImportFlow::StationDone(const FileRecord& file, const Station& station)
{
    if (planner)
        planner->StationDone(file, station);
    if (points)
        points->StationDone(station);
    if (listing)
        listing->StationDone(file, station);
}

void ImportFlow::PartDone(const FileRecord& file, std::size_t part)
{
    // The points need the sightings the plan was reduced from; only they
    // keep them beyond the part.
    Plan::ReducedSurvey sightings;
    // The planner fills the sightings only when points are made, and those points use them.
    if (planner)
        plan.push_back(planner->PartDone(file, part, points ? &sightings : nullptr));
    if (points)
        filePoints.push_back(points->PartDone(file, part, plan.back(), sightings));
    if (listing)
        listing->PartDone(file, part, listPlans ? &plan.back() : nullptr, points ? &filePoints.back() : nullptr);
}

void ImportFlow::FileDone(const FileRecord& file)
{
    if (listing) {
        // The audit's reports follow the book's files.
        const std::size_t index = static_cast<std::size_t>(&file - book.files.data());
        static const LineReport none;
        const LineReport& report = index < audit.Reports().size() ? audit.Reports()[index] : none;
        listing->FileDone(file, report, listPlans ? &plan : nullptr, points ? &filePoints : nullptr);
    }
    if (planner)
        plans.push_back(std::move(plan));
    if (points)
        filesPoints.push_back(std::move(filePoints));
    // The moved-from members are reset so that the next file starts empty.
    plan = Plan::FilePlan();
    filePoints = Points::FilePoints();
}

} // namespace Host
