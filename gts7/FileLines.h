// The lines of one field book as the import driver holds them: read once,
// as wide text, and read by both passes.
#pragma once

#include "gts7/TextFile.h"

#include <deque>
#include <string>

// A deque, not a vector: a big book grows it by blocks, never by copying
// every line read so far into an array twice the size, so the import needs
// neither that copy nor the room for both arrays at once.
typedef std::deque<std::wstring> FileLines;

// Appends every line of `file`, decoded to wide text. A file written by a
// Windows editor in UTF-8 starts with the byte-order mark; its lines are
// UTF-8 then, and the mark itself is no part of the first record. Other
// files are in the thread's ANSI code page, as instruments write them.
void ReadFileLines(CTextFile& file, FileLines& lines);
