// The book reader as a host would use it to show a book's lines. What the
// lines are, for every input, is the differential test's business
// (tests/reference); here only what it adds: the open, lines as views, and
// where a book's 0x1A falls among the runtime's reads.
#include "tests/support/CallLog.h"
#include "tests/support/TempFolder.h"

#include "gts7/BookReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

TEST(BookReader, OpensAndReadsAFile)
{
    TempFolder folder;
    CBookText text;
    ASSERT_TRUE(ReadBookFile(folder.Write("book.txt", "STN A1\r\n\r\nBS B1"), text));
    ASSERT_EQ(3u, text.LineCount());
    EXPECT_TRUE(text.Line(0) == L"STN A1");
    EXPECT_TRUE(text[1].empty());
    EXPECT_TRUE(text[2] == L"BS B1");
}

TEST(BookReader, FalseForWhatCannotBeOpened)
{
    TempFolder folder;
    CBookText text;
    EXPECT_FALSE(ReadBookFile(folder.PathOf("missing.txt"), text));
    EXPECT_FALSE(ReadBookFile(folder.MakeFolder("folder.txt"), text));
    // A NUL ends the path where the system reads it: this one would open
    // book.txt, which it does not name.
    folder.Write("book.txt", "STN A1\n");
    EXPECT_FALSE(ReadBookFile(folder.PathOf("book.txt") + std::wstring(1, L'\0') + L"old", text));
    EXPECT_EQ(0u, text.LineCount());
}

// The size of a file is only a hint for the text's memory: one that no
// memory could hold is not taken, and the text grows as it reads.
TEST(BookReader, SizeHintBeyondAnyMemoryIsIgnored)
{
    const std::string bytes = "STN A1\nBS B1\n";
    std::size_t at = 0;
    const BookBytes read = [&](char* buffer, std::size_t size) {
        const std::size_t count = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return count;
    };
    CBookText text;
    ReadBook(read, text, std::numeric_limits<std::uint64_t>::max());
    ASSERT_EQ(2u, text.LineCount());
    EXPECT_TRUE(text[0] == L"STN A1");
    EXPECT_TRUE(text[1] == L"BS B1");
}

// A size any memory could only just address: the text takes no more than
// its cap at first, and grows with what the bytes bring. (A huge file whose
// 0x1A comes early gives such a hint.)
TEST(BookReader, HugeSizeHintTakesOnlyWhatTheLinesNeed)
{
    const std::string bytes = "STN A1\nBS B1\nSD 1.0000,2.0000,3";
    std::size_t at = 0;
    const BookBytes read = [&](char* buffer, std::size_t size) {
        const std::size_t count = std::min(size, bytes.size() - at);
        std::memcpy(buffer, bytes.data() + at, count);
        at += count;
        return count;
    };
    CBookText text;
    ReadBook(read, text, std::uint64_t(1) << 50);
    ASSERT_EQ(3u, text.LineCount());
    EXPECT_TRUE(text[0] == L"STN A1");
    EXPECT_TRUE(text[1] == L"BS B1");
    EXPECT_TRUE(text[2] == L"SD 1.0000,2.0000,3");
}

// A 0x1A ends the input wherever it stands in the file. The runtime reads
// a book in text mode: CR LF lines make a read return fewer bytes than it
// asked for, and the rest of a read can then come by another way through
// the runtime's 4 KiB buffer, which has read on beyond the request. So the
// marks stand around the 4 KiB and 64 KiB boundaries and in the part of
// the file that buffer holds after the first 64 KiB: 400 lines of 198
// characters "SS Pnnnnn,1.5,CCC..." (80,000 bytes with CR LF).
struct MarkCase {
    const char* name;
    const char* lineEnd;
    std::size_t lines;
    std::size_t markAt; // the byte the 0x1A is inserted before
};

void PrintTo(const MarkCase& row, std::ostream* out)
{
    *out << row.name;
}

const std::size_t TextLength = 198;

std::string TargetLine(std::size_t index)
{
    char name[16];
    std::snprintf(name, sizeof name, "SS P%05u,1.5,", static_cast<unsigned>(index));
    std::string line = name;
    line.resize(TextLength, 'C');
    return line;
}

class SubstituteMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(SubstituteMark, EndsTheInput)
{
    const MarkCase& row = GetParam();
    const std::string end = row.lineEnd;
    std::string bytes;
    for (std::size_t i = 0; i < row.lines; ++i)
        bytes += TargetLine(i) + end;
    bytes.insert(row.markAt, 1, '\x1A');

    // The whole lines before the mark, and the start of the one it cuts: a
    // CR just before the mark has no LF after it and stays.
    const std::size_t lineBytes = TextLength + end.size();
    std::vector<std::string> expected;
    for (std::size_t i = 0; i < row.markAt / lineBytes; ++i)
        expected.push_back(TargetLine(i));
    if (row.markAt % lineBytes != 0)
        expected.push_back((TargetLine(row.markAt / lineBytes) + end).substr(0, row.markAt % lineBytes));

    TempFolder folder;
    CBookText text;
    ASSERT_TRUE(ReadBookFile(folder.Write("book.txt", bytes), text));
    ASSERT_EQ(expected.size(), text.LineCount()) << "lines before the 0x1A at byte " << row.markAt;
    for (std::size_t i = 0; i < expected.size(); ++i)
        ASSERT_TRUE(text[i] == Wide(expected[i])) << "line " << i;
}

INSTANTIATE_TEST_SUITE_P(
    BookReader, SubstituteMark,
    ::testing::Values(
        // Around the runtime's 4 KiB buffer, within the first read.
        MarkCase{"CrLfBefore4KiB", "\r\n", 400, 4095},
        MarkCase{"CrLfAt4KiB", "\r\n", 400, 4096},
        MarkCase{"CrLfAfter4KiB", "\r\n", 400, 4097},
        // Around the end of the first read of 64 KiB.
        MarkCase{"CrLfBefore64KiB", "\r\n", 400, 65535},
        MarkCase{"CrLfAt64KiB", "\r\n", 400, 65536},
        MarkCase{"CrLfAfter64KiB", "\r\n", 400, 65537},
        // The first read folds 327 CR LF pairs and comes back 327 bytes
        // short: file bytes up to 65,863 complete it, and the buffer that
        // brings them holds the file up to byte 69,631.
        MarkCase{"CrLfWithinTheFirstReadsShortfall", "\r\n", 400, 65800},
        MarkCase{"CrLfPastTheFirstReadsShortfall", "\r\n", 400, 66200},
        MarkCase{"CrLfBetweenCrAndLfPast64KiB", "\r\n", 400, 66399},
        MarkCase{"CrLfAtTheEndOfTheBufferPast64KiB", "\r\n", 400, 69631},
        MarkCase{"CrLfBeyondTheBufferPast64KiB", "\r\n", 400, 69632},
        // A book of 1,000 lines: the mark in its third 64 KiB.
        MarkCase{"CrLfPast128KiB", "\r\n", 1000, 131072 + 1000},
        // Without CR LF no read comes back short.
        MarkCase{"LfPastTheFirstRead", "\n", 400, 66200}),
    [](const ::testing::TestParamInfo<MarkCase>& info) { return std::string(info.param.name); });

#if !defined(_WIN32)
// Natively the standard library spells a wide path in the character set of
// the C locale, which has no Cyrillic letters, so it answers no size for a
// book named in Russian. The platform layer opens the book by its UTF-8
// name, and it is read all the same.
TEST(BookReader, ReadsABookNamedInCyrillic)
{
    TempFolder folder;
    const std::string name = "\xD0\xA1\xD1\x8A\xD1\x91\xD0\xBC\xD0\xBA\xD0\xB0.txt"; // Съёмка.txt
    std::ofstream(Utf8(folder.PathOf("")) + name, std::ios::binary) << "STN A1\n";
    CBookText text;
    ASSERT_TRUE(ReadBookFile(folder.PathOf("") + Wide(name), text));
    ASSERT_EQ(1u, text.LineCount());
    EXPECT_TRUE(text[0] == L"STN A1");
}
#endif

// The reader reserves room once, for a whole book; room asked for later,
// less than the text already holds, neither moves nor cuts what is there.
TEST(BookText, ReservingLessThanItHoldsKeepsTheLines)
{
    CBookText text;
    const std::wstring line = L"STN A1,1.500";
    std::copy(line.begin(), line.end(), text.Room(line.size() + 1));
    text.AddLine(line.size());
    const wchar_t* before = text[0].data();
    text.Reserve(1);
    ASSERT_EQ(1u, text.LineCount());
    EXPECT_EQ(before, text[0].data());
    EXPECT_TRUE(text[0] == line);
}

} // namespace
