// Native builds: the system call through which CTextFile reads a field
// book, in one replaceable place, so that a test can make a read fail or
// change the file between two reads without preloading a library.
#pragma once

#if !defined(_WIN32)

#include <cstddef>
#include <sys/types.h>

namespace TextFileReads {

typedef ssize_t (*Function)(int descriptor, void* buffer, std::size_t size);

// ::read, unless a test has put another in its place; only a test changes
// it, and only while no file is being read.
extern Function read;

} // namespace TextFileReads

#endif
