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
    return file != 0;
}

std::size_t CTextFile::Read(char* buffer, std::size_t size)
{
    return file ? std::fread(buffer, 1, size, file) : 0;
}
