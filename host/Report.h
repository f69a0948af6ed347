// What an import delivered, as the two forms show it: a listing for
// people (host/TextListing.h) and JSON for programs (host/JsonListing.h). Both hold the same values: lengths in metres, angles
// in degrees (the listing writes them as degrees, minutes and seconds),
// line numbers counted from 1. Both are written while the import runs,
// a station at a time, so that a long book needs no more memory for
// them than its longest station.
#pragma once

#include "host/FieldBook.h"
#include "host/Session.h"

#include <string>

namespace Host {

// The device type the plug-in read the files as, and where it came from.
struct DeviceInForce {
    enum class Source {
        Default,    // the settings file holds none
        Unreadable, // the settings file's value is no whole number: the default
        File,       // read from the settings file
        Option      // chosen with --device
    };
    bool known = false;  // the plug-in's page has a choice field that shows it
    int value = 0;
    std::wstring shown;  // as the page shows it
    Source source = Source::Default;
    bool saved = true;   // with --device: the settings file was written

    // "Topcon, the plug-in's default: the settings file holds none"
    std::string Describe() const;
    // "default", "settings" or "option"
    const char* SourceName() const;
};

struct Report {
    PluginInfo plugin;
    PageSnapshot page;
    DeviceInForce device;
    int codePage = 0; // chosen with --code-page; 0: the system's
    FieldBook book;
};

// Writes a report as it grows: the head first, then each station as the
// builder finishes it, each file's messages and import report when the
// file is done, and the summary at the end.
class ListingWriter : public BookObserver {
public:
    virtual void Begin(const Report& report) = 0;
    virtual void End(const Report& report) = 0;
};

} // namespace Host
