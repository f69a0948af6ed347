#include "gts7/BookDecoder.h"

#include <windows.h>

#include <climits>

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
// byte and the NUL, asking for more only if the system wants it.
void CBookDecoder::DecodeOneLine(char* begin, char* end, CBookText& text)
{
    *end = '\0';
    const unsigned codePage = CodePage(encoding);
    const std::size_t wanted = static_cast<std::size_t>(end - begin) + 1;
    wchar_t* wide = text.Room(wanted);
    int written = MultiByteToWideChar(codePage, 0, begin, -1, wide, static_cast<int>(wanted));
    if (written == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        const int needed = MultiByteToWideChar(codePage, 0, begin, -1, 0, 0);
        if (needed == 0)
            throw CCodePageError(GetLastError());
        wide = text.Room(static_cast<std::size_t>(needed));
        written = MultiByteToWideChar(codePage, 0, begin, -1, wide, needed);
    }
    if (written == 0)
        throw CCodePageError(GetLastError());
    // The terminating NUL stays behind the line as its separator.
    text.AddLine(static_cast<std::size_t>(written - 1));
}
