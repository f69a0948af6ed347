/*
 * Loads the whole file at Open into bytes, already in text-mode form, and Read then hands them out
 * in order from position. Before Open has filled bytes, Read returns 0.
 */
#include "tests/reference/ReferenceTextFile.h"

#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>

namespace {

std::FILE* OpenBinary(const std::wstring& path)
{
#if defined(_WIN32)
    return _wfopen(path.c_str(), L"rb");
#else
    return std::fopen(Text::ToUtf8(path).c_str(), "rb");
#endif
}

} // namespace

bool CReferenceTextFile::Open(const std::wstring& path)
{
    // c_str would cut the path short at a NUL and open some other file.
    if (path.find(L'\0') != std::wstring::npos)
        return false;
    std::FILE* const file = OpenBinary(path);
    if (!file)
        return false;
    std::string raw;
    char chunk[4096];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) != 0;)
        raw.append(chunk, got);
    // A directory opens natively, but cannot be read.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed)
        return false;

    const std::string::size_type mark = raw.find('\x1A');
    if (mark != std::string::npos)
        raw.erase(mark);
    // Only the CR of a CR LF pair is dropped: "a\r\r\n" becomes "a\r\n", and a CR as the very last
    // byte stays.
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == '\r' && i + 1 < raw.size() && raw[i + 1] == '\n')
            continue;
        bytes += raw[i];
    }
    return true;
}

std::size_t CReferenceTextFile::Read(char* buffer, std::size_t size)
{
    const std::size_t count = std::min(size, bytes.size() - position);
    bytes.copy(buffer, count, position);
    position += count;
    return count;
}
