// The listing for people, grouped as a surveyor reads a field book: file,
// station, its backsight and targets, each target's sightings with their
// lines; each part's traverse check when plans are shown and its points
// when points are; then what the file's import left out.
#pragma once

#include "host/listing/ListingWriter.h"
#include "host/plan/Axes.h"
#include "host/text/Output.h"

#include <memory>
#include <string>

namespace Host {

// Traverse checks, where plans are shown, give their misclosures in the
// axes `north` names.
std::unique_ptr<ListingWriter> MakeTextListing(Output& out, Plan::NorthAxis north = Plan::NorthAxis::X);

// "4 stations, 14 targets, 31 observations, no messages, ..."
std::string FileSummary(const FileRecord& file, const LineReport& report);

} // namespace Host
