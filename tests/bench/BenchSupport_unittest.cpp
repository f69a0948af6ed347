// The benchmarks' field books and floor: the numbers in docs/performance.md
// are only worth something if the books are what they claim to be and the
// floor does the tokenising work the module does.
#include "bench/FieldBookGenerator.h"
#include "bench/FloorTokeniser.h"

#include "gts7/RecordSplitter.h"

#include "tests/support/CallLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::string> SplitAtCrLf(const std::string& book)
{
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = book.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(book.substr(start, end - start));
    EXPECT_EQ(book.size(), start) << "the book must end with CR LF";
    return lines;
}

TEST(FieldBookGenerator, ExactlyTheLinesAskedForEachEndingInCrLf)
{
    for (std::size_t count : {0u, 1u, 5u, 6u, 7u, 1000u, 4321u}) {
        const std::string book = GenerateFieldBook(count, 7);
        EXPECT_EQ(count, SplitAtCrLf(book).size()) << count << " lines";
        EXPECT_EQ(count, static_cast<std::size_t>(std::count(book.begin(), book.end(), '\n')))
            << "no LF without its CR";
    }
}

TEST(FieldBookGenerator, SameSeedSameBookOtherSeedOtherBook)
{
    EXPECT_EQ(GenerateFieldBook(3000, 11), GenerateFieldBook(3000, 11));
    EXPECT_NE(GenerateFieldBook(3000, 11), GenerateFieldBook(3000, 12));
    // A shorter book is the start of a longer one with the same seed.
    const std::string longer = GenerateFieldBook(3000, 11);
    const std::string shorter = GenerateFieldBook(1000, 11);
    EXPECT_EQ(shorter, longer.substr(0, shorter.size()));
}

TEST(FieldBookGenerator, RecordMixOfARealJob)
{
    std::multiset<std::string> keywords;
    bool ansiLetters = false;
    for (const std::string& line : SplitAtCrLf(GenerateFieldBook(20000, 7))) {
        keywords.insert(line.substr(0, line.find(' ')));
        for (char c : line)
            ansiLetters = ansiLetters || static_cast<unsigned char>(c) > 0x7F;
    }
    for (const char* keyword : {"JOB", "INST", "UNITS", "DATE", "TEMP", "STN", "XYZ", "BKB", "BS", "FS", "SS",
                                "SD", "HV", "HD", "RES_OBS"})
        EXPECT_LT(0u, keywords.count(keyword)) << keyword;
    // Every STN line comes with XYZ, BKB and a BS; most lines are targets and
    // their observations.
    EXPECT_EQ(keywords.count("STN"), keywords.count("XYZ"));
    EXPECT_EQ(keywords.count("STN"), keywords.count("BS"));
    EXPECT_LT(keywords.count("STN") * 10, keywords.count("SS") + keywords.count("FS"));
    EXPECT_TRUE(ansiLetters) << "some point codes carry letters above 0x7F";
}

// The floor must split exactly as the module's tokeniser does, or the ratio
// of the two would compare different work.
TEST(FloorTokeniser, SplitsEveryLineAsTheModulesTokeniser)
{
    std::vector<std::wstring> lines = {
        L"STN A1,1.520,BP",  L"  SS 12 , 1.600 , OLD OAK  ", L"HV\t90.0000,,", L"SD ,5", L"XYZ",
        L"HD   \t ",         L"STN,A1,1.520",                L"BS ,,,",        L"",     L"  \t ",
        L"STN A1,1.5,CP\r", L"SS\v1\f,\r2",
    };
    for (const std::string& line : SplitAtCrLf(GenerateFieldBook(2000, 3))) {
        std::wstring wide;
        for (char c : line)
            wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
        lines.push_back(wide);
    }

    CFloorTokeniser floor;
    const CRecordSplitter splitter;
    for (const std::wstring& line : lines) {
        std::wstring_view keyword;
        std::vector<std::wstring> fields;
        const bool record = splitter.Split(line, keyword, fields);
        const std::size_t count = floor.Tokenise(line);
        ASSERT_EQ(record ? fields.size() : 0u, count) << Utf8(line);
        if (!record)
            continue;
        EXPECT_EQ(Utf8(std::wstring(keyword)), Utf8(floor.Keyword())) << Utf8(line);
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(Utf8(fields[i]), Utf8(floor.Fields()[i])) << Utf8(line) << ", field " << i + 1;
    }
}

} // namespace
