// The book reader as a host would use it to show a book's lines. What the
// lines are, for every input, is the differential test's business
// (tests/reference); here only what it adds: the open, and lines as views.
#include "tests/support/TempFolder.h"

#include "gts7/BookReader.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(0u, text.LineCount());
}

} // namespace
