/*
 * Recognises a book stored in UTF-16 or UTF-32, first by its byte-order mark and otherwise by
 * where zero bytes fall in its opening bytes. The four-byte marks are tried before the two-byte
 * ones, so a UTF-32 LE mark is not taken for UTF-16 LE.
 */
#include "host/audit/WideEncoding.h"

#include <algorithm>
#include <cstring>

namespace Host {

namespace {

const std::size_t ProbedBytes = 64;

bool StartsWith(const unsigned char* bytes, std::size_t size, const char* mark, std::size_t length)
{
    return size >= length && std::memcmp(bytes, mark, length) == 0;
}

} // namespace

std::optional<WideEncoding> DetectWideEncoding(const unsigned char* bytes, std::size_t size)
{
    if (StartsWith(bytes, size, "\xFF\xFE\0\0", 4))
        return WideEncoding{"UTF-32 LE", true};
    if (StartsWith(bytes, size, "\0\0\xFE\xFF", 4))
        return WideEncoding{"UTF-32 BE", true};
    if (StartsWith(bytes, size, "\xFF\xFE", 2))
        return WideEncoding{"UTF-16 LE", true};
    if (StartsWith(bytes, size, "\xFE\xFF", 2))
        return WideEncoding{"UTF-16 BE", true};
    // Rounded down to an even count so that each pair i, i+1 lies inside the buffer: 65 bytes
    // probe 64, 7 bytes probe 6, and 1 byte probes none.
    const std::size_t probed = std::min(size, ProbedBytes) & ~std::size_t(1);
    if (probed < 2)
        return std::nullopt;
    bool evenZero = true;
    bool oddZero = true;
    for (std::size_t i = 0; i < probed; i += 2) {
        evenZero = evenZero && bytes[i] == 0;
        oddZero = oddZero && bytes[i + 1] == 0;
    }
    // Zero bytes everywhere are no text at all.
    if (oddZero && !evenZero)
        return WideEncoding{"UTF-16 LE", false};
    if (evenZero && !oddZero)
        return WideEncoding{"UTF-16 BE", false};
    return std::nullopt;
}

} // namespace Host
