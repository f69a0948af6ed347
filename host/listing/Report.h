// What a run of the host found, as the two forms show it: a listing for
// people (host/listing/TextListing.h) and JSON for programs
// (host/listing/JsonListing.h). Both hold the same values: lengths in
// metres, angles in degrees (the listing writes them as degrees, minutes
// and seconds), line numbers counted from 1.
#pragma once

#include "host/audit/DeliveryAudit.h"
#include "host/book/FieldBook.h"
#include "host/book/PluginFacts.h"

namespace Host {

struct Report {
    PluginInfo plugin;
    PageSnapshot page;
    DeviceInForce device;
    int codePage = 0; // chosen with --code-page; 0: the system's
    FieldBook book;
    DeliveryAudit audit; // its reports follow book.files
};

} // namespace Host
