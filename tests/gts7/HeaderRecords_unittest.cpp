// DATE, UNITS, TEMP and ATMOS.
#include "tests/gts7/ParserPass.h"

#include <gtest/gtest.h>

namespace {

struct RecordCase {
    std::wstring line;
    Calls calls;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& row)
{
    return out << Quoted(row.line.c_str());
}

class DateTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(DateTest, YearMonthDayText)
{
    EXPECT_EQ(GetParam().calls, RealPassCalls({GetParam().line}));
}

const RecordCase dateCases[] = {
    {L"DATE 23.10.98", {"SetDate(\"19981023\")"}},
    {L"DATE 23-10-98", {"SetDate(\"19981023\")"}},
    {L"DATE 23/10/98", {"SetDate(\"19981023\")"}},
    // Day and month pass as written, not widened.
    {L"DATE 5.3.98", {"SetDate(\"199835\")"}},
    // Two-digit years: up to 80 in the 2000s, from 81 in the 1900s.
    {L"DATE 23.10.80", {"SetDate(\"20801023\")"}},
    {L"DATE 23.10.81", {"SetDate(\"19811023\")"}},
    {L"DATE 23.10.99", {"SetDate(\"19991023\")"}},
    {L"DATE 23.10.00", {"SetDate(\"20001023\")"}},
    {L"DATE 23.10.08", {"SetDate(\"20081023\")"}},
    {L"DATE 23.10.0098", {"SetDate(\"19981023\")"}},
    {L"DATE 23.10.100", {"SetDate(\"20001023\")"}},
    {L"DATE 23.10.999", {"SetDate(\"28991023\")"}},
    // A year written with its century is taken as it stands.
    {L"DATE 23.10.1998", {"SetDate(\"19981023\")"}},
    {L"DATE 1.1.2024", {"SetDate(\"202411\")"}},
    {L"DATE 23.10.1000", {"SetDate(\"10001023\")"}},
    {L"DATE 23.10.2147483647", {"SetDate(\"21474836471023\")"}},
    // Every non-digit separates, so empty parts stay in place.
    {L"DATE 23..98", {"SetDate(\"199823\")"}},
    {L"DATE .10.98", {"SetDate(\"199810\")"}},
    {L"DATE 23.10.98 14:05", {"SetDate(\"19981023\")"}},
    {L"DATE 15/03/07,09:44:26", {"SetDate(\"20070315\")"}},
    {L"DATE 23.10.-98", {}},
    // No year: nothing to say.
    {L"DATE 23.10.", {}},
    {L"DATE 23.10", {}},
    {L"DATE 231098", {}},
    {L"DATE", {}},
    {L"DATE ,23.10.98", {}},
    {L"DATE 23.10.99999999999", {}},
    {L"DATE 23.10.2147483648", {}},
};

INSTANTIATE_TEST_SUITE_P(Lines, DateTest, ::testing::ValuesIn(dateCases));

class AtmosphereTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(AtmosphereTest, PlainNumbersWithoutConverters)
{
    FakeHost host;
    const PassOutcome pass = RunPass(host, {GetParam().line});
    EXPECT_EQ(GetParam().calls, pass.log.All()) << "no converter is asked";
}

const RecordCase atmosphereCases[] = {
    {L"TEMP 20,1013.2", {"SetTemperature(20)", "SetPressure(1013.2)"}},
    {L"ATMOS 20,1013.2", {"SetTemperature(20)", "SetPressure(1013.2)"}},
    {L"ATMOS 20.0,1013,99", {"SetTemperature(20)", "SetPressure(1013)"}},
    {L"TEMP -5.5", {"SetTemperature(-5.5)"}},
    {L"TEMP x,1013", {}},
    {L"TEMP ,1013", {}},
    {L"TEMP", {}},
    {L"TEMP 20,x", {"SetTemperature(20)"}},
    {L"TEMP 20,", {"SetTemperature(20)"}},
    {L"TEMP 1e5,1e", {"SetTemperature(100000)"}},
    {L"TEMP 20C,1013", {}},
    {L"ATMOS 20,1013 hPa", {"SetTemperature(20)"}},
    {L"TEMP 20,1,013", {"SetTemperature(20)", "SetPressure(1)"}},
    // Texts of up to 1024 characters are read; a longer one is refused
    // unread, since reading it costs time by the square of its length.
    {L"TEMP " + std::wstring(1021, L'0') + L"2.5," + std::wstring(1020, L'0') + L"1013",
     {"SetTemperature(2.5)", "SetPressure(1013)"}},
    {L"TEMP " + std::wstring(1022, L'0') + L"2.5,1013", {}},
    {L"TEMP 20," + std::wstring(1021, L'0') + L"1013", {"SetTemperature(20)"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, AtmosphereTest, ::testing::ValuesIn(atmosphereCases));

// UNITS switches converters; what a switch asks of the provider and gives
// back shows in the host's log.
class UnitsTest : public ::testing::Test {
protected:
    Calls Run(const Lines& lines) { return RunPass(host, lines).log.All(); }

    FakeHost host;
};

TEST_F(UnitsTest, FeetSwitchesLengthsOnly)
{
    EXPECT_EQ(Calls({"provider.GetLinearConverter(1)", "linear1.AddRef()", "linear0.Release()",
    "linear1.Convert(\"3.5\")", "SetSlopeDistance(3.5)",
    "angle1.Convert(\"10.00.00\")", "SetHorizontalAngle(10)"}),
              Run({L"UNITS F", L"SD ,,3.5", L"HV 10.0000"}));
    EXPECT_EQ("", host.Unbalanced());
}

TEST_F(UnitsTest, GonReplacesTheNormaliser)
{
    // The normaliser goes, and with it its reference to the DMS converter;
    // gon text reaches the host as written.
    EXPECT_EQ(Calls({"provider.GetAngleConverter(4)", "angle4.AddRef()", "angle1.Release()",
    "angle4.Convert(\"99.8765\")", "SetHorizontalAngle(99.8765)",
    "linear0.Convert(\"2\")", "SetHorizontalDistance(2)"}),
              Run({L"UNITS M,G", L"HD 99.8765,2"}));
    EXPECT_EQ("", host.Unbalanced());
}

TEST_F(UnitsTest, EmptyLengthLetterStillSwitchesAngles)
{
    EXPECT_EQ(Calls({"provider.GetAngleConverter(4)", "angle4.AddRef()", "angle1.Release()"}),
              Run({L"UNITS ,G"}));
}

TEST_F(UnitsTest, FeetAndGonInOneRecord)
{
    EXPECT_EQ(Calls({"provider.GetLinearConverter(1)", "linear1.AddRef()", "linear0.Release()",
    "provider.GetAngleConverter(4)", "angle4.AddRef()", "angle1.Release()"}),
              Run({L"UNITS F,G"}));
    EXPECT_EQ("", host.Unbalanced());
}

TEST_F(UnitsTest, OtherLettersChangeNothing)
{
    EXPECT_EQ(Calls({"angle1.Convert(\"10.00.00\")", "SetHorizontalAngle(10)"}),
              Run({L"UNITS f,g", L"UNITS FT,GON", L"UNITS M,D", L"UNITS", L"UNITS G,F",
                   L"HV 10.0000"}));
}

TEST_F(UnitsTest, RepeatedLetterAsksAgainAndReleasesTheFirstReplacement)
{
    EXPECT_EQ(Calls({"provider.GetLinearConverter(1)", "linear1.AddRef()", "linear0.Release()",
    "provider.GetLinearConverter(1)", "linear1.AddRef()", "linear1.Release()",
    "provider.GetAngleConverter(4)", "angle4.AddRef()", "angle1.Release()",
    "provider.GetAngleConverter(4)", "angle4.AddRef()", "angle4.Release()"}),
              Run({L"UNITS F", L"UNITS F", L"UNITS ,G", L"UNITS ,G"}));
    EXPECT_EQ("", host.Unbalanced());
}

// A download of two jobs: feet and gon, then metres and degrees. "M" and
// "D" switch back only from feet and gon; the way back to degrees builds a
// new normaliser around a new DMS converter, as the parser's construction
// does. The last line of every row shows the units then in force.
struct UnitsSequence {
    Lines lines;
    Calls calls;
};

std::ostream& operator<<(std::ostream& out, const UnitsSequence& row)
{
    return out << Quoted(row.lines);
}

class UnitsSequenceTest : public ::testing::TestWithParam<UnitsSequence> {};

TEST_P(UnitsSequenceTest, SwitchesAndReferences)
{
    FakeHost host;
    EXPECT_EQ(GetParam().calls, RunPass(host, GetParam().lines).log.All());
    EXPECT_EQ("", host.Unbalanced());
}

const Calls ToFeet = {"provider.GetLinearConverter(1)", "linear1.AddRef()", "linear0.Release()"};
const Calls ToMetres = {"provider.GetLinearConverter(0)", "linear0.AddRef()", "linear1.Release()"};
const Calls ToGon = {"provider.GetAngleConverter(4)", "angle4.AddRef()", "angle1.Release()"};
// The new DMS converter, the normaliser's reference on it, the gon
// converter given back, then the temporary reference.
const Calls ToDegrees = {"provider.GetAngleConverter(1)", "angle1.AddRef()", "angle1.AddRef()",
    "angle4.Release()", "angle1.Release()"};
const Calls ReadInDegreesAndMetres = {"angle1.Convert(\"12.30.00\")", "SetHorizontalAngle(12.3)",
    "linear0.Convert(\"4\")", "SetHorizontalDistance(4)"};
const Calls ReadInGonAndFeet = {"angle4.Convert(\"12.3000\")", "SetHorizontalAngle(12.3)",
    "linear1.Convert(\"4\")", "SetHorizontalDistance(4)"};
const Calls ReadInDegreesAndFeet = {"angle1.Convert(\"12.30.00\")", "SetHorizontalAngle(12.3)",
    "linear1.Convert(\"4\")", "SetHorizontalDistance(4)"};
const Calls ReadInGonAndMetres = {"angle4.Convert(\"12.3000\")", "SetHorizontalAngle(12.3)",
    "linear0.Convert(\"4\")", "SetHorizontalDistance(4)"};

Calls operator+(Calls first, const Calls& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

const std::wstring Probe = L"HD 12.3000,4";

const UnitsSequence unitsSequences[] = {
    {{L"UNITS F", L"UNITS M", Probe}, ToFeet + ToMetres + ReadInDegreesAndMetres},
    {{L"UNITS ,G", L"UNITS ,D", Probe}, ToGon + ToDegrees + ReadInDegreesAndMetres},
    {{L"UNITS F,G", L"UNITS M,D", Probe}, ToFeet + ToGon + ToMetres + ToDegrees + ReadInDegreesAndMetres},
    // Metres and degrees in force already: nothing to switch.
    {{L"UNITS M,D", Probe}, ReadInDegreesAndMetres},
    {{L"UNITS ,D", Probe}, ReadInDegreesAndMetres},
    // The letters are case-sensitive, as "F" and "G" are.
    {{L"UNITS F", L"UNITS m", Probe}, ToFeet + ReadInDegreesAndFeet},
    {{L"UNITS F,G", L"UNITS M", Probe}, ToFeet + ToGon + ToMetres + ReadInGonAndMetres},
    {{L"UNITS ,G", L"UNITS ,D", L"UNITS ,G", Probe}, ToGon + ToDegrees + ToGon + ReadInGonAndMetres},
    {{L"UNITS F,G", L"UNITS f,d", Probe}, ToFeet + ToGon + ReadInGonAndFeet},
};

INSTANTIATE_TEST_SUITE_P(Sequences, UnitsSequenceTest, ::testing::ValuesIn(unitsSequences));

} // namespace
