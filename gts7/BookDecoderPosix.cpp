// Native builds: the same decoding as DecodeLine, with its runs and lines
// copied into the book's text.
#include "gts7/BookDecoder.h"

#include <algorithm>
#include <string>

// Windows-1252, which stands in for the ANSI code page here, turns every
// byte into one character of its own; UTF-8 goes line by line.
CBookDecoder::CBookDecoder(LineEncoding encoding)
    : encoding(encoding), wholeRuns(encoding == LineEncoding::ThreadAnsi)
{
}

bool CBookDecoder::DecodeRun(const char* begin, const char* end, CBookText& text)
{
    const std::wstring wide = DecodeLine(std::string(begin, end), encoding);
    if (wide.size() != static_cast<std::size_t>(end - begin))
        return false;
    std::copy(wide.begin(), wide.end(), text.Room(wide.size()));
    return true;
}

void CBookDecoder::DecodeOneLine(char* begin, char* end, CBookText& text)
{
    const std::wstring wide = DecodeLine(std::string(begin, end), encoding);
    wchar_t* room = text.Room(wide.size() + 1);
    std::copy(wide.begin(), wide.end(), room);
    room[wide.size()] = L'\0';
    text.AddLine(wide.size());
}
