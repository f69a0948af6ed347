// The two forms of what an import delivered: a listing for people and
// JSON for programs. Both hold the same values: lengths in metres, angles
// in degrees (the listing writes them as degrees, minutes and seconds),
// line numbers counted from 1.
#pragma once

#include "host/FieldBook.h"
#include "host/Session.h"

#include <string>

namespace Host {

struct Report {
    PluginInfo plugin;
    PageSnapshot page;
    FieldBook book;
};

std::string TextListing(const Report& report);
std::string JsonListing(const Report& report);

// "4 stations, 14 targets, 31 observations, no messages"
std::string FileSummary(const FileRecord& file);

// How a message is placed for people: "file.txt:4" or "file.txt" for a
// message about the whole file.
std::string MessagePlace(const std::wstring& path, int line);

} // namespace Host
