#include "gts7/BookDecoder.h"

#include <cstring>

void CBookDecoder::DecodeLines(char* begin, char* end, CBookText& text)
{
    if (wholeRuns && !std::memchr(begin, 0, static_cast<std::size_t>(end - begin)) && DecodeRun(begin, end, text)) {
        // One character per byte: the lines stand at the same places.
        for (const char* line = begin; line != end;) {
            const char* feed = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
            text.AddLine(static_cast<std::size_t>(feed - line));
            line = feed + 1;
        }
        return;
    }
    for (char* line = begin; line != end;) {
        char* feed = static_cast<char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
        DecodeOneLine(line, feed, text);
        line = feed + 1;
    }
}

void CBookDecoder::DecodeLastLine(char* begin, char* end, CBookText& text)
{
    DecodeOneLine(begin, end, text);
}
