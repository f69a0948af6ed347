// What the bytes of a field book say that its lines cannot: a wide
// encoding the plug-in does not read, and an end-of-file mark (0x1A)
// before the end of the file, where the plug-in's input ends.
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>

namespace Host {

// A book in UTF-16 or UTF-32: the plug-in reads each byte as a character
// of the ANSI code page (or UTF-8), so none of its lines is read as
// written.
struct WideEncoding {
    std::string name;           // "UTF-16 LE", "UTF-16 BE", "UTF-32 LE", "UTF-32 BE"
    bool byteOrderMark = false; // false: told by the zero bytes of the first 64
};

// The first 0x1A, when bytes follow it: the plug-in's input ends there.
struct InputEnd {
    std::uint64_t offset = 0;     // of the mark, from 0
    std::uint64_t bytesAfter = 0; // not read
    std::uint64_t linesAfter = 0; // lines of the file after those read; a line the mark cuts was read in part
};

struct ByteScan {
    std::optional<WideEncoding> encoding;
    std::optional<InputEnd> end; // none for a wide book: its 0x1A bytes are parts of characters
};

// UTF-32 by its byte-order mark first (FF FE 00 00 begins like UTF-16
// LE's), then UTF-16 by its mark, or by zero bytes at every odd (LE) or
// every even (BE) position of the first 64 bytes. Nothing else.
std::optional<WideEncoding> DetectWideEncoding(const unsigned char* bytes, std::size_t size);

// Reads `in` to its end.
ByteScan ScanBytes(std::istream& in);

// The book at `path`, read as bytes; nothing found when it cannot be read.
ByteScan ScanBookBytes(const std::wstring& path);

} // namespace Host
