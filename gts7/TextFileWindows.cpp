#include "gts7/TextFile.h"

#include <share.h>
#include <stdio.h>

CTextFile::CTextFile() : file(0) {}

CTextFile::~CTextFile()
{
    if (file)
        std::fclose(file);
}

bool CTextFile::Open(const std::wstring& path)
{
    // A path with a NUL inside names no file: the system would read it
    // only up to the NUL and open another one.
    if (path.find(L'\0') != std::wstring::npos)
        return false;
    // "t": the C runtime's text mode folds CR LF into LF and stops at 0x1A.
    file = _wfsopen(path.c_str(), L"rt", _SH_DENYNO);
    if (!file)
        return false;
    // Unbuffered, so that every fread is a read of the file itself. A
    // buffered stream completes a read that folding left short through its
    // 4 KiB buffer, which reads on beyond the request; a 0x1A in that part
    // ends nothing, the runtime forgets it (Wine's msvcrt does), and the
    // next read goes on past the mark.
    std::setvbuf(file, 0, _IONBF, 0);
    return true;
}

std::size_t CTextFile::Read(char* buffer, std::size_t size)
{
    return file ? std::fread(buffer, 1, size, file) : 0;
}
