// The host's one read of a field book: the file opened once, in binary
// and with no sharing restriction (as the plug-in opens it), and read
// whole. From those bytes come the bytes the plug-in's text-mode read
// delivers, the lines as it numbers them, where an end-of-file mark cut
// the input short, and whether the book is in a wide encoding. The bytes
// are kept with the offsets of the lines; lines are decoded only when
// asked for (host/audit/BookLines.h).
#pragma once

#include "host/audit/BookFile.h"
#include "host/audit/WideEncoding.h"

#include "gts7/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Host {

// The first 0x1A, when bytes follow it: the plug-in's input ends there.
struct InputEnd {
    std::uint64_t offset = 0;     // of the mark, from 0
    std::uint64_t bytesAfter = 0; // not read
    std::uint64_t linesAfter = 0; // lines of the file after those read; a line the mark cuts was read in part
};

class BookCopy {
public:
    BookCopy() = default;
    BookCopy(BookCopy&&) = default;
    BookCopy& operator=(BookCopy&&) = default;

    // Reads the book at `path` (host/audit/BookFile.h); a copy that was
    // not read when it cannot be opened or read.
    static BookCopy Read(const std::wstring& path);
    // The same from the file's bytes.
    static BookCopy OfBytes(std::string bytes);

    // The file was opened and read to its end.
    bool WasRead() const { return read; }
    const std::optional<WideEncoding>& Wide() const { return wide; }
    // None for a wide book: its 0x1A bytes are parts of characters.
    const std::optional<InputEnd>& End() const { return end; }
    // As the plug-in decodes the lines: UTF-8 after a byte-order mark.
    LineEncoding Encoding() const { return encoding; }

    std::size_t LineCount() const { return lineCount; }
    // Line `index`'s bytes, without its line feed. The lines are kept as
    // the bytes alone, with no index beside them, and found by walking
    // from the line asked for last: quick for lines asked for in order,
    // as the host reads them, slower for any other.
    std::string_view Line(std::size_t index) const;

private:
    BookCopy(const BookCopy&) = delete;
    BookCopy& operator=(const BookCopy&) = delete;

    void Take(FileBytes raw);

    bool read = false;
    std::optional<WideEncoding> wide;
    std::optional<InputEnd> end;
    LineEncoding encoding = LineEncoding::ThreadAnsi;
    // The bytes text mode delivers.
    FileBytes bytes;
    std::size_t first = 0; // where the first line begins: after a byte-order mark
    std::size_t lineCount = 0;
    // The line asked for last, and where it begins.
    mutable std::size_t walked = 0;
    mutable std::size_t walkedAt = 0;
};

} // namespace Host
