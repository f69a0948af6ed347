// Cuts a stream of byte chunks into lines and hands each to a decoder;
// shared by the platform versions of the floor's reader.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// Reads `file` to its end in large chunks and calls decode(begin, end) for
// each line, without its LF. A CR right before the LF is dropped here, the
// same as text mode does, so LF files and CR LF files read alike on every
// platform.
template <class Decode>
void SplitLines(std::FILE* file, Decode decode)
{
    std::vector<char> chunk(64 * 1024);
    std::string carried;
    auto emit = [&](const char* begin, const char* end) {
        if (end != begin && end[-1] == '\r')
            --end;
        decode(begin, end);
    };
    for (;;) {
        const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), file);
        if (got == 0)
            break;
        const char* c = chunk.data();
        const char* const end = c + got;
        for (;;) {
            const char* feed = static_cast<const char*>(std::memchr(c, '\n', static_cast<std::size_t>(end - c)));
            if (!feed) {
                carried.append(c, end);
                break;
            }
            if (carried.empty()) {
                emit(c, feed);
            } else {
                carried.append(c, feed);
                emit(carried.data(), carried.data() + carried.size());
                carried.clear();
            }
            c = feed + 1;
        }
    }
    if (!carried.empty())
        emit(carried.data(), carried.data() + carried.size());
}
