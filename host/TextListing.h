// The listing for people, grouped as a surveyor reads a field book, and
// the texts it shares with the console's messages.
#pragma once

#include "host/FileSections.h"
#include "host/Output.h"
#include "host/Report.h"

#include <memory>
#include <string>

namespace Host {

// With `sections`, each file's stations are handed on to them too, and
// their sections follow the file's stations.
std::unique_ptr<ListingWriter> MakeTextListing(Output& out, FileSections* sections = 0);

// "4 stations, 14 targets, 31 observations, no messages, ..."
std::string FileSummary(const FileRecord& file);

// How a message is placed for people: "file.txt:4" or "file.txt" for a
// message about the whole file.
std::string MessagePlace(const std::wstring& path, int line);

// "line 12" or "end of file" for where a value arrived.
std::string LinePlace(int line);

} // namespace Host
