// Native builds (tests and tools): the same read by a UTF-8 path.
#include "host/audit/BookFile.h"

#include "text/Utf8.h"

#include <cstdio>
#include <sys/stat.h>

namespace Host {

std::atomic<unsigned> BookFileOpens{0};

bool ReadWholeFile(const std::wstring& path, FileBytes& bytes)
{
    bytes.size = 0;
    ++BookFileOpens;
    const std::string name = Text::ToUtf8(path);
    if (name.find('\0') != std::string::npos)
        return false;
    std::FILE* file = std::fopen(name.c_str(), "rb");
    if (!file)
        return false;
    // A folder opens for reading here, but it is no field book.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fclose(file);
        return false;
    }
    std::size_t room = info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 64 * 1024;
    for (;;) {
        bytes.Reserve(bytes.size + room);
        const std::size_t got = std::fread(bytes.data.get() + bytes.size, 1, room, file);
        bytes.size += got;
        if (got < room)
            break;
        room = bytes.size;
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    return !failed;
}

} // namespace Host
