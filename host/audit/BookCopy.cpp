#include "host/audit/BookCopy.h"

#include "host/audit/BookFile.h"

#include "gts7/BookLayout.h"
#include "gts7/TextModeFilter.h"

#include <algorithm>
#include <cstring>

namespace Host {

namespace {

// Lines as the book reader counts them: one per line feed, and one for a
// last line without one.
std::uint64_t Lines(std::uint64_t feeds, std::uint64_t bytes, bool endsWithFeed)
{
    return feeds + (bytes != 0 && !endsWithFeed ? 1 : 0);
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
    bytes = std::move(raw);
    const TextModeBytes folded = FoldTextMode(&bytes[0], rawSize);
    // What follows the mark is never read; only its lines are counted.
    const std::size_t afterMark = folded.marked ? folded.markOffset + 1 : rawSize;
    const std::uint64_t feedsAfter = static_cast<std::uint64_t>(
        std::count(bytes.begin() + static_cast<std::ptrdiff_t>(afterMark), bytes.end(), '\n'));
    const bool rawEndsWithFeed = rawSize != 0 && bytes[rawSize - 1] == '\n';
    bytes.resize(folded.size);

    encoding = BookEncoding(bytes);
    first = ByteOrderMarkLength(encoding);
    lineCount = 0;
    std::uint64_t feeds = 0;
    CutLines(bytes.data() + first, bytes.data() + bytes.size(), true, [&](const char*, const char* end) {
        ++lineCount;
        feeds += end != bytes.data() + bytes.size() ? 1 : 0;
    });
    walked = 0;
    walkedAt = first;

    if (folded.marked && afterMark < rawSize && !wide) {
        InputEnd cut;
        cut.offset = folded.markOffset;
        cut.bytesAfter = rawSize - afterMark;
        // The lines the reader delivered end at the mark; a line the mark
        // cuts counts as read.
        cut.linesAfter = Lines(feeds + feedsAfter, rawSize, rawEndsWithFeed) - lineCount;
        end = cut;
    }
}

std::string_view BookCopy::Line(std::size_t index) const
{
    // Each line ends at its line feed, as CutLines cuts them; the walk
    // goes on from the line asked for last.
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
