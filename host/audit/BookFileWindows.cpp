#include "host/audit/BookFile.h"

#include <share.h>
#include <stdio.h>

namespace Host {

std::atomic<unsigned> BookFileOpens{0};

bool ReadWholeFile(const std::wstring& path, std::string& bytes)
{
    bytes.clear();
    ++BookFileOpens;
    // A path with a NUL inside names no file: the system would read it
    // only up to the NUL and open another one.
    if (path.find(L'\0') != std::wstring::npos)
        return false;
    FILE* file = _wfsopen(path.c_str(), L"rb", _SH_DENYNO);
    if (!file)
        return false;
    // The size is only a hint: a book another program writes may grow.
    if (_fseeki64(file, 0, SEEK_END) == 0) {
        const long long length = _ftelli64(file);
        if (length > 0)
            bytes.reserve(static_cast<std::size_t>(length) + 1);
        _fseeki64(file, 0, SEEK_SET);
    }
    char chunk[64 * 1024];
    std::size_t got = 0;
    while ((got = fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.append(chunk, got);
    const bool failed = ferror(file) != 0;
    fclose(file);
    return !failed;
}

} // namespace Host
