// The book reader as a host would use it to show a book's lines. What the
// lines are, for every input, is the differential test's business
// (tests/reference); here only what it adds: the open, and lines as views.
#include "tests/support/CallLog.h"
#include "tests/support/TempFolder.h"

#include "gts7/BookReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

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
