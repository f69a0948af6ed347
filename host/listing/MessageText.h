// How the host words a message of the plug-in and the place it is about,
// and its own hint at the code page, in the listing and on standard error
// alike.
#pragma once

#include "host/book/FieldBook.h"

#include <string>

namespace Host {

// "[101] Не удается открыть файл (cannot open the file)"
std::string DescribeMessage(const Message& message);

// "point names and codes such as "ÏÑ1" look like Cyrillic text read in
// code page 1252: try --code-page 1251"
std::string DescribeCodePageHint(const CodePageHint& hint);

// How a message is placed for people: "file.txt:4" or "file.txt" for a
// message about the whole file.
std::string MessagePlace(const std::wstring& path, int line);

// "line 12" or "end of file" for where a value arrived.
std::string LinePlace(int line);

} // namespace Host
