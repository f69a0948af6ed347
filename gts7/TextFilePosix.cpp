// Native builds (tests and tools): the same bytes a Windows text-mode read
// delivers, so a field book gives the same lines on both.
#include "gts7/TextFile.h"
#include "gts7/TextFileReads.h"

#include "text/Utf8.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TextFileReads::Function TextFileReads::read = &::read;

CTextFile::CTextFile() : descriptor(-1), ended(false) {}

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
    // time: the same bytes, at a fraction of the cost.
    return textMode.Read(buffer, size, [this](char* raw, std::size_t count) { return ReadBytes(raw, count); });
}
