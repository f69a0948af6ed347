// The one place the host reads a field book itself: with the module's own
// line reader and decoder, so that its lines are the plug-in's lines.
#pragma once

#include <functional>
#include <string>

namespace Host {

// Reads the book at `path` as the import driver does (text mode, the
// thread's ANSI code page, or UTF-8 after a byte-order mark) and hands
// each line's first word, as the module's tokeniser finds the keyword
// (empty for a blank line), to `line`, in order. False when the book
// cannot be opened or a line cannot be decoded.
bool ReadBookWords(const std::wstring& path, const std::function<void(const std::wstring& word)>& line);

} // namespace Host
