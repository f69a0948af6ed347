// Native builds: the same decoding as DecodeLine, with its runs and lines
// copied into the book's text.
#include "gts7/BookDecoder.h"

#include <algorithm>
#include <cstring>
#include <string>

// Windows-1252, which stands in for the ANSI code page here, turns every
// byte into one character of its own; UTF-8 goes line by line.
CBookDecoder::CBookDecoder(LineEncoding encoding)
    : encoding(encoding), wholeRuns(encoding == LineEncoding::ThreadAnsi)
{
}

void CBookDecoder::DecodeLines(char* begin, char* end, CBookText& text)
{
    const std::size_t count = static_cast<std::size_t>(end - begin);
    if (wholeRuns && !std::memchr(begin, 0, count)) {
        const std::wstring wide = DecodeLine(std::string(begin, end), encoding);
        if (wide.size() == count) {
            std::copy(wide.begin(), wide.end(), text.Room(count));
            for (const char* line = begin; line != end;) {
                const char* feed = static_cast<const char*>(std::memchr(line, '\n', static_cast<std::size_t>(end - line)));
                text.AddLine(static_cast<std::size_t>(feed - line));
                line = feed + 1;
            }
            return;
        }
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

void CBookDecoder::DecodeOneLine(char* begin, char* end, CBookText& text)
{
    const std::wstring wide = DecodeLine(std::string(begin, end), encoding);
    wchar_t* room = text.Room(wide.size() + 1);
    std::copy(wide.begin(), wide.end(), room);
    room[wide.size()] = L'\0';
    text.AddLine(wide.size());
}
