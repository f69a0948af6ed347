/*
 * Splits the bytes a CReferenceTextFile yields into lines through one 64 KiB buffer. position
 * marks the next unread byte, filled marks the end of the valid bytes, and Fill replaces the whole
 * buffer once position reaches filled. SkipUtf8Mark must run before any line is read, as
 * ReadReferenceLines does, because its answer picks the encoding for every line.
 */
#include "tests/reference/ReferenceLineReader.h"

#include "gts7/CodePage.h"

#include <algorithm>
#include <cstring>

namespace {

const std::size_t ChunkSize = 64 * 1024;
const char Utf8Mark[] = "\xEF\xBB\xBF";
const std::size_t Utf8MarkLength = 3;

} // namespace

CReferenceLineReader::CReferenceLineReader(CReferenceTextFile& file) : file(file), buffer(ChunkSize), position(0), filled(0) {}

bool CReferenceLineReader::Fill()
{
    position = 0;
    filled = file.Read(buffer.data(), buffer.size());
    return filled != 0;
}

bool CReferenceLineReader::SkipUtf8Mark()
{
    // The mark may in principle arrive split across reads; gather enough
    // bytes to see it whole without losing any.
    while (filled - position < Utf8MarkLength) {
        // Moves the unread bytes to the front so the next read appends after them. A two-byte
        // input ends the loop with both bytes kept for ReadLine.
        const std::size_t kept = filled - position;
        std::memmove(buffer.data(), buffer.data() + position, kept);
        position = 0;
        const std::size_t more = file.Read(buffer.data() + kept, buffer.size() - kept);
        filled = kept + more;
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

bool CReferenceLineReader::ReadLine(std::string& line)
{
    line.clear();
    bool readAnything = false;
    for (;;) {
        // A line that spans chunks is appended piece by piece. readAnything makes a last line
        // without a line feed come back true. A file ending in a line feed reaches this point with
        // nothing read and returns false.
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

void ReadReferenceLines(CReferenceTextFile& file, std::deque<std::wstring>& lines)
{
    CReferenceLineReader reader(file);
    const LineEncoding encoding = reader.SkipUtf8Mark() ? LineEncoding::Utf8 : LineEncoding::ThreadAnsi;
    std::string bytes;
    while (reader.ReadLine(bytes))
        lines.push_back(DecodeLine(bytes, encoding));
}
