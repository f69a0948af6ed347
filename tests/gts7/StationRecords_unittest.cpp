// STN, the coordinate records and BKB.
#include "tests/gts7/ParserPass.h"

#include <gtest/gtest.h>

namespace {

// Book lines and the real pass's expected target calls.
struct RecordCase {
    Lines lines;
    Calls calls;
};

// Prints a case as its quoted lines, since the rows carry no name.
std::ostream& operator<<(std::ostream& out, const RecordCase& row)
{
    return out << Quoted(row.lines);
}

class StationTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(StationTest, RealPassCalls)
{
    FakeHost host;
    // The converters reject "abc", so the rejected-field rows skip only that field's call.
    host.options.rejectAlso.insert(L"abc");
    EXPECT_EQ(GetParam().calls, RunPass(host, GetParam().lines).log.TargetCalls());
}

// Traced: the second BKB field is never read, so "xyz" costs nothing. "BKB P7,0" and "BKB P7,0,"
// give only the point. A record without a name gives nothing, not even its converted fields. XYZ,
// YXZ, XYH and YXH all send field 1 to Y and field 2 to X. An empty coordinate field sends no
// call.
const RecordCase stationCases[] = {
    {{L"STN P1,1.550,BP"},
     {"BeginStation(\"P1\")", "SetInstrumentHeight(1.55)", "MarkStationBP()", "SetPointCode(\"BP\")"}},
    {{L"STN P1"}, {"BeginStation(\"P1\")"}},
    {{L"STN P1,1.550"}, {"BeginStation(\"P1\")", "SetInstrumentHeight(1.55)"}},
    {{L"STN P1,1.550,bp"}, {"BeginStation(\"P1\")", "SetInstrumentHeight(1.55)", "SetPointCode(\"bp\")"}},
    {{L"STN P1,1.550,BPX"},
     {"BeginStation(\"P1\")", "SetInstrumentHeight(1.55)", "SetPointCode(\"BPX\")"}},
    {{L"STN P1,1.550,"}, {"BeginStation(\"P1\")", "SetInstrumentHeight(1.55)", "SetPointCode(\"\")"}},
    // A height the converter rejects skips only its own call.
    {{L"STN P1,abc,K"}, {"BeginStation(\"P1\")", "SetPointCode(\"K\")"}},
    {{L"STN P1,,K"}, {"BeginStation(\"P1\")", "SetPointCode(\"K\")"}},
    {{L"STN P1,1.5,K,extra"}, {"BeginStation(\"P1\")", "SetInstrumentHeight(1.5)", "SetPointCode(\"K\")"}},
    // No name, no station.
    {{L"STN"}, {}},
    {{L"STN ,1.5,BP"}, {}},

    {{L"XYZ 10,20,30"}, {"SetCoordinateY(10)", "SetCoordinateX(20)", "SetCoordinateZ(30)"}},
    // The four keywords read their fields alike: field 1 is always Y.
    {{L"YXZ 10,20,30"}, {"SetCoordinateY(10)", "SetCoordinateX(20)", "SetCoordinateZ(30)"}},
    {{L"XYH 10,20,30"}, {"SetCoordinateY(10)", "SetCoordinateX(20)", "SetCoordinateZ(30)"}},
    {{L"YXH 10,20,30"}, {"SetCoordinateY(10)", "SetCoordinateX(20)", "SetCoordinateZ(30)"}},
    {{L"XYZ 10,20"}, {"SetCoordinateY(10)", "SetCoordinateX(20)"}},
    {{L"XYZ ,20,30"}, {"SetCoordinateX(20)", "SetCoordinateZ(30)"}},
    {{L"XYZ 10,abc,30"}, {"SetCoordinateY(10)", "SetCoordinateZ(30)"}},
    {{L"XYZ"}, {}},

    {{L"BKB P7,xyz,123.4500"}, {"SetBacksightPoint(\"P7\")", "SetBacksightAngle(123.45)"}},
    {{L"BKB P7,0"}, {"SetBacksightPoint(\"P7\")"}},
    {{L"BKB P7,0,"}, {"SetBacksightPoint(\"P7\")"}},
    {{L"BKB ,,90"}, {}},
    {{L"BKB"}, {}},

    // After UNITS the same records read with the new converters.
    {{L"UNITS F,G", L"STN P1,5.0", L"XYZ 1,2,3", L"BKB P7,,123.4500"},
     {"BeginStation(\"P1\")", "SetInstrumentHeight(5)", "SetCoordinateY(1)", "SetCoordinateX(2)",
      "SetCoordinateZ(3)", "SetBacksightPoint(\"P7\")", "SetBacksightAngle(123.45)"}},
};

// Without a name generator gtest numbers the cases, and the operator above labels them by their
// lines.
INSTANTIATE_TEST_SUITE_P(Lines, StationTest, ::testing::ValuesIn(stationCases));

TEST(StationRecords, ConvertersReceiveTheFieldsAsWritten)
{
    FakeHost host;
    host.options.logCounting = false;
    const Lines lines = {L"STN P1,1.550", L"XYZ ,20,30", L"BKB P7,xyz,123.4500",
                         L"UNITS F,G", L"STN P2,5.0", L"BKB P7,,123.4500"};
    // An empty field still reaches the converter, as Convert(""), and its rejection drops the
    // call. "123.4500" becomes "123.45.00" for angle kind 1, as degrees, minutes and seconds.
    // After UNITS F,G, kinds 1 and 4 get the text as written, such as "5.0" and "123.4500".
    EXPECT_EQ(Calls({"linear0.Convert(\"1.550\")", "linear0.Convert(\"\")", "linear0.Convert(\"20\")",
                     "linear0.Convert(\"30\")", "angle1.Convert(\"123.45.00\")",
                     "linear1.Convert(\"5.0\")", "angle4.Convert(\"123.4500\")"}),
              Conversions(RunPass(host, lines).log));
}

TEST(StationRecords, StationWithoutNameLeavesTheOpenStationAlone)
{
    // A nameless STN neither flushes nor opens: the observation pending
    // since S1 goes out at the RES_OBS line, after S1's other records.
    EXPECT_EQ(Calls({"BeginStation(\"S1\")", "BeginTarget(\"T1\")", "BeginTarget(\"A\")",
                     "SetTargetHeight(1.5)", "BeginTarget(\"B\")"}),
              RealPassCalls({L"RES_OBS A,1.5", L"STN S1", L"STN ,2", L"BS T1", L"RES_OBS B"}));
}

TEST(StationRecords, DryPassDeclaresPendingPointsOnTheHostsTarget)
{
    FakeHost host;
    const Lines lines = {L"RES_OBS R1,1.5", L"RES_OBS R2", L"STN S1,1.5,BP", L"STN S2"};
    // R1 and R2 are declared at S1 and again at S2. In the real pass they are delivered after S1's
    // records, before S2 begins.
    EXPECT_EQ(Calls({"DeclareResectionPoint(\"R1\")", "DeclareResectionPoint(\"R2\")",
                     "DeclareResectionPoint(\"R1\")", "DeclareResectionPoint(\"R2\")"}),
              RunPass(host, lines, true).log.TargetCalls());
    // The real pass never declares.
    EXPECT_EQ(Calls({"BeginStation(\"S1\")", "SetInstrumentHeight(1.5)", "MarkStationBP()",
                     "SetPointCode(\"BP\")", "BeginTarget(\"R1\")", "SetTargetHeight(1.5)",
                     "BeginTarget(\"R2\")", "BeginStation(\"S2\")"}),
              RunPass(host, lines, false).log.TargetCalls());
}

TEST(StationRecords, NamelessStationDeclaresNothing)
{
    FakeHost host;
    // A station without a name opens nothing, so R1 has no station to be declared at.
    EXPECT_EQ(Calls(), RunPass(host, {L"RES_OBS R1", L"STN", L"STN ,1.5"}, true).log.TargetCalls());
}

TEST(StationRecords, PointsWithoutAFollowingStationAreNeverDeclared)
{
    FakeHost host;
    // R1 is declared at S1. R2 follows the last station and is never declared, even though an SD
    // fills it.
    EXPECT_EQ(Calls({"DeclareResectionPoint(\"R1\")"}),
              RunPass(host, {L"RES_OBS R1", L"STN S1", L"RES_OBS R2", L"SD 1.0000,2.0000,3"}, true)
                  .log.TargetCalls());
}

} // namespace
