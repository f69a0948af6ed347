#include "gts7/BookReader.h"

#include "gts7/BookDecoder.h"
#include "gts7/BookLayout.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

// The text's memory is reserved from the file's size, but never more than
// this: a huge file whose input a 0x1A ends early must not fail for memory
// it never needs. A longer text grows as it is read.
const std::size_t ReservedTextBytes = std::size_t(256) * 1024 * 1024;

// The bytes read and not yet decoded: the start of a line whose end has not
// arrived yet, then what the next read brings.
class CByteWindow {
public:
    CByteWindow(const BookBytes& read, std::size_t chunkBytes)
        : read(read), chunkBytes(std::max<std::size_t>(chunkBytes, 1)), bytes(this->chunkBytes + 1)
    {
    }

    // One read of `size` bytes after what is held; false at the end of the
    // input. A line longer than a chunk makes the window grow. One byte is
    // always left free behind the bytes, for the NUL a line's conversion
    // ends with.
    bool Fill(std::size_t size)
    {
        if (bytes.size() - filled < size + 1)
            bytes.resize(filled + size + 1);
        const std::size_t got = read(bytes.data() + filled, size);
        filled += got;
        return got != 0;
    }
    bool Fill() { return Fill(chunkBytes); }

    std::size_t ChunkBytes() const { return chunkBytes; }

    char* Begin() { return bytes.data() + start; }
    char* End() { return bytes.data() + filled; }
    std::size_t Size() const { return filled - start; }

    void Consume(std::size_t count) { start += count; }

    // Moves what is left to the front, before the next read.
    void Compact()
    {
        std::memmove(bytes.data(), bytes.data() + start, filled - start);
        filled -= start;
        start = 0;
    }

private:
    const BookBytes& read;
    const std::size_t chunkBytes;
    std::vector<char> bytes;
    std::size_t start = 0;
    std::size_t filled = 0;
};

} // namespace

void ReadBook(const BookBytes& read, CBookText& text, std::uint64_t sizeHint, std::size_t chunkBytes)
{
    // Each line takes at most one character per byte and one separator
    // for its line feed, plus one for a last line without a line feed.
    const std::size_t reservedUnits = ReservedTextBytes / sizeof(wchar_t);
    text.Reserve(static_cast<std::size_t>(std::min<std::uint64_t>(sizeHint, reservedUnits - 1)) + 1);

    CByteWindow window(read, chunkBytes);
    // The mark may in principle arrive split across reads; each read then
    // fills the rest of the first chunk.
    bool more = true;
    while (window.Size() < Utf8MarkLength &&
           (more = window.Fill(window.ChunkBytes() > window.Size() ? window.ChunkBytes() - window.Size() : 1))) {
    }
    const LineEncoding encoding = BookEncoding(std::string_view(window.Begin(), window.Size()));
    window.Consume(ByteOrderMarkLength(encoding));
    CBookDecoder decoder(encoding);

    // The bytes before `searched` hold no line feed: only what the last
    // read brought is searched, so a long line costs no more than a short
    // one.
    std::size_t searched = 0;
    for (;;) {
        char* const begin = window.Begin();
        char* const stop = begin + searched;
        char* const linesEnd = WholeLinesEnd(stop, window.End());
        if (linesEnd != stop) {
            decoder.DecodeLines(begin, linesEnd, text);
            window.Consume(static_cast<std::size_t>(linesEnd - begin));
            window.Compact();
        }
        if (!more)
            break;
        searched = window.Size();
        more = window.Fill();
    }
    decoder.DecodeLastLine(window.Begin(), window.End(), text);
}

void ReadBook(CTextFile& file, CBookText& text, std::uint64_t sizeHint)
{
    ReadBook([&file](char* buffer, std::size_t size) { return file.Read(buffer, size); }, text, sizeHint);
}

bool ReadBookFile(const std::wstring& path, CBookText& text)
{
    CTextFile file;
    if (!file.Open(path))
        return false;
    // Only a hint: a file that another program is writing may have grown
    // since, and the text then grows with it.
    std::uint64_t size = 0;
    try {
        std::error_code error;
        const std::uintmax_t length = std::filesystem::file_size(std::filesystem::path(path), error);
        if (!error)
            size = length;
    } catch (...) {
        // A path the native file system cannot spell: no hint.
    }
    ReadBook(file, text, size);
    return true;
}
