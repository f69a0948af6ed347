// A field book opened for reading by its wide path. The open sets no
// sharing restriction, so a file that the instrument's transfer program or
// an editor still holds open can be imported. Bytes arrive as the platform's
// text mode delivers them: CR LF as a single LF, and a byte 0x1A (the old
// DOS end-of-file mark some transfer programs still append) ends the input.
#pragma once

#include "gts7/TextModeFilter.h"

#include <cstddef>
#include <cstdio>
#include <string>

class CTextFile {
public:
    CTextFile();
    ~CTextFile();

    // False when the file cannot be opened: missing, a directory, no access,
    // or locked against reading by another process.
    bool Open(const std::wstring& path);

    // Up to `size` bytes into `buffer`; 0 at the end of the input, and on a
    // read error, which ends the input the same way: every later read
    // answers 0 too.
    std::size_t Read(char* buffer, std::size_t size);

private:
    CTextFile(const CTextFile&) = delete;
    CTextFile& operator=(const CTextFile&) = delete;

#if defined(_WIN32)
    std::FILE* file;
    // A read failed: the input ended there.
    bool failed;
#else
    // The POSIX side reads the descriptor itself and folds what it reads
    // as text mode does.
    std::size_t ReadBytes(char* buffer, std::size_t size);

    int descriptor;
    // The end of the file or a read error came: nothing more is read.
    bool ended;
    // Keeps what text mode carries from one read to the next.
    CTextModeStream textMode;
#endif
};
