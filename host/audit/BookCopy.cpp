#include "host/audit/BookCopy.h"

#include "host/audit/BookFile.h"

#include <algorithm>
#include <cstring>

namespace Host {

namespace {

const char Utf8Mark[] = "\xEF\xBB\xBF";
const std::size_t Utf8MarkLength = 3;

// Lines as the book reader counts them: one per line feed, and one for a
// last line without one.
std::uint64_t Lines(std::uint64_t feeds, std::uint64_t bytes, bool endsWithFeed)
{
    return feeds + (bytes != 0 && !endsWithFeed ? 1 : 0);
}

// Text mode's bytes, in place: CR LF becomes LF, a lone CR stays. Answers
// the new size.
std::size_t FoldLineEnds(char* bytes, std::size_t size)
{
    char* out = bytes;
    const char* in = bytes;
    const char* const end = bytes + size;
    for (;;) {
        const char* cr = static_cast<const char*>(std::memchr(in, '\r', static_cast<std::size_t>(end - in)));
        const char* const stop = cr ? cr : end;
        std::memmove(out, in, static_cast<std::size_t>(stop - in));
        out += stop - in;
        if (!cr)
            break;
        // The CR of a CR LF goes; a lone one stays.
        if (cr + 1 == end || cr[1] != '\n')
            *out++ = '\r';
        in = cr + 1;
    }
    return static_cast<std::size_t>(out - bytes);
}

} // namespace

BookCopy BookCopy::Read(const std::wstring& path)
{
    BookCopy copy;
    std::string raw;
    if (ReadWholeFile(path, raw))
        copy.Take(std::move(raw));
    return copy;
}

BookCopy BookCopy::OfBytes(std::string bytes)
{
    BookCopy copy;
    copy.Take(std::move(bytes));
    return copy;
}

void BookCopy::Take(std::string raw)
{
    read = true;
    wide = DetectWideEncoding(reinterpret_cast<const unsigned char*>(raw.data()), raw.size());
    const std::size_t rawSize = raw.size();
    const char* const mark = static_cast<const char*>(std::memchr(raw.data(), 0x1A, rawSize));
    const std::size_t input = mark ? static_cast<std::size_t>(mark - raw.data()) : rawSize;
    // What follows the mark is never read; only its lines are counted.
    const std::uint64_t feedsAfter = static_cast<std::uint64_t>(std::count(raw.begin() + static_cast<std::ptrdiff_t>(input), raw.end(), '\n'));
    const bool rawEndsWithFeed = rawSize != 0 && raw[rawSize - 1] == '\n';

    bytes = std::move(raw);
    bytes.resize(FoldLineEnds(&bytes[0], input));

    if (bytes.size() >= Utf8MarkLength && std::memcmp(bytes.data(), Utf8Mark, Utf8MarkLength) == 0) {
        encoding = LineEncoding::Utf8;
        first = Utf8MarkLength;
    }
    // One line per line feed, and one for a last line without one; a
    // byte-order mark alone is no line.
    const std::uint64_t feeds = static_cast<std::uint64_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    lineCount = static_cast<std::size_t>(feeds) + (bytes.size() > first && bytes.back() != '\n' ? 1 : 0);
    walked = 0;
    walkedAt = first;

    if (mark && input + 1 < rawSize && !wide) {
        InputEnd cut;
        cut.offset = input;
        cut.bytesAfter = rawSize - input - 1;
        // The lines the reader delivered end at the mark; a line the mark
        // cuts counts as read.
        cut.linesAfter = Lines(feeds + feedsAfter, rawSize, rawEndsWithFeed) - lineCount;
        end = cut;
    }
}

std::string_view BookCopy::Line(std::size_t index) const
{
    if (index < walked) {
        walked = 0;
        walkedAt = first;
    }
    const char* const data = bytes.data();
    const std::size_t size = bytes.size();
    for (; walked < index; ++walked) {
        const void* feed = std::memchr(data + walkedAt, '\n', size - walkedAt);
        walkedAt = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - data) + 1 : size;
    }
    const void* feed = std::memchr(data + walkedAt, '\n', size - walkedAt);
    const std::size_t end = feed ? static_cast<std::size_t>(static_cast<const char*>(feed) - data) : size;
    return std::string_view(data + walkedAt, end - walkedAt);
}

} // namespace Host
