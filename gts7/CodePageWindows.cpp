#include "gts7/CodePage.h"

#include <windows.h>

#include <vector>

CCodePageError::CCodePageError(unsigned long code)
    : std::runtime_error("code page conversion failed with error " + std::to_string(code)), code(code)
{
}

namespace {

// Lines of a field book are short: most fit this buffer on the stack, and
// only longer ones take heap memory.
const int StackBufferLength = 128;

// Converts a NUL-terminated byte string; the answer counts the wide NUL.
int Convert(UINT codePage, const char* bytes, wchar_t* buffer, int length)
{
    return MultiByteToWideChar(codePage, 0, bytes, -1, buffer, length);
}

} // namespace

std::wstring DecodeLine(const std::string& bytes, LineEncoding encoding)
{
    const UINT codePage = encoding == LineEncoding::Utf8 ? CP_UTF8 : CP_THREAD_ACP;
    // Handing over the NUL-terminated text cuts the line at its first NUL.
    const char* text = bytes.c_str();

    // One wide character per byte, plus the terminating NUL, is enough for
    // every single- and double-byte code page and for UTF-8.
    const std::size_t wanted = bytes.size() + 1;
    wchar_t stackBuffer[StackBufferLength];
    std::vector<wchar_t> heapBuffer;
    wchar_t* buffer = stackBuffer;
    int length = StackBufferLength;
    if (wanted > static_cast<std::size_t>(StackBufferLength)) {
        heapBuffer.resize(wanted);
        buffer = heapBuffer.data();
        length = static_cast<int>(wanted);
    }

    int written = Convert(codePage, text, buffer, length);
    if (written == 0 && GetLastError() == ERROR_INSUFFICIENT_BUFFER) {
        const int needed = Convert(codePage, text, 0, 0);
        if (needed == 0)
            throw CCodePageError(GetLastError());
        heapBuffer.resize(static_cast<std::size_t>(needed));
        buffer = heapBuffer.data();
        written = Convert(codePage, text, buffer, needed);
    }
    if (written == 0)
        throw CCodePageError(GetLastError());
    return std::wstring(buffer, static_cast<std::size_t>(written - 1));
}
