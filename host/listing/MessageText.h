// How the host words a message of the plug-in and the place it is about,
// in the listing and on standard error alike.
#pragma once

#include "host/book/FieldBook.h"

#include <string>

namespace Host {

// "[101] Не удается открыть файл (cannot open the file)"
std::string DescribeMessage(const Message& message);

// How a message is placed for people: "file.txt:4" or "file.txt" for a
// message about the whole file.
std::string MessagePlace(const std::wstring& path, int line);

// "line 12" or "end of file" for where a value arrived.
std::string LinePlace(int line);

} // namespace Host
