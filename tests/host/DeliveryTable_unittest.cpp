// What the import report makes of one line against the calls that arrived
// for it: a field that held a value and gave no call is named with the
// reason, and a field the plug-in never reads, or one that arrived as
// either of two calls, is not.
#include "host/DeliveryTable.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <sstream>

namespace {

using namespace Host;

struct DeliveryCase {
    const char* name;
    std::vector<std::wstring> before; // earlier lines, for the converters in force ("UNITS M,G")
    std::wstring keyword;
    std::vector<std::wstring> fields;
    CallSet arrived;
    std::vector<DeliveryCheck::Rejection> rejected;
    // Each lost field as "field: reason", the converter's text appended
    // after " as " when it differs.
    std::vector<std::string> lost;
};

std::ostream& operator<<(std::ostream& out, const DeliveryCase& row)
{
    return out << row.name;
}

const CallSet HV = Call::HorizontalAngle | Call::VerticalAngle;

const DeliveryCase Cases[] = {
    // The normaliser refuses both angles before any converter sees them.
    {"ShortAnglesOfAnSdLine", {}, L"SD", {L"45", L"90", L"12.5"}, Call::SlopeDistance, {},
     {"1: angle text without '.' shorter than 7 characters", "2: angle text without '.' shorter than 7 characters"}},
    {"ShortVerticalAngleOfAnHvLine", {}, L"HV", {L"12.3000", L"90"}, Call::HorizontalAngle, {},
     {"2: angle text without '.' shorter than 7 characters"}},
    {"SevenCharactersWithoutADotPass", {}, L"HV", {L"1234530", L"-0904530"}, HV, {}, {}},
    // Berger: field 1 arrives as the vertical angle, field 2 as the horizontal.
    {"SdAnglesArriveAsEitherCall", {}, L"SD", {L"90.0000", L"12.3000", L"10"}, HV | Call::SlopeDistance, {}, {}},
    // A rejected first angle: the second one's call is not taken for it.
    {"RejectedAngleIsTheOneItCameFrom", {}, L"SD", {L"1x.5000", L"90.0000", L"10"},
     Call::VerticalAngle | Call::SlopeDistance, {{ValueKind::Angle, L"1x.50.00"}},
     {"1: rejected by the converter as 1x.50.00"}},
    // The first angle never reached a converter: the rejection is the second's.
    {"RejectionAfterARefusedAngle", {}, L"SD", {L"45", L"9x.0000", L"10"}, Call::SlopeDistance,
     {{ValueKind::Angle, L"9x.00.00"}},
     {"1: angle text without '.' shorter than 7 characters", "2: rejected by the converter as 9x.00.00"}},
    {"RejectedLengthSameTextAsTheField", {}, L"HD", {L"10.0000", L"5.0x0", L"0.1"},
     Call::HorizontalAngle | Call::HeightDifference, {{ValueKind::Length, L"5.0x0"}},
     {"2: rejected by the converter"}},
    // Two fields with the same text: each rejection goes to its own field.
    {"TwoEqualTextsTwoRejections", {}, L"XYZ", {L"x", L"x", L"3"}, Call::CoordinateZ,
     {{ValueKind::Length, L"x"}, {ValueKind::Length, L"x"}},
     {"1: rejected by the converter", "2: rejected by the converter"}},
    // An empty field carries nothing, unless a converter turned it down.
    {"EmptyFieldsAreNotLookedFor", {}, L"HV", {L"", L"90.0000"}, Call::VerticalAngle, {}, {}},
    {"EmptyTextTurnedDownIsNamed", {}, L"XYZ", {L"", L"20", L"30"}, Call::CoordinateX | Call::CoordinateZ,
     {{ValueKind::Length, L""}}, {"1: rejected by the converter"}},
    // Fields the plug-in never reads.
    {"BacksightBearingIsNeverRead", {}, L"BKB", {L"P7", L"xyz", L"123.4500"},
     Call::BacksightPoint | Call::BacksightAngle, {}, {}},
    {"FourthFieldIsNeverRead", {}, L"SS", {L"P2", L"1.600", L"CP", L"extra"},
     Call::BeginTarget | Call::TargetHeight | Call::PointCode, {}, {}},
    {"HvThirdFieldIsNeverRead", {}, L"HV", {L"12.3000", L"90.0000", L"5"}, HV, {}, {}},
    {"UnitsDeliverNoValue", {}, L"UNITS", {L"F", L"G"}, Call::Units, {}, {}},
    {"UnknownKeywordsAreSkippedLinesNotFields", {}, L"OFFSET", {L"0.100"}, 0, {}, {}},
    // A record without its name delivers nothing at all.
    {"TargetWithoutAName", {}, L"BS", {L"", L"1.5", L"X"}, 0, {},
     {"2: the record names no point", "3: the record names no point"}},
    {"StationWithoutAName", {}, L"STN", {L"", L"1.5"}, 0, {}, {"2: the record names no station"}},
    {"BacksightWithoutAName", {}, L"BKB", {L"", L"", L"90.0000"}, 0, {}, {"3: the record names no point"}},
    // The plug-in reads the atmosphere itself; the pressure only after a temperature.
    {"TemperatureNotANumber", {}, L"TEMP", {L"x", L"1013"}, 0, {},
     {"1: not a number", "2: not read: the temperature before it is not a number"}},
    {"NoTemperatureAtAll", {}, L"ATMOS", {L"", L"1013"}, 0, {},
     {"2: not read: the temperature before it is not a number"}},
    {"PressureNotANumber", {}, L"TEMP", {L"20", L"abc"}, Call::Temperature, {}, {"2: not a number"}},
    {"DateWithoutAYear", {}, L"DATE", {L"23.10"}, 0, {}, {"1: not a day, month and year"}},
    // After UNITS ...,G the angles reach the gon converter unchanged.
    {"GonAnglesAreNotRefused", {L"M,G"}, L"HV", {L"100", L"50"}, HV, {}, {}},
    {"GonAngleLostForNoKnownReason", {L",G"}, L"HV", {L"100", L"50"}, Call::HorizontalAngle, {}, {"2: "}},
    {"DegreesAgainAfterGon", {L"M,G", L"M,D"}, L"HV", {L"100", L"50.0000"}, Call::VerticalAngle, {},
     {"1: angle text without '.' shorter than 7 characters"}},
    {"OnlyExactlyGSwitches", {L"M,g"}, L"HV", {L"100", L"50"}, Call::HorizontalAngle, {},
     {"2: angle text without '.' shorter than 7 characters"}},
    // A turned-down text that matches no field is named all the same.
    {"RejectionOfNoField", {}, L"HV", {L"12.3000", L"90.0000"}, HV, {{ValueKind::Length, L"7"}},
     {"0: rejected by the converter"}},
};

class DeliveryTableTest : public ::testing::TestWithParam<DeliveryCase> {};

TEST_P(DeliveryTableTest, NamesEveryFieldThatGaveNoCall)
{
    const DeliveryCase& row = GetParam();
    DeliveryCheck check;
    std::vector<FieldLoss> losses;
    int line = 0;
    for (const std::wstring& units : row.before) {
        std::vector<std::wstring> fields;
        std::wstring field;
        for (const wchar_t c : units + L",") {
            if (c == L',') {
                fields.push_back(field);
                field.clear();
            } else {
                field += c;
            }
        }
        check.Line(line++, L"UNITS", fields, Call::Units, {}, losses);
    }
    check.Line(line, row.keyword, row.fields, row.arrived, row.rejected, losses);

    std::vector<std::string> lost;
    for (const FieldLoss& loss : losses) {
        EXPECT_EQ(line, loss.line);
        EXPECT_EQ(row.keyword, loss.keyword);
        std::string text = std::to_string(loss.field) + ": " + loss.reason;
        if (loss.converted)
            text += " as " + std::string(loss.converted->begin(), loss.converted->end());
        lost.push_back(text);
        if (loss.field > 0) {
            EXPECT_EQ(row.fields.at(static_cast<std::size_t>(loss.field - 1)), loss.text);
        }
    }
    EXPECT_EQ(row.lost, lost);
}

INSTANTIATE_TEST_SUITE_P(Lines, DeliveryTableTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<DeliveryCase>& info) { return info.param.name; });

TEST(DeliveryTable, EveryRecordKeywordReadsFieldsAndUnitsNone)
{
    for (const wchar_t* keyword : {L"STN", L"XYZ", L"XYH", L"YXZ", L"YXH", L"BKB", L"BS", L"FS", L"SS", L"HV", L"SD",
                                   L"HD", L"RES_OBS", L"DATE", L"TEMP", L"ATMOS"})
        EXPECT_NE(nullptr, RecordFields(keyword)) << std::string(keyword, keyword + std::wcslen(keyword));
    EXPECT_EQ(nullptr, RecordFields(L"UNITS"));
    EXPECT_EQ(nullptr, RecordFields(L"stn"));
}

TEST(DeliveryTable, RefusedAngleTextsAreTheNormalisersOwn)
{
    // Without '.', fewer than 7 characters once the leading signs are gone.
    for (const wchar_t* text : {L"", L"-", L"45", L"123456", L"-123456", L"+-12345"})
        EXPECT_TRUE(RefusedAngleText(text)) << std::string(text, text + std::wcslen(text));
    for (const wchar_t* text : {L"1234530", L"-0904530", L"90.", L".4530", L"12.3000", L"1.2"})
        EXPECT_FALSE(RefusedAngleText(text)) << std::string(text, text + std::wcslen(text));
}

// The bytes of a book: the encodings the plug-in cannot read, and where
// its input ends.
struct EncodingCase {
    std::string bytes;
    const char* name; // empty: none
    bool mark;
};

TEST(ByteScan, WideEncodingsByTheirMarkOrTheirZeroBytes)
{
    const std::string text = "STN A1,1.500,\r\n";
    std::string le, be;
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
        std::istringstream in(row.bytes);
        const ByteScan scan = ScanBytes(in);
        if (*row.name == 0) {
            EXPECT_FALSE(scan.encoding) << row.bytes;
            continue;
        }
        ASSERT_TRUE(scan.encoding) << row.name;
        EXPECT_EQ(row.name, scan.encoding->name);
        EXPECT_EQ(row.mark, scan.encoding->byteOrderMark) << row.name;
        EXPECT_FALSE(scan.end) << row.name;
    }
}

struct EndCase {
    const char* name;
    std::string bytes;
    bool cut;
    std::uint64_t offset, bytesAfter, linesAfter;
};

TEST(ByteScan, TheFirstEndOfFileMarkWithBytesAfterIt)
{
    const EndCase rows[] = {
        {"at a line's start", "A\r\nB\r\n\x1A" "C\r\nD", true, 6, 4, 2},
        {"on a line of its own", "A\nB\n\x1A\nC\n", true, 4, 3, 2},
        {"within a line, which was read in part", "AB\x1A" "C\nD\n", true, 2, 4, 1},
        {"the first of two", "A\n\x1A" "B\n\x1A" "C\n", true, 2, 5, 2},
        {"the last byte: nothing lost", "A\nB\n\x1A", false, 0, 0, 0},
        {"none", "A\nB\n", false, 0, 0, 0},
    };
    for (const EndCase& row : rows) {
        std::istringstream in(row.bytes);
        const ByteScan scan = ScanBytes(in);
        ASSERT_EQ(row.cut, scan.end.has_value()) << row.name;
        if (!row.cut)
            continue;
        EXPECT_EQ(row.offset, scan.end->offset) << row.name;
        EXPECT_EQ(row.bytesAfter, scan.end->bytesAfter) << row.name;
        EXPECT_EQ(row.linesAfter, scan.end->linesAfter) << row.name;
    }
}

TEST(ByteScan, AMarkBeyondTheFirstChunkIsFound)
{
    // 20 lines of 40 000 bytes, the mark after the tenth.
    std::string book;
    for (int i = 0; i < 20; ++i) {
        if (i == 10)
            book += '\x1A';
        book += std::string(39999, 'x') + "\n";
    }
    std::istringstream in(book);
    const ByteScan scan = ScanBytes(in);
    ASSERT_TRUE(scan.end);
    EXPECT_EQ(400000u, scan.end->offset);
    EXPECT_EQ(400000u, scan.end->bytesAfter);
    EXPECT_EQ(10u, scan.end->linesAfter);
}

} // namespace
