// Reads a field book into a CBookText: the bytes as the text-mode file
// delivers them (CR LF as LF, a lone CR kept, 0x1A ends the input), cut
// into lines as gts7/BookLayout.h says (at each line feed; a last line
// without one is still a line, a line feed at the very end adds none; the
// UTF-8 byte-order mark makes the file UTF-8 and is no part of it, any
// other file is in the thread's ANSI code page), every line decoded as it
// is read.
//
// The import driver reads every book with it; a host that shows a book's
// lines can use the same function and get the same lines.
#pragma once

#include "gts7/BookText.h"
#include "gts7/TextFile.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Bytes asked of the file at a time: few calls into the runtime for a
// long book. The file is read unbuffered (see TextFileWindows.cpp), so
// text mode gives the same bytes, and stops at the same 0x1A, whatever
// the size of the reads.
const std::size_t BookChunkBytes = 64 * 1024;

// Where the bytes come from: up to `size` bytes into `buffer`, 0 at the
// end of the input (and from then on).
typedef std::function<std::size_t(char* buffer, std::size_t size)> BookBytes;

// Appends every line that `read` delivers to `text`, asking for
// `chunkBytes` at a time (less only while the byte-order mark is still
// incomplete). `sizeHint` is the input's length in bytes when it is known
// (0 when not), so that the text takes its memory once instead of
// growing; only for up to 256 MiB of text, since a 0x1A may end a huge
// input early. Throws CCodePageError when a line cannot be converted, and
// std::bad_alloc.
void ReadBook(const BookBytes& read, CBookText& text, std::uint64_t sizeHint,
              std::size_t chunkBytes = BookChunkBytes);

// The same from a file opened in text mode.
void ReadBook(CTextFile& file, CBookText& text, std::uint64_t sizeHint);

// Opens the book as the import does (by its wide path, text mode, no
// sharing restriction) and reads it. False when it cannot be opened.
bool ReadBookFile(const std::wstring& path, CBookText& text);
