// The bytes of a field book as the Windows runtime's text mode delivers
// them, made here from the file's own bytes rather than by the runtime: the
// file is read whole in binary, cut at its first 0x1A, and each CR LF pair
// becomes one LF (a CR without an LF right after it stays). The reference
// reader reads through it, so that a fault of the runtime's text mode, or
// of the way the module reads through it, shows as a difference.
#pragma once

#include <cstddef>
#include <string>

class CReferenceTextFile {
public:
    // False when the file cannot be opened or read: missing, a directory,
    // no access, a path with a NUL inside.
    bool Open(const std::wstring& path);

    // Up to `size` bytes into `buffer`; 0 at the end of the input.
    std::size_t Read(char* buffer, std::size_t size);

private:
    std::string bytes;
    std::size_t position = 0;
};
