// Reads a field book into a CBookText: the bytes as the text-mode file
// delivers them (CR LF as LF, a lone CR kept, 0x1A ends the input), cut at
// each line feed, every line decoded as it is read. A last line without a
// line feed is still a line; a line feed at the very end adds none. A file
// that starts with the UTF-8 byte-order mark is UTF-8 without the mark;
// any other is in the thread's ANSI code page, as instruments write them.
//
// The import driver reads every book with it; a host that shows a book's
// lines can use the same function and get the same lines.
#pragma once

#include "gts7/BookText.h"
#include "plugin/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Bytes asked of the file at a time: small enough to be decoded while
// they are still in the processor's cache.
const std::size_t BookChunkBytes = 128 * 1024;

// Appends every line of `file` to `text`. `sizeHint` is the file's length
// in bytes when it is known (0 when not), so that the text takes its
// memory once instead of growing. Throws CCodePageError when a line cannot
// be converted, and std::bad_alloc.
void ReadBook(CTextFile& file, CBookText& text, std::uint64_t sizeHint = 0,
              std::size_t chunkBytes = BookChunkBytes);

// Opens the book as the import does (by its wide path, text mode, no
// sharing restriction) and reads it. False when it cannot be opened.
bool ReadBookFile(const std::wstring& path, CBookText& text);
