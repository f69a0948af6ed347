// The host's converters: what each kind reads and what it rejects. The
// angle texts are the ones the GTS-7 module hands over after unpacking.
#include "host/session/CallTrace.h"
#include "host/session/ConverterKinds.h"
#include "host/text/ValueText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

namespace {

// Picks ReadLength or ReadAngle for a row.
enum class Family { Linear, Angle };

struct ConversionCase {
    Family family;
    // The converter kind passed to the reader; the tables show linear 0 reading metres, linear 1
    // feet, angle 1 dotted DMS and angle 4 gon, with any other kind rejecting.
    int kind;
    const wchar_t* text;
    bool accepted;
    // Compared only when accepted is true.
    double expected; // metres or degrees
};

std::ostream& operator<<(std::ostream& out, const ConversionCase& row)
{
    std::string text;
    // Wide characters outside ASCII print as '?', so a row's name stays readable.
    for (const wchar_t* p = row.text; *p; ++p)
        text += static_cast<char>(*p < 128 ? *p : '?');
    return out << (row.family == Family::Linear ? "linear" : "angle") << row.kind << " \"" << text << "\"";
}

// One arc second in degrees, for building expected DMS values.
const double second = 1.0 / 3600;

class HostConverterTable : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(HostConverterTable, ReadsOrRejects)
{
    const ConversionCase& row = GetParam();
    // A sentinel: a rejected text must leave it untouched.
    double value = -12345;
    const bool accepted = row.family == Family::Linear ? Host::ConverterKinds::ReadLength(row.kind, row.text, &value)
                                                       : Host::ConverterKinds::ReadAngle(row.kind, row.text, &value);
    // ASSERT stops the row so that a wrong verdict does not also report a meaningless value.
    ASSERT_EQ(row.accepted, accepted);
    if (row.accepted)
        EXPECT_NEAR(row.expected, value, 1e-9);
    else
        EXPECT_EQ(-12345, value) << "a rejected text leaves the value alone";
}

// Metres accept an optional sign and digits with at most one dot and at least one digit ("+2",
// ".5", "2."); exponents, commas, spaces, units, "nan" and non-ASCII digits are rejected.
INSTANTIATE_TEST_SUITE_P(
    Metres, HostConverterTable,
    ::testing::Values(ConversionCase{Family::Linear, 0, L"1.500", true, 1.5},
                      ConversionCase{Family::Linear, 0, L"-1.25000", true, -1.25},
                      ConversionCase{Family::Linear, 0, L"+2", true, 2},
                      ConversionCase{Family::Linear, 0, L".5", true, 0.5},
                      ConversionCase{Family::Linear, 0, L"2.", true, 2},
                      ConversionCase{Family::Linear, 0, L"4521800.000", true, 4521800},
                      ConversionCase{Family::Linear, 0, L"", false, 0},
                      ConversionCase{Family::Linear, 0, L"-", false, 0},
                      ConversionCase{Family::Linear, 0, L".", false, 0},
                      ConversionCase{Family::Linear, 0, L"1e3", false, 0},
                      ConversionCase{Family::Linear, 0, L"1,5", false, 0},
                      ConversionCase{Family::Linear, 0, L"1.2.3", false, 0},
                      ConversionCase{Family::Linear, 0, L" 1.5", false, 0},
                      ConversionCase{Family::Linear, 0, L"1.5m", false, 0},
                      ConversionCase{Family::Linear, 0, L"1-5", false, 0},
                      ConversionCase{Family::Linear, 0, L"nan", false, 0},
                      ConversionCase{Family::Linear, 0, L"\x0661", false, 0}));

// Feet are multiplied by 0.3048: 5.25 gives 1.6002 and -1.68 gives -0.512064.
INSTANTIATE_TEST_SUITE_P(
    Feet, HostConverterTable,
    ::testing::Values(ConversionCase{Family::Linear, 1, L"100", true, 30.48},
                      ConversionCase{Family::Linear, 1, L"5.25", true, 1.6002},
                      ConversionCase{Family::Linear, 1, L"-1.68", true, -0.512064},
                      ConversionCase{Family::Linear, 1, L"1ft", false, 0},
                      ConversionCase{Family::Linear, 1, L"", false, 0},
                      // Kinds the host does not know read nothing.
                      ConversionCase{Family::Linear, 2, L"1.000", false, 0}));

INSTANTIATE_TEST_SUITE_P(
    DottedDms, HostConverterTable,
    ::testing::Values(ConversionCase{Family::Angle, 1, L"12.30.00", true, 12.5},
                      ConversionCase{Family::Angle, 1, L"123.45.30", true, 123 + 45.0 / 60 + 30 * second},
                      ConversionCase{Family::Angle, 1, L"123.45.30.5", true, 123 + 45.0 / 60 + 30.5 * second},
                      ConversionCase{Family::Angle, 1, L"123.45.30.55", true, 123 + 45.0 / 60 + 30.55 * second},
                      ConversionCase{Family::Angle, 1, L"-90.30.30.0", true, -(90.5 + 30 * second)},
                      ConversionCase{Family::Angle, 1, L"90.", true, 90},
                      ConversionCase{Family::Angle, 1, L".45.30", true, 45.0 / 60 + 30 * second},
                      ConversionCase{Family::Angle, 1, L"0.00.00", true, 0},
                      ConversionCase{Family::Angle, 1, L"123.45", true, 123.75},
                      // Short groups are the leading decimal places of the
                      // packed field: 90.4 is 90°40', 123.453 is 123°45'30".
                      ConversionCase{Family::Angle, 1, L"90.4", true, 90 + 40.0 / 60},
                      ConversionCase{Family::Angle, 1, L"123.45.3", true, 123.75 + 30 * second},
                      // Seven or more packed digits without a dot.
                      ConversionCase{Family::Angle, 1, L"123.45.301", true, 123.75 + 30.1 * second},
                      ConversionCase{Family::Angle, 1, L"-090.45.30", true, -(90.75 + 30 * second)},
                      ConversionCase{Family::Angle, 1, L"359.59.59.9", true, 360 - 0.1 * second},
                      ConversionCase{Family::Angle, 1, L"400.00.00", true, 400},
                      ConversionCase{Family::Angle, 1, L"123", true, 123},
                      ConversionCase{Family::Angle, 1, L"12.60.00", false, 0},
                      ConversionCase{Family::Angle, 1, L"12.30.60", false, 0},
                      ConversionCase{Family::Angle, 1, L"12-3.45.30", false, 0},
                      ConversionCase{Family::Angle, 1, L"--5.10.20", false, 0},
                      ConversionCase{Family::Angle, 1, L"12.3.00", false, 0},
                      ConversionCase{Family::Angle, 1, L"12.30.0.5", false, 0},
                      ConversionCase{Family::Angle, 1, L"12..00", false, 0},
                      ConversionCase{Family::Angle, 1, L"12.30.00.5.1", false, 0},
                      // A group that ends the text may be empty, as in "90.".
                      ConversionCase{Family::Angle, 1, L"12.30.00.", true, 12.5},
                      ConversionCase{Family::Angle, 1, L".", false, 0},
                      ConversionCase{Family::Angle, 1, L"-", false, 0},
                      ConversionCase{Family::Angle, 1, L"", false, 0},
                      ConversionCase{Family::Angle, 1, L"12,30,00", false, 0}));

// Gon are multiplied by 0.9: 100 gives 90, 0.0012 gives 0.00108 and 399.9999 gives 359.99991;
// dotted text and kinds 0 and 2 are rejected.
INSTANTIATE_TEST_SUITE_P(
    Gon, HostConverterTable,
    ::testing::Values(ConversionCase{Family::Angle, 4, L"100.0000", true, 90},
                      ConversionCase{Family::Angle, 4, L"0.0012", true, 0.00108},
                      ConversionCase{Family::Angle, 4, L"399.9999", true, 359.99991},
                      ConversionCase{Family::Angle, 4, L"-50", true, -45},
                      ConversionCase{Family::Angle, 4, L"100.00.00", false, 0},
                      ConversionCase{Family::Angle, 4, L"100g", false, 0},
                      ConversionCase{Family::Angle, 4, L"", false, 0},
                      ConversionCase{Family::Angle, 0, L"12.30.00", false, 0},
                      ConversionCase{Family::Angle, 2, L"100", false, 0}));

// A number a double cannot hold is no reading, not infinity or zero.
TEST(HostConverter, NumbersBeyondADoubleAreRejected)
{
    // A 1 followed by 400 zeros overflows a double, and 1e-401 lies below its least positive
    // value.
    const std::wstring huge = L"1" + std::wstring(400, L'0');
    const std::wstring tiny = L"0." + std::wstring(400, L'0') + L"1";
    for (const std::wstring& text : {huge, tiny}) {
        double value = -12345;
        EXPECT_FALSE(Host::ConverterKinds::ReadLength(0, text, &value)) << text.size();
        EXPECT_FALSE(Host::ConverterKinds::ReadAngle(4, text, &value)) << text.size();
        EXPECT_EQ(-12345, value);
    }
    // The least a double holds is still a number.
    double least = 0;
    // 1e-311 is below the least normal double but still held as a subnormal one, so it reads.
    EXPECT_TRUE(Host::ConverterKinds::ReadLength(0, L"0." + std::wstring(310, L'0') + L"1", &least));
    EXPECT_NEAR(1e-311, least, 1e-320);
}

// The provider hands out only the kinds the host reads, each a new object
// that goes away with its last reference.
TEST(HostConverterProvider, HandsOutKnownKindsOnly)
{
    // The log records each call on a converter as text, checked against the expected lines at the
    // end.
    HostKit::CallLog trace;
    HostKit::Options options;
    options.numberConverters = true;
    const Host::ConverterKinds kinds;
    HostKit::Registry registry(trace, options);
    HostKit::ConverterProvider* provider = registry.Make<HostKit::ConverterProvider>(kinds);
    // The reference its maker holds.
    provider->Hold();
    Plugin::ILinearConverter* feet = provider->GetLinearConverter(1);
    Plugin::IAngleConverter* gon = provider->GetAngleConverter(4);
    ASSERT_NE(nullptr, feet);
    ASSERT_NE(nullptr, gon);
    // A kind is looked up per family: 4 is a known angle kind but no linear one, and 0 the
    // reverse.
    EXPECT_EQ(nullptr, provider->GetLinearConverter(4));
    EXPECT_EQ(nullptr, provider->GetAngleConverter(0));

    double value = 0;
    EXPECT_TRUE(feet->Convert(L"10", &value));
    EXPECT_NEAR(3.048, value, 1e-12);
    gon->AddRef();
    // Release returns false while another reference remains and true when the last one goes.
    EXPECT_FALSE(gon->Release());
    // The provider and both converters are alive until they are released.
    EXPECT_EQ(3u, registry.Alive().size());
    EXPECT_TRUE(feet->Release());
    EXPECT_TRUE(gon->Release());
    EXPECT_TRUE(provider->Release());
    EXPECT_TRUE(registry.Alive().empty());

    const std::vector<std::string> expected = {
        "provider.GetLinearConverter(1) -> linear1#1",
        "provider.GetAngleConverter(4) -> angle4#1",
        "provider.GetLinearConverter(4) -> null",
        "provider.GetAngleConverter(0) -> null",
        "linear1#1.Convert(\"10\") -> true, 3.048",
        "angle4#1.AddRef()",
        "angle4#1.Release() -> false",
        "linear1#1.Release() -> true",
        "angle4#1.Release() -> true",
        "provider.Release() -> true",
    };
    EXPECT_EQ(expected, Host::TraceLines(trace));
}

struct DmsText {
    double degrees;
    const char* text;
};

class DmsFormatTable : public ::testing::TestWithParam<DmsText> {};

TEST_P(DmsFormatTable, RoundsOnceToHundredthsOfASecond)
{
    // FormatDms rounds the seconds once to hundredths and shows at least one decimal: 30.5 stays
    // "30.5", 30.55 "30.55".
    EXPECT_EQ(GetParam().text, Host::FormatDms(GetParam().degrees));
}

INSTANTIATE_TEST_SUITE_P(
    Listing, DmsFormatTable,
    ::testing::Values(DmsText{12.5, "12\u00B030'00.0\""},
                      DmsText{123 + 45.0 / 60 + 30.5 * second, "123\u00B045'30.5\""},
                      DmsText{123 + 45.0 / 60 + 30.55 * second, "123\u00B045'30.55\""},
                      DmsText{-(90.5 + 30 * second), "-90\u00B030'30.0\""},
                      // 59.996" carries into the next minute and degree.
                      DmsText{359 + 59.0 / 60 + 59.996 * second, "360\u00B000'00.0\""},
                      DmsText{-0.001 * second, "0\u00B000'00.0\""},
                      DmsText{0, "0\u00B000'00.0\""}));

struct LengthText {
    double metres;
    const char* text;
};

class LengthFormatTable : public ::testing::TestWithParam<LengthText> {};

TEST_P(LengthFormatTable, ShowsTenthsOfMillimetresOnlyWhenThere)
{
    // FormatLength shows millimetres always and a fourth decimal only when it is not zero: 1.6002
    // stays, 1.52 becomes "1.520", -0.512064 rounds to "-0.5121" and -0.00001 to "0.000" without a
    // sign.
    EXPECT_EQ(GetParam().text, Host::FormatLength(GetParam().metres));
}

INSTANTIATE_TEST_SUITE_P(Listing, LengthFormatTable,
                         ::testing::Values(LengthText{1.52, "1.520"}, LengthText{1.6002, "1.6002"},
                                           LengthText{30.48, "30.480"}, LengthText{-0.512064, "-0.5121"},
                                           LengthText{-0.00001, "0.000"}, LengthText{4521800, "4521800.000"}));

} // namespace
