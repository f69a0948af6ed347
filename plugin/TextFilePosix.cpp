// Native builds (tests and tools): the same bytes a Windows text-mode read
// delivers, so a field book gives the same lines on both.
#include "TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The old DOS end-of-file mark.
const int Substitute = 0x1A;

// Paths reach us as wide text; the file system takes UTF-8 bytes.
std::string Utf8Path(const std::wstring& path)
{
    std::string bytes;
    for (wchar_t unit : path) {
        unsigned long c = static_cast<unsigned long>(unit);
        if (sizeof(wchar_t) == 4 && c > 0x10FFFF)
            c = 0xFFFD;
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else if (c < 0x800) {
            bytes += static_cast<char>(0xC0 | (c >> 6));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += static_cast<char>(0xE0 | (c >> 12));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            bytes += static_cast<char>(0xF0 | (c >> 18));
            bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

} // namespace

CTextFile::~CTextFile()
{
    if (file)
        std::fclose(file);
}

bool CTextFile::Open(const std::wstring& path)
{
    const std::string name = Utf8Path(path);
    // A path with a NUL inside names no file.
    if (name.find('\0') != std::string::npos)
        return false;
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    // A folder opens for reading here, but it is no field book, and the
    // Windows runtime refuses it.
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(descriptor);
        return false;
    }
    file = ::fdopen(descriptor, "r");
    if (!file) {
        ::close(descriptor);
        return false;
    }
    return true;
}

std::size_t CTextFile::Read(char* buffer, std::size_t size)
{
    if (!file)
        return 0;
    // Whole blocks are read and folded in place, instead of a byte at a
    // time: the same bytes, at a fraction of the cost.
    std::size_t count = 0;
    while (count < size) {
        const std::size_t got = fread_unlocked(buffer + count, 1, size - count, file);
        if (got == 0)
            break;
        const char* in = buffer + count;
        const char* const end = in + got;
        char* out = buffer + count;
        bool ended = false;
        while (in != end) {
            const char c = *in++;
            if (c == Substitute) {
                // Put it back, so that every later read ends here too;
                // what came after it is never read.
                ungetc(Substitute, file);
                ended = true;
                break;
            }
            if (c == '\r') {
                // CR LF is one line feed; a CR on its own stays. The LF
                // may be the first byte of the next block.
                if (in != end) {
                    if (*in == '\n') {
                        ++in;
                        *out++ = '\n';
                        continue;
                    }
                } else {
                    const int next = getc_unlocked(file);
                    if (next == '\n') {
                        *out++ = '\n';
                        continue;
                    }
                    if (next != EOF)
                        ungetc(next, file);
                }
            }
            *out++ = c;
        }
        count = static_cast<std::size_t>(out - buffer);
        if (ended)
            break;
    }
    return count;
}
