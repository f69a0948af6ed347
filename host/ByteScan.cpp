/*
 * Scans a field book's raw bytes the way the book reader will see them. ScanBytes reads the stream
 * in 64 KiB chunks, probes the first chunk for a wide encoding and stops at once if it finds one,
 * then counts line feeds in the whole file and up to the first 0x1A. When bytes follow that mark,
 * it reports where the mark stands and how many bytes and lines the reader will never deliver.
 */
#include "host/ByteScan.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace Host {

namespace {

const std::size_t ProbedBytes = 64;
const std::size_t ChunkBytes = 64 * 1024;

bool StartsWith(const unsigned char* bytes, std::size_t size, const char* mark, std::size_t length)
{
    return size >= length && std::memcmp(bytes, mark, length) == 0;
}

// Lines as the book reader counts them: one per line feed, and one for a
// last line without one.
std::uint64_t Lines(std::uint64_t feeds, std::uint64_t bytes, bool endsWithFeed)
{
    return feeds + (bytes != 0 && !endsWithFeed ? 1 : 0);
}

} // namespace

std::optional<WideEncoding> DetectWideEncoding(const unsigned char* bytes, std::size_t size)
{
    // UTF-32 LE goes first because its mark FF FE 00 00 also begins with the UTF-16 LE mark FF FE.
    if (StartsWith(bytes, size, "\xFF\xFE\0\0", 4))
        return WideEncoding{"UTF-32 LE", true};
    if (StartsWith(bytes, size, "\0\0\xFE\xFF", 4))
        return WideEncoding{"UTF-32 BE", true};
    if (StartsWith(bytes, size, "\xFF\xFE", 2))
        return WideEncoding{"UTF-16 LE", true};
    if (StartsWith(bytes, size, "\xFE\xFF", 2))
        return WideEncoding{"UTF-16 BE", true};
    // Only whole byte pairs are probed: 5 bytes give 4, and a single byte gives none.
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

ByteScan ScanBytes(std::istream& in)
{
    ByteScan scan;
    std::vector<char> chunk(ChunkBytes);
    std::uint64_t size = 0;
    std::uint64_t feeds = 0;           // in the whole file
    std::optional<std::uint64_t> mark; // of the first 0x1A
    std::uint64_t feedsBefore = 0;     // line feeds before it
    bool feedBeforeMark = false;       // the byte before it is a line feed
    char last = 0;
    // A short last read sets failbit but still leaves its bytes in gcount, so they are counted
    // before the loop ends.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got == 0)
            break;
        const char* const begin = chunk.data();
        if (size == 0) {
            scan.encoding = DetectWideEncoding(reinterpret_cast<const unsigned char*>(begin), got);
            if (scan.encoding)
                return scan;
        }
        std::size_t markAt = got;
        if (!mark) {
            const void* found = std::memchr(begin, 0x1A, got);
            if (found) {
                markAt = static_cast<std::size_t>(static_cast<const char*>(found) - begin);
                mark = size + markAt;
                // A mark at the start of a chunk is judged by the last byte of the chunk before.
                feedBeforeMark = markAt > 0 ? begin[markAt - 1] == '\n' : last == '\n';
            }
        }
        const std::uint64_t before = static_cast<std::uint64_t>(std::count(begin, begin + markAt, '\n'));
        feeds += before + static_cast<std::uint64_t>(std::count(begin + markAt, begin + got, '\n'));
        // The feeds before the mark are only added up to the chunk that holds it. Once the mark
        // lies behind, markAt equals got and nothing more is added.
        if (markAt < got || !mark)
            feedsBefore += before;
        size += got;
        last = begin[got - 1];
    }
    // A 0x1A that is the file's last byte cuts nothing off, so no end is reported. For
    // "A\nB\x1AC\nD" the mark is at 3, bytesAfter is 3, and linesAfter is 3 - 2 = 1.
    if (mark && *mark + 1 < size) {
        InputEnd end;
        end.offset = *mark;
        end.bytesAfter = size - *mark - 1;
        // The lines the reader delivered end at the mark; a line the mark
        // cuts counts as read.
        end.linesAfter = Lines(feeds, size, last == '\n') - Lines(feedsBefore, *mark, feedBeforeMark);
        scan.end = end;
    }
    return scan;
}

ByteScan ScanBookBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    if (!in)
        return ByteScan();
    return ScanBytes(in);
}

} // namespace Host
