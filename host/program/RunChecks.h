// What --strict holds against a run: the books that lost fields, were cut
// short by an end-of-file mark or are in an encoding the plug-in does not
// read (exit code 7), and the books whose plan has a gross misclosure or
// repeated measurements that disagree (exit code 8). One line each,
// naming the book as the user did.
#pragma once

#include "host/audit/Losses.h"
#include "host/book/FieldBook.h"
#include "host/plan/SurveyPlan.h"
#include "host/points/PointList.h"

#include <string>
#include <vector>

namespace Host {

// "site.txt: the input ended at byte 420, before the end of the file, 2
// fields not imported (--strict)"; `reports` follow `book.files`.
std::vector<std::string> LossRefusals(const FieldBook& book, const std::vector<LineReport>& reports);

// "site.txt: 1 traverse has a gross misclosure, the sightings of 1 point
// from one station disagree (--strict)"; `plans` and `points` (empty
// without --points) follow `book.files`. With points, a traverse whose
// heights misclose beyond the limit counts too.
std::vector<std::string> GrossRefusals(const FieldBook& book, const std::vector<Plan::FilePlan>& plans,
                                       const std::vector<Points::FilePoints>& points);

} // namespace Host
