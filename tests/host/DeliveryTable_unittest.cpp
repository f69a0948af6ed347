// What the import report makes of one line against the calls that arrived
// for it: a field that held a value and gave no call is named with the
// reason, and a field the plug-in never reads, or one that arrived as
// either of two calls, is not.
#include "host/audit/DeliveryTable.h"

#include <gtest/gtest.h>

#include <cwchar>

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
    // An empty field carries nothing.
    {"EmptyFieldsAreNotLookedFor", {}, L"HV", {L"", L"90.0000"}, Call::VerticalAngle, {}, {}},
    // "." has no digits, as an empty field has none: the rejection is the
    // second field's, and the empty first one is still no loss.
    {"DotTurnedDownAfterAnEmptyField", {L",G"}, L"HV", {L"", L"."}, 0, {{ValueKind::Angle, L"."}},
     {"2: rejected by the converter"}},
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


} // namespace
