// The one place the host opens a field book: by its wide path, in binary,
// with no sharing restriction, so that a book another program holds open
// can be read as the plug-in reads it.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <string>

namespace Host {

// A file's bytes, read where they stay: the memory is not cleared first.
struct FileBytes {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    // Room for `capacity` bytes in all, keeping those there are.
    void Reserve(std::size_t capacity);
    std::size_t Capacity() const { return capacity; }

private:
    std::size_t capacity = 0;
};

// The whole file at `path` into `bytes`; false when it cannot be opened
// or a read fails.
bool ReadWholeFile(const std::wstring& path, FileBytes& bytes);

// How many times ReadWholeFile was asked to open a file, for the test
// that holds the host to one open of each book.
extern std::atomic<unsigned> BookFileOpens;

} // namespace Host
