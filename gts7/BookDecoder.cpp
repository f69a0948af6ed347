/*
 * Decodes a field book's lines into a CBookText: whole runs in one conversion when the decoder
 * allows it, each line on its own otherwise, and the bytes after the last line feed as a final
 * line.
 */
#include "gts7/BookDecoder.h"

#include "gts7/BookLayout.h"

#include <cstring>

void CBookDecoder::DecodeLines(char* begin, char* end, CBookText& text)
{
    // A NUL would end its line early, so such runs, and runs DecodeRun refuses, go line by line.
    if (wholeRuns && !std::memchr(begin, 0, static_cast<std::size_t>(end - begin)) && DecodeRun(begin, end, text)) {
        // One character per byte: the lines stand at the same places.
        CutLines(begin, end, false,
                 [&text](char* line, char* feed) { text.AddLine(static_cast<std::size_t>(feed - line)); });
        return;
    }
    CutLines(begin, end, false, [this, &text](char* line, char* feed) { DecodeOneLine(line, feed, text); });
}

void CBookDecoder::DecodeLastLine(char* begin, char* end, CBookText& text)
{
    CutLines(begin, end, true, [this, &text](char* line, char* lineEnd) { DecodeOneLine(line, lineEnd, text); });
}
