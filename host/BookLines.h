// The one place the host reads a field book itself: with the module's own
// line reader and decoder, so that its lines are the plug-in's lines.
#pragma once

#include "gts7/BookText.h"

#include <string>

namespace Host {

// Reads the book at `path` as the import driver does (text mode, the
// thread's ANSI code page, or UTF-8 after a byte-order mark). False when
// the book cannot be opened or a line cannot be decoded.
bool ReadBookLines(const std::wstring& path, CBookText& text);

} // namespace Host
