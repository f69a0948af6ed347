// Native builds (tests and tools): the same bytes a Windows text-mode read
// delivers, so a field book gives the same lines on both.
#include "gts7/TextFile.h"

#include "text/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The old DOS end-of-file mark.
const int Substitute = 0x1A;

} // namespace

CTextFile::~CTextFile()
{
    if (file)
        std::fclose(file);
}

bool CTextFile::Open(const std::wstring& path)
{
    // Paths reach us as wide text; the file system takes UTF-8 bytes.
    const std::string name = Text::ToUtf8(path);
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
