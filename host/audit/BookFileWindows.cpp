#include "host/audit/BookFile.h"

#include <share.h>
#include <stdio.h>

namespace Host {

std::atomic<unsigned> BookFileOpens{0};

bool ReadWholeFile(const std::wstring& path, FileBytes& bytes)
{
    bytes.size = 0;
    ++BookFileOpens;
    // A path with a NUL inside names no file: the system would read it
    // only up to the NUL and open another one.
    if (path.find(L'\0') != std::wstring::npos)
        return false;
    FILE* file = _wfsopen(path.c_str(), L"rb", _SH_DENYNO);
    if (!file)
        return false;
    // Read where the bytes stay, as far as the size says; the size is only
    // a hint, as a book another program writes may grow, so the reading
    // goes on until the end.
    std::size_t room = 64 * 1024;
    if (_fseeki64(file, 0, SEEK_END) == 0) {
        const long long length = _ftelli64(file);
        if (length > 0)
            room = static_cast<std::size_t>(length) + 1;
        _fseeki64(file, 0, SEEK_SET);
    }
    for (;;) {
        bytes.Reserve(bytes.size + room);
        const std::size_t got = fread(bytes.data.get() + bytes.size, 1, room, file);
        bytes.size += got;
        if (got < room)
            break;
        room = bytes.size;
    }
    const bool failed = ferror(file) != 0;
    fclose(file);
    return !failed;
}

} // namespace Host
