// The host's one read of a book: what its bytes say that its lines cannot
// (a wide encoding the plug-in does not read, an end-of-file mark before
// the end of the file), and the lines as the plug-in numbers them.
#include "host/audit/BookCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Host;

// Copies each line of the copy, from index 0 to LineCount() - 1, into a string, so that a row's
// expected lines compare with one vector equality; a copy with no lines gives an empty vector.
std::vector<std::string> LinesOf(const BookCopy& copy)
{
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < copy.LineCount(); ++i)
        lines.push_back(std::string(copy.Line(i)));
    return lines;
}

// One row: the book's bytes, the lines expected from them, and the encoding the copy should
// report.
struct LinesCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> lines;
    LineEncoding encoding;
};

TEST(BookCopy, LinesAsTheTextModeReaderCutsThem)
{
    // In "A\r\x1A\n" the CR is not followed by an LF, so it stays in the line, and reading stops
    // at 0x1A, so the LF after the mark never ends a line.
    const LinesCase rows[] = {
        {"CR LF is a line feed", "A\r\nB\r\n", {"A", "B"}, LineEncoding::ThreadAnsi},
        {"a last line without one", "A\nB", {"A", "B"}, LineEncoding::ThreadAnsi},
        {"a lone CR stays", "A\rB\r\r\nC\r", {"A\rB\r", "C\r"}, LineEncoding::ThreadAnsi},
        {"empty lines count", "\n\nA\n", {"", "", "A"}, LineEncoding::ThreadAnsi},
        {"the byte-order mark is no part of the first line", "\xEF\xBB\xBFSTN A\n", {"STN A"}, LineEncoding::Utf8},
        {"a mark alone holds no line", "\xEF\xBB\xBF", {}, LineEncoding::Utf8},
        {"the input ends at 0x1A", "A\r\nB\x1A" "C\r\n", {"A", "B"}, LineEncoding::ThreadAnsi},
        {"0x1A first", "\x1A" "A\n", {}, LineEncoding::ThreadAnsi},
        {"a CR before 0x1A stays", "A\r\x1A\n", {"A\r"}, LineEncoding::ThreadAnsi},
        {"NUL bytes stay in their line", std::string("A\0B\nC", 5), {std::string("A\0B", 3), "C"}, LineEncoding::ThreadAnsi},
        {"nothing", "", {}, LineEncoding::ThreadAnsi},
    };
    // Each row is read on its own; WasRead is expected for every row, even for empty bytes and a
    // lone byte-order mark.
    for (const LinesCase& row : rows) {
        const BookCopy copy = BookCopy::OfBytes(row.bytes);
        EXPECT_TRUE(copy.WasRead()) << row.name;
        EXPECT_EQ(row.lines, LinesOf(copy)) << row.name;
        EXPECT_EQ(row.encoding, copy.Encoding()) << row.name;
    }
}

// The bytes of a book: the encodings the plug-in cannot read, and where
// its input ends.
struct EncodingCase {
    std::string bytes;
    const char* name; // empty: none
    // Whether the wide encoding is expected to be found by its byte-order mark rather than by its
    // zero bytes.
    bool mark;
};

TEST(BookCopy, WideEncodingsByTheirMarkOrTheirZeroBytes)
{
    const std::string text = "STN A1,1.500,\r\n";
    std::string le, be;
    // Each character gets a zero byte after it in le and before it in be, so the 15-character line
    // becomes 30 bytes of UTF-16 without a mark.
    for (const char c : text) {
        le += c;
        le += '\0';
        be += '\0';
        be += c;
    }
    const EncodingCase rows[] = {
        {std::string("\xFF\xFE\0\0S\0\0\0", 8), "UTF-32 LE", true},
        {std::string("\0\0\xFE\xFF\0\0\0S", 8), "UTF-32 BE", true},
        {"\xFF\xFE" + le, "UTF-16 LE", true},
        {"\xFE\xFF" + be, "UTF-16 BE", true},
        {le, "UTF-16 LE", false},
        {be, "UTF-16 BE", false},
        {le + le + le + le + "x y", "UTF-16 LE", false}, // only the first 64 bytes count
        {text, "", false},
        {"\xEF\xBB\xBF" + text, "", false},     // UTF-8 the plug-in reads
        {std::string(8, '\0'), "", false},      // zero bytes everywhere are no text
        {"S", "", false},
        {"", "", false},
        {std::string("S\0Tx", 4), "", false}, // not every odd byte is zero
    };
    for (const EncodingCase& row : rows) {
        const BookCopy copy = BookCopy::OfBytes(row.bytes);
        // An empty name means that no wide encoding is expected, so the name and mark checks are
        // skipped for that row.
        if (*row.name == 0) {
            EXPECT_FALSE(copy.Wide()) << row.bytes;
            continue;
        }
        ASSERT_TRUE(copy.Wide()) << row.name;
        EXPECT_EQ(row.name, copy.Wide()->name);
        EXPECT_EQ(row.mark, copy.Wide()->byteOrderMark) << row.name;
        // No wide row holds a 0x1A byte, so End() is expected to stay empty for each of them.
        EXPECT_FALSE(copy.End()) << row.name;
    }
}

struct EndCase {
    const char* name;
    std::string bytes;
    bool cut;
    // Offset of the first mark, the byte count after it, and the count of lines that start at or
    // after it.
    std::uint64_t offset, bytesAfter, linesAfter;
};

TEST(BookCopy, TheFirstEndOfFileMarkWithBytesAfterIt)
{
    // In "at a line's start", "A\r\nB\r\n" is 6 bytes, so the mark is at offset 6 and leaves the 4
    // bytes "C\r\nD", which hold 2 lines; within a line, "AB" was read in part, so only "D" counts
    // as a line after the mark.
    const EndCase rows[] = {
        {"at a line's start", "A\r\nB\r\n\x1A" "C\r\nD", true, 6, 4, 2},
        {"on a line of its own", "A\nB\n\x1A\nC\n", true, 4, 3, 2},
        {"within a line, which was read in part", "AB\x1A" "C\nD\n", true, 2, 4, 1},
        {"the first of two", "A\n\x1A" "B\n\x1A" "C\n", true, 2, 5, 2},
        {"the last byte: nothing lost", "A\nB\n\x1A", false, 0, 0, 0},
        {"none", "A\nB\n", false, 0, 0, 0},
    };
    for (const EndCase& row : rows) {
        const BookCopy copy = BookCopy::OfBytes(row.bytes);
        ASSERT_EQ(row.cut, copy.End().has_value()) << row.name;
        if (!row.cut)
            continue;
        EXPECT_EQ(row.offset, copy.End()->offset) << row.name;
        EXPECT_EQ(row.bytesAfter, copy.End()->bytesAfter) << row.name;
        EXPECT_EQ(row.linesAfter, copy.End()->linesAfter) << row.name;
    }
}

// The ten lines before the mark are 40 000 bytes each, so the mark sits at offset 400 000; the ten
// lines after it add up to another 400 000 bytes, and only the ten lines before it are read.
TEST(BookCopy, AMarkBeyondTheFirstChunkIsFound)
{
    // 20 lines of 40 000 bytes, the mark after the tenth.
    std::string book;
    for (int i = 0; i < 20; ++i) {
        if (i == 10)
            book += '\x1A';
        book += std::string(39999, 'x') + "\n";
    }
    const BookCopy copy = BookCopy::OfBytes(book);
    ASSERT_TRUE(copy.End());
    EXPECT_EQ(400000u, copy.End()->offset);
    EXPECT_EQ(400000u, copy.End()->bytesAfter);
    EXPECT_EQ(10u, copy.End()->linesAfter);
    EXPECT_EQ(10u, copy.LineCount());
}

} // namespace
