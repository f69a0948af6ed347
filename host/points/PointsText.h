// The listing's "Points" section of one part, for people: a table of the
// points with their coordinates and how each was fixed, then the checks.
// UTF-8, each line ending in a newline, with the listing's indents.
#pragma once

#include "host/plan/Axes.h"
#include "host/points/PointList.h"

#include <string>

namespace Host {
namespace Points {

// The columns north and east name the delivered axes (`north`).
std::string PointsSection(const PartPoints& part, Plan::NorthAxis north);

// "3 checks, largest in plan 0.012 at 102 from S3, largest in height
// -0.004 at 104 from S2", or "no checks".
std::string ChecksLine(const CheckSummary& summary);

} // namespace Points
} // namespace Host
