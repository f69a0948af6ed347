// The listing as JSON for other programs (docs/gts7-import.schema.json).
#pragma once

#include "host/FileSections.h"
#include "host/Output.h"
#include "host/Report.h"

#include <memory>
#include <string>

namespace Host {

// With `sections`, each file's stations are handed on to them too, and
// their sections follow the file's stations.
std::unique_ptr<ListingWriter> MakeJsonListing(Output& out, FileSections* sections = 0);

} // namespace Host
