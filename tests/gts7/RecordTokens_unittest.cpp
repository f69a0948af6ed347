// Splitting a line into keyword and trimmed fields: the module's splitter
// and the reference tokeniser (tests/reference) on the same table.
#include "tests/reference/ReferenceRecordTokens.h"

#include "gts7/RecordSplitter.h"

#include "tests/support/CallLog.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Fields = std::vector<std::wstring>;

// One table row. `record` says whether the line counts as a record at all. For blank lines the
// expected keyword is the "untouched" sentinel, because neither tokeniser writes the keyword
// there.
struct TokenCase {
    const char* name;
    std::wstring line;
    bool record;
    std::wstring keyword;
    Fields fields;
};

// Lets gtest print a row by its name instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const TokenCase& row)
{
    return out << row.name;
}

// Either tokeniser: the keyword as a string of its own, "untouched" when
// the line is blank.
bool Split(bool reference, const std::wstring& line, std::wstring& keyword, Fields& fields)
{
    // The module splitter hands back a view, so the keyword is copied only for records. A blank
    // line then leaves the caller's keyword as it was, like the reference tokeniser.
    if (reference)
        return ReferenceSplitRecord(line, keyword, fields);
    const CRecordSplitter splitter;
    std::wstring_view view;
    const bool record = splitter.Split(line, view, fields);
    if (record)
        keyword.assign(view.begin(), view.end());
    return record;
}

// The bool picks the tokeniser: true for the reference, false for the module's splitter.
class SplitRecordTest : public ::testing::TestWithParam<std::tuple<TokenCase, bool>> {};

TEST_P(SplitRecordTest, KeywordAndFields)
{
    const TokenCase& row = std::get<0>(GetParam());
    // The sentinel shows whether a blank line wrote to the keyword.
    std::wstring keyword = L"untouched";
    Fields fields;
    EXPECT_EQ(row.record, Split(std::get<1>(GetParam()), row.line, keyword, fields));
    EXPECT_EQ(Utf8(row.keyword), Utf8(keyword));
    // ASSERT stops the test so the loop below never indexes past the shorter list.
    ASSERT_EQ(row.fields.size(), fields.size());
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(Utf8(row.fields[i]), Utf8(fields[i])) << "field " << i + 1;
}

// Rows traced: the keyword runs to the first blank, so "STN,A1,1.520" is all keyword with one
// empty field. A keyword alone still gets one empty field, since fields number commas plus one.
// "BS ,,," gives four. Tabs, CR, vertical tab and form feed all count as blanks. Quotes and
// semicolons stay plain text.
const TokenCase tokenCases[] = {
    {"PlainRecord", L"STN A1,1.520,BP", true, L"STN", {L"A1", L"1.520", L"BP"}},
    {"PaddedFieldsKeepInnerBlanks", L"  SS 12 , 1.600 , OLD OAK  ", true, L"SS",
     {L"12", L"1.600", L"OLD OAK"}},
    {"TabAfterKeywordAndEmptyTail", L"HV\t90.0000,,", true, L"HV", {L"90.0000", L"", L""}},
    {"LeadingComma", L"SD ,5", true, L"SD", {L"", L"5"}},
    {"KeywordAlone", L"XYZ", true, L"XYZ", {L""}},
    {"KeywordAndBlanksOnly", L"HD   \t ", true, L"HD", {L""}},
    {"CommaGluedToKeyword", L"STN,A1,1.520", true, L"STN,A1,1.520", {L""}},
    {"LowerCaseKeywordKeptAsWritten", L"stn A1", true, L"stn", {L"A1"}},
    {"ThreeCommasFourEmptyFields", L"BS ,,,", true, L"BS", {L"", L"", L"", L""}},
    {"BlankFieldsBecomeEmpty", L"BS  \t , \t ,", true, L"BS", {L"", L"", L""}},
    {"MixedIndent", L" \t \tBS P1", true, L"BS", {L"P1"}},
    {"CarriageReturnLeftAtTheEnd", L"STN A1,1.5,CP\r", true, L"STN", {L"A1", L"1.5", L"CP"}},
    {"ColumnPaddedKeyword", L"STN           A,1.50000,STAT", true, L"STN",
     {L"A", L"1.50000", L"STAT"}},
    {"OtherControlBlanksSeparate", L"SS\v1\f,\r2", true, L"SS", {L"1", L"2"}},
    {"QuotesAndSemicolonsAreText", L"NOTE \"a;b\",c/d", true, L"NOTE", {L"\"a;b\"", L"c/d"}},
    {"CyrillicFieldText", L"SS Точка 1,1.5,Дуб", true, L"SS", {L"Точка 1", L"1.5", L"Дуб"}},
    {"EmptyLine", L"", false, L"untouched", {}},
    {"BlanksOnly", L"  \t ", false, L"untouched", {}},
    {"CarriageReturnOnly", L"\r", false, L"untouched", {}},
};

// Each row runs through both tokenisers, and the reference variant's name gets "_Reference"
// appended.
INSTANTIATE_TEST_SUITE_P(Lines, SplitRecordTest,
                         ::testing::Combine(::testing::ValuesIn(tokenCases), ::testing::Values(false, true)),
                         [](const ::testing::TestParamInfo<std::tuple<TokenCase, bool>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "_Reference" : "");
                         });

// The keyword on its own, as a host finds each line's keyword: a view into
// the line itself, empty for a blank line.
class SplitterKeyword : public ::testing::TestWithParam<TokenCase> {};

TEST_P(SplitterKeyword, IsTheKeywordOfTheSplit)
{
    const TokenCase& row = GetParam();
    const CRecordSplitter splitter;
    // The keyword must be a view into the line's own storage, not into a copy.
    const std::wstring_view keyword = splitter.Keyword(row.line);
    EXPECT_EQ(Utf8(row.record ? row.keyword : L""), Utf8(std::wstring(keyword)));
    // The bounds are checked only for records, because a blank line's empty view need not point
    // into the line.
    if (row.record) {
        EXPECT_GE(keyword.data(), row.line.data());
        EXPECT_LE(keyword.data() + keyword.size(), row.line.data() + row.line.size());
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitterKeyword, ::testing::ValuesIn(tokenCases),
                         [](const ::testing::TestParamInfo<TokenCase>& info) { return std::string(info.param.name); });

// The parser hands the same keyword and field list to every line: what a
// longer line left behind must not show through in a shorter one, and a
// blank line leaves both as they were.
class SplitRecordReuse : public ::testing::TestWithParam<bool> {};

// Keyword and field list are reused across the whole table in order. After each blank row they
// must still hold the last record's values, and after each record nothing from a longer earlier
// field list may remain. The table's last three rows are blank, so they check what
// "CyrillicFieldText" left.
TEST_P(SplitRecordReuse, OneListForEveryLineGivesEachLineItsOwnFields)
{
    std::wstring keyword = L"untouched";
    Fields fields;
    std::wstring lastKeyword = keyword;
    Fields lastFields;
    for (const TokenCase& row : tokenCases) {
        EXPECT_EQ(row.record, Split(GetParam(), row.line, keyword, fields)) << row.name;
        if (row.record) {
            lastKeyword = row.keyword;
            lastFields = row.fields;
        }
        EXPECT_EQ(Utf8(lastKeyword), Utf8(keyword)) << row.name;
        ASSERT_EQ(lastFields.size(), fields.size()) << row.name;
        for (std::size_t i = 0; i < fields.size(); ++i)
            EXPECT_EQ(Utf8(lastFields[i]), Utf8(fields[i])) << row.name << ", field " << i + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Lines, SplitRecordReuse, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Reference" : "Splitter");
                         });

} // namespace
