// Native builds (tests and tools): the same bytes a Windows text-mode read
// delivers, so a field book gives the same lines on both.
#include "gts7/TextFile.h"
#include "gts7/TextFileReads.h"

#include "text/Utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The old DOS end-of-file mark.
const char Substitute = 0x1A;

const int NoByte = -1;

} // namespace

TextFileReads::Function TextFileReads::read = &::read;

CTextFile::CTextFile() : descriptor(-1), heldByte(NoByte), ended(false) {}

CTextFile::~CTextFile()
{
    if (descriptor >= 0)
        ::close(descriptor);
}

bool CTextFile::Open(const std::wstring& path)
{
    // Paths reach us as wide text; the file system takes UTF-8 bytes.
    const std::string name = Text::ToUtf8(path);
    // A path with a NUL inside names no file.
    if (name.find('\0') != std::string::npos)
        return false;
    const int opened = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (opened < 0)
        return false;
    // A folder opens for reading here, but it is no field book, and the
    // Windows runtime refuses it.
    struct stat info;
    if (::fstat(opened, &info) != 0 || S_ISDIR(info.st_mode)) {
        ::close(opened);
        return false;
    }
    descriptor = opened;
    return true;
}

// The file's own bytes. Its end and a read error both end the input for
// good, as the Windows runtime ends it: what the file gains afterwards is
// not read, nor is a read retried that failed.
std::size_t CTextFile::ReadBytes(char* buffer, std::size_t size)
{
    while (!ended && size != 0) {
        const ssize_t got = TextFileReads::read(descriptor, buffer, size);
        if (got > 0)
            return static_cast<std::size_t>(got);
        if (got < 0 && errno == EINTR)
            continue;
        ended = true;
    }
    return 0;
}

std::size_t CTextFile::Read(char* buffer, std::size_t size)
{
    if (descriptor < 0)
        return 0;
    // Whole blocks are read and folded in place, instead of a byte at a
    // time: the same bytes, at a fraction of the cost. Folding only ever
    // shortens a block, so it is read where its bytes end up.
    std::size_t count = 0;
    while (count < size) {
        char* const block = buffer + count;
        std::size_t got = 0;
        if (heldByte != NoByte) {
            block[got++] = static_cast<char>(heldByte);
            heldByte = NoByte;
        }
        got += ReadBytes(block + got, size - count - got);
        if (got == 0)
            break;
        const char* in = block;
        const char* const end = block + got;
        char* out = block;
        while (in != end) {
            const char c = *in++;
            if (c == Substitute) {
                // What comes after it is never read; every later read
                // ends here too.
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
                    char next = 0;
                    if (ReadBytes(&next, 1) == 1) {
                        if (next == '\n') {
                            *out++ = '\n';
                            continue;
                        }
                        heldByte = static_cast<unsigned char>(next);
                    }
                }
            }
            *out++ = c;
        }
        count = static_cast<std::size_t>(out - buffer);
    }
    return count;
}
