#include "gts7/TextFile.h"
#include "gts7/TextFileReads.h"

#include <share.h>
#include <stdio.h>

namespace {

TextFileReads::Result ReadStream(char* buffer, std::size_t size, std::FILE* file)
{
    const std::size_t count = std::fread(buffer, 1, size, file);
    return TextFileReads::Result{count, count < size && std::ferror(file) != 0};
}

} // namespace

TextFileReads::Function TextFileReads::read = &ReadStream;

CTextFile::CTextFile() : file(0), failed(false) {}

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
    if (!file || failed)
        return 0;
    // A read error ends the input as the end of the file does: the bytes
    // read before it count, and nothing is read after it, though the next
    // read might well succeed and bring the bytes behind the failed ones.
    const TextFileReads::Result got = TextFileReads::read(buffer, size, file);
    failed = got.failed;
    return got.count;
}
