// The one place the host opens a field book: by its wide path, in binary,
// with no sharing restriction, so that a book another program holds open
// can be read as the plug-in reads it.
#pragma once

#include <atomic>
#include <string>

namespace Host {

// The whole file at `path` into `bytes`; false when it cannot be opened
// or a read fails.
bool ReadWholeFile(const std::wstring& path, std::string& bytes);

// How many times ReadWholeFile was asked to open a file, for the test
// that holds the host to one open of each book.
extern std::atomic<unsigned> BookFileOpens;

} // namespace Host
