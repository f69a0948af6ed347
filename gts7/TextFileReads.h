// The read through which CTextFile reads a field book, in one replaceable
// place, so that a test can make a read fail or change the file between
// two reads without preloading a library.
#pragma once

#include <cstddef>

#if defined(_WIN32)

#include <cstdio>

namespace TextFileReads {

// What one read of the stream gave: the bytes, and whether the runtime
// met a read error (the stream's error indicator).
struct Result {
    std::size_t count;
    bool failed;
};

typedef Result (*Function)(char* buffer, std::size_t size, std::FILE* file);

// std::fread of the text-mode stream, unless a test has put another in its
// place; only a test changes it, and only while no file is being read.
extern Function read;

} // namespace TextFileReads

#else

#include <sys/types.h>

namespace TextFileReads {

typedef ssize_t (*Function)(int descriptor, void* buffer, std::size_t size);

// ::read, unless a test has put another in its place; only a test changes
// it, and only while no file is being read.
extern Function read;

} // namespace TextFileReads

#endif
