#include "host/audit/BookCopy.h"

#include "host/audit/BookFile.h"

#include "gts7/BookLayout.h"
#include "gts7/ByteSearch.h"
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

void FileBytes::Reserve(std::size_t wanted)
{
    if (wanted <= capacity)
        return;
    std::unique_ptr<char[]> larger(new char[wanted]);
    if (size != 0)
        std::memcpy(larger.get(), data.get(), size);
    data = std::move(larger);
    capacity = wanted;
}

BookCopy BookCopy::Read(const std::wstring& path)
{
    BookCopy copy;
    FileBytes raw;
    if (ReadWholeFile(path, raw))
        copy.Take(std::move(raw));
    return copy;
}

BookCopy BookCopy::OfBytes(std::string bytes)
{
    BookCopy copy;
    FileBytes raw;
    raw.Reserve(bytes.size() + 1);
    std::memcpy(raw.data.get(), bytes.data(), bytes.size());
    raw.size = bytes.size();
    copy.Take(std::move(raw));
    return copy;
}

void BookCopy::Take(FileBytes raw)
{
    read = true;
    char* const data = raw.data.get();
    const std::size_t rawSize = raw.size;
    wide = DetectWideEncoding(reinterpret_cast<const unsigned char*>(data), rawSize);
    const TextModeBytes folded = FoldTextMode(data, rawSize);
    // What follows the mark is never read; only its lines are counted.
    const std::size_t afterMark = folded.marked ? folded.markOffset + 1 : rawSize;
    const std::uint64_t feedsAfter = static_cast<std::uint64_t>(std::count(data + afterMark, data + rawSize, '\n'));
    const bool rawEndsWithFeed = rawSize != 0 && data[rawSize - 1] == '\n';
    bytes = std::move(raw);
    bytes.size = folded.size;

    const char* const textEnd = data + bytes.size;
    encoding = BookEncoding(std::string_view(data, bytes.size));
    first = ByteOrderMarkLength(encoding);
    lineCount = 0;
    std::uint64_t feeds = 0;
    CutLines(static_cast<const char*>(data + first), textEnd, true, [&](const char*, const char* lineEnd) {
        ++lineCount;
        feeds += lineEnd != textEnd ? 1 : 0;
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
    const char* const data = bytes.data.get();
    const std::size_t size = bytes.size;
    for (; walked < index; ++walked) {
        const char* feed = FindByte(data + walkedAt, data + size, '\n');
        walkedAt = feed ? static_cast<std::size_t>(feed - data) + 1 : size;
    }
    const char* feed = FindByte(data + walkedAt, data + size, '\n');
    const std::size_t end = feed ? static_cast<std::size_t>(feed - data) : size;
    return std::string_view(data + walkedAt, end - walkedAt);
}

} // namespace Host
