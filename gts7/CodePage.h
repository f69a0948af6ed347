// Turns the bytes of one field-book line into wide text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

enum class LineEncoding {
    ThreadAnsi, // the ANSI code page of the calling thread, as field books are written
    Utf8        // a file that starts with the UTF-8 byte-order mark
};

// The bytes could not be converted; carries the system's error code.
class CCodePageError : public std::runtime_error {
public:
    explicit CCodePageError(unsigned long code);
    unsigned long Code() const { return code; }

private:
    unsigned long code;
};

// The line's bytes up to its first NUL byte, decoded as the book decoder
// decodes a line (BookDecoderWindows.cpp, BookDecoderPosix.cpp): a host
// that keeps a book's bytes gets the very text the plug-in parses. `bytes`
// is one line without its line feed (gts7/BookLayout.h). Throws
// CCodePageError when the system cannot convert them.
std::wstring DecodeLine(std::string_view bytes, LineEncoding encoding);
