// Native builds (tests and tools): there is no thread ANSI code page, so the
// bytes of a field book are read as Windows-1252, the code page of a Western
// Windows installation. Like the Windows conversion without its strict flag,
// decoding never fails: bytes that make no character become U+FFFD.
#include "gts7/BookDecoder.h"

#include "text/Utf8.h"

#include <algorithm>
#include <string>

namespace {

// 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined map to
// the C1 controls of the same number, as Windows maps them. The other
// bytes are Latin-1.
const char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void DecodeWindows1252(const char* begin, const char* end, wchar_t* wide)
{
    for (const char* byte = begin; byte != end; ++byte) {
        const unsigned char b = static_cast<unsigned char>(*byte);
        *wide++ = static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? Windows1252High[b - 0x80] : b);
    }
}

} // namespace

// Windows-1252, which stands in for the ANSI code page here, turns every
// byte into one character of its own; UTF-8 goes line by line.
CBookDecoder::CBookDecoder(LineEncoding encoding)
    : encoding(encoding), wholeRuns(encoding == LineEncoding::ThreadAnsi)
{
}

bool CBookDecoder::DecodeRun(const char* begin, const char* end, CBookText& text)
{
    DecodeWindows1252(begin, end, text.Room(static_cast<std::size_t>(end - begin)));
    return true;
}

namespace {

// A line's bytes up to the first NUL, as the Windows conversion of a
// NUL-terminated text ends there, into `room(n)`, which gives space for n
// characters and their separator; the answer counts those written.
template <class Room>
std::size_t DecodeLineInto(LineEncoding encoding, const char* bytes, std::size_t size, Room room)
{
    const std::size_t length = static_cast<std::size_t>(std::find(bytes, bytes + size, '\0') - bytes);
    if (encoding == LineEncoding::ThreadAnsi) {
        DecodeWindows1252(bytes, bytes + length, room(length));
        return length;
    }
    const std::wstring wide = Text::FromUtf8(bytes, length);
    std::copy(wide.begin(), wide.end(), room(wide.size()));
    return wide.size();
}

} // namespace

void CBookDecoder::DecodeOneLine(char* begin, char* end, CBookText& text)
{
    wchar_t* room = 0;
    const std::size_t length = DecodeLineInto(encoding, begin, static_cast<std::size_t>(end - begin),
                                              [&](std::size_t units) { return room = text.Room(units + 1); });
    // A NUL behind the line as its separator, as under Windows.
    room[length] = L'\0';
    text.AddLine(length);
}

std::wstring DecodeLine(std::string_view bytes, LineEncoding encoding)
{
    std::wstring wide;
    wide.resize(DecodeLineInto(encoding, bytes.data(), bytes.size(), [&wide](std::size_t units) {
        wide.resize(units);
        return &wide[0];
    }));
    return wide;
}
