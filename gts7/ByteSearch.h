// The next byte of one value in a run of bytes, sixteen bytes at a time.
// The runtime's memchr under Wine looks at one byte at a time, and a book
// is searched for every line feed and CR of it.
#pragma once

#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The first `value` in [begin, end), or null.
inline const char* FindByte(const char* begin, const char* end, char value)
{
#if defined(__SSE2__)
    const __m128i wanted = _mm_set1_epi8(value);
    while (end - begin >= 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(begin));
        const int found = _mm_movemask_epi8(_mm_cmpeq_epi8(block, wanted));
        if (found != 0)
            return begin + __builtin_ctz(static_cast<unsigned>(found));
        begin += 16;
    }
#endif
    for (; begin != end; ++begin)
        if (*begin == value)
            return begin;
    return nullptr;
}

inline char* FindByte(char* begin, char* end, char value)
{
    return const_cast<char*>(FindByte(static_cast<const char*>(begin), static_cast<const char*>(end), value));
}
