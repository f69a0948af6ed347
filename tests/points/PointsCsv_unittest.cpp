// The point list as CSV, byte for byte: the header, the fields quoted
// where CSV needs it, the numbers to the millimetre, CRLF and the UTF-8
// byte-order mark.
#include "host/points/PointsCsv.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Host::LinearUnit;
using Host::Plan::PlanePoint;
using namespace Host::Points;

// A text and the CSV field CsvField must make of it.
struct FieldRow {
    const char* text;
    const char* field;
};

std::ostream& operator<<(std::ostream& out, const FieldRow& row)
{
    return out << row.field;
}

class CsvFieldTable : public ::testing::TestWithParam<FieldRow> {};

TEST_P(CsvFieldTable, IsQuotedOnlyWhereCsvNeedsIt)
{
    // Quoting is needed for a comma, a quote, CR or LF, or a space at either end; inside quotes
    // each quote is doubled, so say "hi" becomes "say ""hi""" with the outer quotes added.
    EXPECT_EQ(GetParam().field, CsvField(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CsvFieldTable,
    ::testing::Values(FieldRow{"S1", "S1"}, FieldRow{"", ""}, FieldRow{"in side", "in side"},
                      FieldRow{"a,b", "\"a,b\""}, FieldRow{"say \"hi\"", "\"say \"\"hi\"\"\""},
                      FieldRow{"\"", "\"\"\"\""}, FieldRow{"two\r\nlines", "\"two\r\nlines\""},
                      FieldRow{"line\nfeed", "\"line\nfeed\""}, FieldRow{" lead", "\" lead\""},
                      FieldRow{"trail ", "\"trail \""},
                      // Cyrillic stays as it is, in UTF-8.
                      FieldRow{"\xD0\x9F\xD0\xA1" "1", "\xD0\x9F\xD0\xA1" "1"},
                      FieldRow{"traverse, adjusted", "\"traverse, adjusted\""}));

// A value and the text Millimetres must give for it.
struct NumberRow {
    double value;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const NumberRow& row)
{
    return out << row.text;
}

class MillimetreTable : public ::testing::TestWithParam<NumberRow> {};

TEST_P(MillimetreTable, HaveAPointAndThreeDecimals)
{
    // Always three decimals after a point: 1152.8456 would become 1152.846, and 4521800 gets .000
    // added.
    EXPECT_EQ(GetParam().text, Millimetres(GetParam().value));
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, MillimetreTable,
    ::testing::Values(NumberRow{0, "0.000"}, NumberRow{0.1, "0.100"}, NumberRow{-12.3456, "-12.346"},
                      NumberRow{1152.846, "1152.846"}, NumberRow{4521800, "4521800.000"},
                      // Feet from metres: 15000 ft × 0.3048 ÷ 0.3048 is a hair off.
                      NumberRow{15000.000000000002, "15000.000"}, NumberRow{14999.999999999998, "15000.000"},
                      // What rounds to zero has no sign.
                      NumberRow{-0.0004, "0.000"}, NumberRow{-1e-12, "0.000"}, NumberRow{-0.0006, "-0.001"},
                      NumberRow{1e-9, "0.000"}));

// Builds one point row; the station defaults to empty and matters only for the words of a side
// shot.
PointRow Row(const std::wstring& name, std::optional<PlanePoint> position, std::optional<double> height,
             const std::wstring& code, Fixed fixed, const std::wstring& station = std::wstring())
{
    PointRow row;
    row.name = name;
    row.position = position;
    row.height = height;
    row.code = code;
    row.fixed = fixed;
    row.station = station;
    return row;
}

// Each row gives name, north, east, height, code, fixed words, unit and part; an empty position or
// height leaves its fields empty rather than writing zero.
TEST(PointsCsv, GivesOneRowPerPointOfEachPartInItsUnit)
{
    PartPoints first;
    first.part = 1;
    first.points = {
        Row(L"S1", PlanePoint{5000, 1000}, 120.45, L"BP", Fixed::Given),
        Row(L"S2", PlanePoint{4985.4104, 1152.8456}, std::nullopt, L"TRV", Fixed::TraverseAdjusted),
        Row(L"101", PlanePoint{-3.2, 0.0001}, -1.5, L"FENCE, NEW", Fixed::SideShot, L"S1"),
        Row(L"\x041F\x0421\"2", std::nullopt, std::nullopt, L"", Fixed::NoDistance),
    };
    PartPoints second;
    second.part = 2;
    // The second part is already in feet: its numbers are written as they stand and only the unit
    // column says foot.
    second.unit = LinearUnit::Foot;
    second.points = {
        Row(L"CP1", PlanePoint{8000, 15000}, 412.3, L"", Fixed::Given),
        Row(L"R1", std::nullopt, std::nullopt, L"", Fixed::ResectionNotComputed),
    };
    // The output starts with the UTF-8 byte-order mark and ends every line, the header included,
    // with CR LF.
    EXPECT_EQ("\xEF\xBB\xBF"
              "name,north,east,height,code,fixed,unit,part\r\n"
              "S1,5000.000,1000.000,120.450,BP,given,metre,1\r\n"
              "S2,4985.410,1152.846,,TRV,\"traverse, adjusted\",metre,1\r\n"
              "101,-3.200,0.000,-1.500,\"FENCE, NEW\",side shot from S1,metre,1\r\n"
              "\"\xD0\x9F\xD0\xA1\"\"2\",,,,,not fixed: no distance,metre,1\r\n"
              "CP1,8000.000,15000.000,412.300,,given,foot,2\r\n"
              "R1,,,,,\"resection point, not computed\",foot,2\r\n",
              PointsCsv(FilePoints{first, second}));
}

TEST(PointsCsv, ABookWithoutPointsHasTheHeaderAlone)
{
    // Both an empty file and a file with one empty part give just the mark and the header.
    EXPECT_EQ("\xEF\xBB\xBFname,north,east,height,code,fixed,unit,part\r\n", PointsCsv(FilePoints{}));
    EXPECT_EQ("\xEF\xBB\xBFname,north,east,height,code,fixed,unit,part\r\n", PointsCsv(FilePoints{PartPoints()}));
}

} // namespace
