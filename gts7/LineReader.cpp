/*
 * Reads a field book in 64 KiB chunks into one buffer: `position` is the next unread byte and
 * `filled` the end of the bytes read. SkipUtf8Mark may shift unread bytes to the front, so it
 * comes before the first ReadLine.
 */
#include "gts7/LineReader.h"

#include <algorithm>
#include <cstring>

namespace {

const std::size_t ChunkSize = 64 * 1024;
const char Utf8Mark[] = "\xEF\xBB\xBF";
const std::size_t Utf8MarkLength = 3;

} // namespace

CLineReader::CLineReader(CTextFile& file) : file(file), buffer(ChunkSize), position(0), filled(0) {}

bool CLineReader::Fill()
{
    position = 0;
    filled = file.Read(buffer.data(), buffer.size());
    return filled != 0;
}

bool CLineReader::SkipUtf8Mark()
{
    // The mark may in principle arrive split across reads; gather enough
    // bytes to see it whole without losing any.
    while (filled - position < Utf8MarkLength) {
        // Unread bytes move to the front so the next read lands after them: two bytes left at
        // 65534 and 65535 go to 0 and 1.
        const std::size_t kept = filled - position;
        std::memmove(buffer.data(), buffer.data() + position, kept);
        position = 0;
        const std::size_t more = file.Read(buffer.data() + kept, buffer.size() - kept);
        filled = kept + more;
        // At the end of the input fewer than three bytes remain, and the check below then finds no
        // mark.
        if (more == 0)
            break;
    }
    if (filled - position >= Utf8MarkLength &&
        std::memcmp(buffer.data() + position, Utf8Mark, Utf8MarkLength) == 0) {
        position += Utf8MarkLength;
        return true;
    }
    return false;
}

bool CLineReader::ReadLine(std::string& line)
{
    line.clear();
    bool readAnything = false;
    for (;;) {
        // A file ending "AB" yields "AB" once the failed Fill returns true; one ending "AB\n"
        // yields "AB", then false.
        if (position == filled && !Fill())
            return readAnything;
        readAnything = true;
        const char* begin = buffer.data() + position;
        const char* end = buffer.data() + filled;
        const char* feed = std::find(begin, end, '\n');
        line.append(begin, feed);
        position += static_cast<std::size_t>(feed - begin);
        if (feed != end) {
            ++position; // the line feed is consumed, not kept
            return true;
        }
    }
}
