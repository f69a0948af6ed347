// Where the lines of a field book stand in its bytes, once text mode has
// folded them (gts7/TextModeFilter.h). A book that starts with the UTF-8
// byte-order mark is UTF-8, and the mark is no part of its first line; any
// other is in the thread's ANSI code page, as instruments write them. A
// line ends at a line feed, which belongs to no line; the bytes after the
// last line feed, if there are any, are a last line, so a line feed at the
// very end adds none.
//
// The book reader cuts the lines it decodes with these functions; a host
// that keeps a book's folded bytes finds the same lines with CBookLayout
// and decodes each with DecodeLine (gts7/CodePage.h).
#pragma once

#include "gts7/CodePage.h"

#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

// The UTF-8 byte-order mark.
const char Utf8Mark[] = "\xEF\xBB\xBF";
const std::size_t Utf8MarkLength = 3;

// The encoding of a book whose first bytes are `firstBytes`: at least
// Utf8MarkLength of them, or all the book has.
LineEncoding BookEncoding(std::string_view firstBytes);

// The bytes at the start of a book in `encoding` that belong to no line:
// the byte-order mark of UTF-8, none otherwise.
std::size_t ByteOrderMarkLength(LineEncoding encoding);

// Calls `line(lineBegin, lineEnd)` for each line of [begin, end), which
// starts where a line starts, in order, without its line feed. Answers
// where the bytes after the last line feed begin; with `atEnd` they are the
// end of the book and make its last line (when there are any), and the
// answer is `end`. `Char` is char or const char.
template <class Char, class Line>
Char* CutLines(Char* begin, Char* end, bool atEnd, Line&& line)
{
    while (begin != end) {
        Char* const feed = static_cast<Char*>(std::memchr(begin, '\n', static_cast<std::size_t>(end - begin)));
        if (!feed)
            break;
        line(begin, feed);
        begin = feed + 1;
    }
    if (atEnd && begin != end) {
        line(begin, end);
        begin = end;
    }
    return begin;
}

// Just past the last line feed of [begin, end), or `begin` when there is
// none: the bytes of whole lines end there. Searched from the end, so that
// a reader that holds the start of a long line searches only what it has
// just read.
template <class Char>
Char* WholeLinesEnd(Char* begin, Char* end)
{
    while (end != begin && end[-1] != '\n')
        --end;
    return end;
}

// The lines of a whole book's folded bytes, for a host that keeps the bytes
// and decodes a line when it needs it. Holds no pointer to the bytes: each
// line is a range of offsets into them.
class CBookLayout {
public:
    explicit CBookLayout(std::string_view bytes);

    LineEncoding Encoding() const { return encoding; }

    // Lines of the book, empty lines included.
    std::size_t LineCount() const { return ends.size(); }

    // Line `index`, counted from 0, is the bytes [LineBegin, LineEnd),
    // without its line feed.
    std::size_t LineBegin(std::size_t index) const { return index == 0 ? textBegin : ends[index - 1] + 1; }
    std::size_t LineEnd(std::size_t index) const { return ends[index]; }

    // Line `index` of `bytes`, the bytes the layout was made of.
    std::string_view Line(std::string_view bytes, std::size_t index) const
    {
        return bytes.substr(LineBegin(index), LineEnd(index) - LineBegin(index));
    }

private:
    LineEncoding encoding;
    // Where the first line begins: past the byte-order mark.
    std::size_t textBegin;
    // Where each line ends; the next begins one byte later, past the
    // line feed.
    std::vector<std::size_t> ends;
};
