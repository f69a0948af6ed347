#include "gts7/BookDecoder.h"

#include <windows.h>

#include <climits>
#include <string>

namespace {

unsigned CodePage(LineEncoding encoding)
{
    return encoding == LineEncoding::Utf8 ? CP_UTF8 : CP_THREAD_ACP;
}

} // namespace

// A single-byte code page turns every byte into one character of its own,
// whatever stands around it, so a run of lines converts to those lines and
// their line feeds at the same positions. In a double-byte code page a
// lead byte at the end of a line can take the line feed with it (Wine's
// conversion of 932 does), and in UTF-8 only each line on its own is what
// the module has always converted; those go line by line.
CBookDecoder::CBookDecoder(LineEncoding encoding) : encoding(encoding), wholeRuns(false)
{
    CPINFO info;
    wholeRuns = encoding == LineEncoding::ThreadAnsi && GetCPInfo(CP_THREAD_ACP, &info) && info.MaxCharSize == 1;
}

bool CBookDecoder::DecodeRun(const char* begin, const char* end, CBookText& text)
{
    const std::size_t count = static_cast<std::size_t>(end - begin);
    if (count > static_cast<std::size_t>(INT_MAX))
        return false;
    const int length = static_cast<int>(count);
    return MultiByteToWideChar(CP_THREAD_ACP, 0, begin, length, text.Room(count), length) == length;
}

// The conversion the module has always made of a line: the bytes up to the
// first NUL, handed over NUL-terminated, into room for one character per
// byte and the NUL, asking for more only if the system wants it. `room(n)`
// gives space for n characters; the answer counts those written before
// the NUL.
template <class Room>
std::size_t DecodeLineInto(LineEncoding encoding, const char* bytes, std::size_t size, Room room)
{
    const unsigned codePage = CodePage(encoding);
    const std::size_t wanted = size + 1;
    wchar_t* wide = room(wanted);
    int written = MultiByteToWideChar(codePage, 0, bytes, -1, wide, static_cast<int>(wanted));
    if (written == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        const int needed = MultiByteToWideChar(codePage, 0, bytes, -1, 0, 0);
        if (needed == 0)
            throw CCodePageError(GetLastError());
        wide = room(static_cast<std::size_t>(needed));
        written = MultiByteToWideChar(codePage, 0, bytes, -1, wide, needed);
    }
    if (written == 0)
        throw CCodePageError(GetLastError());
    return static_cast<std::size_t>(written - 1);
}

void CBookDecoder::DecodeOneLine(char* begin, char* end, CBookText& text)
{
    *end = '\0';
    // The terminating NUL stays behind the line as its separator.
    text.AddLine(DecodeLineInto(encoding, begin, static_cast<std::size_t>(end - begin),
                                [&text](std::size_t units) { return text.Room(units); }));
}

std::wstring DecodeLine(std::string_view bytes, LineEncoding encoding)
{
    // The conversion is handed the line NUL-terminated, as the decoder
    // hands it: a line with a NUL inside already ends there, any other
    // gets one behind it in a copy.
    std::string copy;
    const char* terminated = bytes.data();
    if (bytes.find('\0') == std::string_view::npos) {
        copy.assign(bytes);
        terminated = copy.c_str();
    }
    std::wstring wide;
    wide.resize(DecodeLineInto(encoding, terminated, bytes.size(), [&wide](std::size_t units) {
        wide.resize(units);
        return &wide[0];
    }));
    return wide;
}
