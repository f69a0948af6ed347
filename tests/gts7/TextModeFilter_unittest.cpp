// The text-mode filter against the reader of the platform: the bytes of a
// file folded whole, folded as a stream read in blocks, and read through
// CTextFile (under Windows the runtime's "rt" mode, which the filter must
// match; natively the filter itself), at the places where folding can go
// wrong: a CR at the end of a read, a CR LF pair split between two reads,
// a CR before the end-of-file mark, the mark first and past 64 KiB.
#include "tests/support/TempFolder.h"

#include "gts7/BookReader.h"
#include "gts7/TextFile.h"
#include "gts7/TextModeFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

namespace {

const std::size_t NoMark = std::string::npos;

struct FoldCase {
    const char* name;
    std::string raw;
    std::string folded;
    std::size_t mark; // raw offset of the 0x1A that ends the input, or NoMark
};

void PrintTo(const FoldCase& row, std::ostream* out)
{
    *out << row.name;
}

const std::string Chunk(BookChunkBytes - 1, 'x'); // a CR after it ends a 64 KiB read

// Lines of 198 characters with CR LF: a read of 64 KiB folds 327 pairs and
// comes back short, and the runtime completes it from the bytes after.
std::string CrLfLines(std::size_t count, const char* lineEnd)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += std::string(198, 'x') + lineEnd;
    return bytes;
}

const FoldCase FoldCases[] = {
    {"Empty", "", "", NoMark},
    {"CrLfAndLoneCr", "a\r\nb\rc\r\r\nd\n", "a\nb\rc\r\nd\n", NoMark},
    // The CR is the last byte of the first read; the byte after it is no
    // LF and comes with the next read.
    {"LoneCrAtAChunkEnd", Chunk + "\rb\n", Chunk + "\rb\n", NoMark},
    {"CrLfSplitBetweenTwoReads", Chunk + "\r\ny\r\n", Chunk + "\ny\n", NoMark},
    {"TwoCrsAtAChunkEnd", Chunk.substr(1) + "\r\r\ny", Chunk.substr(1) + "\r\ny", NoMark},
    {"CrBeforeTheMark", "a\r\nb\r\x1A" "c\r\n", "a\nb\r", 5},
    {"CrAtAChunkEndBeforeTheMark", Chunk + "\r\x1A\n", Chunk + "\r", BookChunkBytes},
    {"CrAtTheEndOfTheFile", "a\r\nb\r", "a\nb\r", NoMark},
    {"CrAloneInTheFile", "\r", "\r", NoMark},
    {"MarkFirst", "\x1A" "STN A1\r\n", "", 0},
    {"MarkAlone", "\x1A", "", 0},
    // Past the first read and its shortfall, in a later read.
    {"MarkPast64KiB", CrLfLines(400, "\r\n").substr(0, 66250) + "\x1A" + CrLfLines(3, "\r\n"),
     CrLfLines(331, "\n") + std::string(50, 'x'), 66250},
    {"MarkPast64KiBInLfLines", CrLfLines(400, "\n").substr(0, 70000) + "\x1A" + "tail\n",
     CrLfLines(400, "\n").substr(0, 70000), 70000},
    {"NulAndControlsPassUnchanged", std::string("a\0\x1B\x7F\xFF\n", 6), std::string("a\0\x1B\x7F\xFF\n", 6), NoMark},
};

class TextModeFolding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(TextModeFolding, WholeFileInPlace)
{
    const FoldCase& row = GetParam();
    std::string bytes = row.raw;
    const TextModeBytes folded = FoldTextMode(&bytes[0], bytes.size());
    EXPECT_TRUE(row.folded == bytes.substr(0, folded.size));
    EXPECT_EQ(row.mark != NoMark, folded.marked);
    EXPECT_EQ(row.mark != NoMark ? row.mark : row.raw.size(), folded.markOffset);
}

// A stream folds the same bytes for reads of any size, and a source that
// gives fewer bytes than asked for.
TEST_P(TextModeFolding, StreamReadInBlocks)
{
    const FoldCase& row = GetParam();
    // Reads of a few bytes, of a block, and of the book reader's 64 KiB;
    // sources that give one byte, a few, and all that is asked for.
    const std::pair<std::size_t, std::size_t> sizes[] = {
        {1, BookChunkBytes}, {2, 7}, {3, 1}, {4096, 7}, {BookChunkBytes, 1}, {BookChunkBytes, BookChunkBytes},
    };
    for (const std::pair<std::size_t, std::size_t>& size : sizes) {
        const std::size_t block = size.first;
        const std::size_t rawAtMost = size.second;
        std::size_t at = 0;
        const CTextModeStream::RawBytes raw = [&](char* buffer, std::size_t wanted) {
            const std::size_t count = std::min({wanted, rawAtMost, row.raw.size() - at});
            std::memcpy(buffer, row.raw.data() + at, count);
            at += count;
            return count;
        };
        CTextModeStream stream;
        std::string folded;
        std::string buffer(block, '\0');
        while (const std::size_t got = stream.Read(&buffer[0], block, raw))
            folded.append(buffer, 0, got);
        EXPECT_EQ(0u, stream.Read(&buffer[0], block, raw)) << "the end stays the end";
        EXPECT_TRUE(row.folded == folded) << block << "-byte reads of at most " << rawAtMost << " raw bytes";
        EXPECT_EQ(row.mark != NoMark, stream.Marked());
    }
}

// The file read as the book reader reads it, 64 KiB at a time, and in
// small reads.
TEST_P(TextModeFolding, TextFileGivesTheSameBytes)
{
    const FoldCase& row = GetParam();
    TempFolder folder;
    const std::wstring path = folder.Write("book.txt", row.raw);
    for (std::size_t block : {BookChunkBytes, std::size_t(4096), std::size_t(4097)}) {
        std::string read;
        {
            CTextFile file;
            ASSERT_TRUE(file.Open(path));
            std::string buffer(block, '\0');
            while (const std::size_t got = file.Read(&buffer[0], block))
                read.append(buffer, 0, got);
        }
        EXPECT_EQ(row.folded.size(), read.size()) << block << "-byte reads";
        EXPECT_TRUE(row.folded == read) << block << "-byte reads";
    }
}

INSTANTIATE_TEST_SUITE_P(TextMode, TextModeFolding, ::testing::ValuesIn(FoldCases),
                         [](const ::testing::TestParamInfo<FoldCase>& info) { return std::string(info.param.name); });

// The rule's own stops: a full output, a CR at the end of what was given,
// and a mark behind a full output.
TEST(TextModeFold, StopsWhereTheNextByteDecides)
{
    const std::string raw = "ab\r";
    char out[8];
    TextMode::FoldStep step = TextMode::Fold(raw.data(), raw.data() + 3, out, out + 8, false);
    EXPECT_EQ(raw.data() + 2, step.in) << "the CR waits for its next byte";
    EXPECT_EQ(out + 2, step.out);
    step = TextMode::Fold(raw.data(), raw.data() + 3, out, out + 8, true);
    EXPECT_EQ(raw.data() + 3, step.in) << "at the end a CR is a CR";
    EXPECT_EQ(std::string("ab\r"), std::string(out, step.out));

    const std::string marked = "ab\x1A";
    step = TextMode::Fold(marked.data(), marked.data() + 3, out, out + 2, false);
    EXPECT_TRUE(step.marked) << "the mark counts behind a full output";
    EXPECT_EQ(marked.data() + 2, step.in);
}

} // namespace
