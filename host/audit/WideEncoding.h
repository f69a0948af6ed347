// A book in UTF-16 or UTF-32: the plug-in reads each byte as a character
// of the ANSI code page (or UTF-8), so none of its lines is read as
// written. Only the bytes can tell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace Host {

struct WideEncoding {
    std::string name;           // "UTF-16 LE", "UTF-16 BE", "UTF-32 LE", "UTF-32 BE"
    bool byteOrderMark = false; // false: told by the zero bytes of the first 64
};

// UTF-32 by its byte-order mark first (FF FE 00 00 begins like UTF-16
// LE's), then UTF-16 by its mark, or by zero bytes at every odd (LE) or
// every even (BE) position of the first 64 bytes. Nothing else.
std::optional<WideEncoding> DetectWideEncoding(const unsigned char* bytes, std::size_t size);

} // namespace Host
