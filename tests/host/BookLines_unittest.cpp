// The lines of a book as the host reads them from its one read: each
// line's keyword as the module's splitter finds it, whether the line's
// record delivers the held-back resection observations, and its fields,
// asked for in any order.
#include "host/audit/BookLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Host::BookCopy;
using Host::BookLines;

struct KeywordCase {
    const char* name;
    std::string line; // bytes, in the test's thread code page (1252 natively)
    std::wstring keyword;
};

TEST(BookLines, KeywordsAsTheSplitterFindsThem)
{
    const KeywordCase rows[] = {
        {"plain", "STN A1,1.500", L"STN"},
        {"leading blanks and tabs", " \t SD 1,2,3", L"SD"},
        {"a keyword alone", "JOB", L"JOB"},
        {"blank", "   ", L""},
        {"empty", "", L""},
        {"a NUL ends the line", std::string("BS\0X", 4), L"BS"},
        {"a NUL before any keyword", std::string("\0STN", 4), L""},
        {"a letter beyond ASCII in the keyword", "STN\xC4 A", L"STN\u00C4"},
        {"a letter beyond ASCII after it", "SS 1,1.5,\xC4", L"SS"},
        {"beyond ASCII first", "\xC4STN", L"\u00C4STN"},
    };
    std::string book;
    for (const KeywordCase& row : rows)
        book += row.line + "\r\n";
    const BookLines lines(BookCopy::OfBytes(book));
    ASSERT_TRUE(lines.Read());
    ASSERT_EQ(std::size(rows), lines.Count());
    for (std::size_t i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(rows[i].keyword, lines.WordOf(static_cast<int>(i))) << rows[i].name;
}

TEST(BookLines, OnlyStationAndResectionRecordsDeliverWhatWasHeldBack)
{
    const BookLines lines(BookCopy::OfBytes("STN A\nRES_OBS R1\nSD 1,2,3\nBS B\n  STN C\nstn D\n"));
    const std::vector<bool> expected = {true, true, false, false, true, false};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(expected[i], lines.DeliversHeldBack(static_cast<int>(i))) << i;
    EXPECT_FALSE(lines.DeliversHeldBack(-1));
    EXPECT_FALSE(lines.DeliversHeldBack(6));
}

TEST(BookLines, ABookOfManyWordsKeepsEachLinesOwn)
{
    // More distinct words than a byte can number.
    std::string book;
    for (int i = 0; i < 600; ++i)
        book += "W" + std::to_string(i % 300) + " x\n";
    const BookLines lines(BookCopy::OfBytes(book));
    ASSERT_EQ(600u, lines.Count());
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(L"W" + std::to_wstring(i % 300), lines.WordOf(i)) << i;
}

TEST(BookLines, FieldsOfAnyLineInAnyOrder)
{
    BookLines lines(BookCopy::OfBytes("STN A1,1.500,CP\r\n\r\nSD 12.3000 , 90.1500,\r\nHV"));
    std::vector<std::wstring> fields;
    for (const int index : {2, 0, 3, 1, 2, 7}) {
        lines.FieldsOf(index, fields);
        switch (index) {
        case 0: EXPECT_EQ((std::vector<std::wstring>{L"A1", L"1.500", L"CP"}), fields); break;
        case 2: EXPECT_EQ((std::vector<std::wstring>{L"12.3000", L"90.1500", L""}), fields); break;
        case 3: EXPECT_EQ((std::vector<std::wstring>{L""}), fields); break;
        default: EXPECT_TRUE(fields.empty()) << index;
        }
    }
}

} // namespace
