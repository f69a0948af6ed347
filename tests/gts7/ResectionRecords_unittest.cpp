// RES_OBS: held back, filled by the next SD line, declared in the dry pass
// and delivered as targets of the station they belong to.
#include "tests/gts7/ParserPass.h"

#include <gtest/gtest.h>

namespace {

// Two resection observations before the first station, then a station
// with a target of its own, then the next station.
const Lines resectionBook = {
    L"RES_OBS A,1.500",
    L"SD 10.0000,90.0000,25.000",
    L"RES_OBS B,1.600",
    L"SD 20.0000,91.0000,30.000",
    L"STN S1,1.450",
    L"BS T1,1.700",
    L"SD 30.0000,92.0000,35.000",
    L"STN S2,1.400",
};

// Traced: T1 and its SD go out at once under S1. A and B come before any station and are held
// back, each filled by the SD right after it. They are delivered after S1's own records and before
// BeginStation S2. A held-back target sends its height last, whereas BS sends it right after
// BeginTarget.
TEST(ResectionRecords, RealPassDeliversBeforeTheNextStation)
{
    FakeHost host;
    EXPECT_EQ(Calls({"BeginStation(\"S1\")", "SetInstrumentHeight(1.45)",
                     "BeginTarget(\"T1\")", "SetTargetHeight(1.7)", "SetHorizontalAngle(30)",
                     "SetVerticalAngle(92)", "SetSlopeDistance(35)",
                     "BeginTarget(\"A\")", "SetHorizontalAngle(10)", "SetVerticalAngle(90)",
                     "SetSlopeDistance(25)", "SetTargetHeight(1.5)",
                     "BeginTarget(\"B\")", "SetHorizontalAngle(20)", "SetVerticalAngle(91)",
                     "SetSlopeDistance(30)", "SetTargetHeight(1.6)",
                     "BeginStation(\"S2\")", "SetInstrumentHeight(1.4)"}),
              RunPass(host, resectionBook, false).log.TargetCalls());
}

// A and B are declared at each station, once at S1 and again at S2, while the dry pass delivers no
// targets.
TEST(ResectionRecords, DryPassDeclaresAtEachStationAndDeliversNothing)
{
    FakeHost host;
    EXPECT_EQ(Calls({"DeclareResectionPoint(\"A\")", "DeclareResectionPoint(\"B\")",
                     "DeclareResectionPoint(\"A\")", "DeclareResectionPoint(\"B\")"}),
              RunPass(host, resectionBook, true).log.TargetCalls());
}

// With device type 1, the SD read under a station exchanges its first two fields: field 1 goes to
// SetVerticalAngle. A's stored SD keeps field order. The first two calls, S1's station calls, are
// skipped by the slice.
TEST(ResectionRecords, BergerExchangesOnlyTheAnglesThatGoStraightToTheHost)
{
    FakeHost host;
    const Calls calls = RunPass(host, resectionBook, false, 1).log.TargetCalls();
    // The total matches the device-0 pass, so the exchange changes order and meaning but adds or
    // drops no call.
    ASSERT_EQ(19u, calls.size());
    EXPECT_EQ(Calls({"BeginTarget(\"T1\")", "SetTargetHeight(1.7)", "SetVerticalAngle(30)",
                     "SetHorizontalAngle(92)", "SetSlopeDistance(35)",
                     "BeginTarget(\"A\")", "SetHorizontalAngle(10)", "SetVerticalAngle(90)",
                     "SetSlopeDistance(25)", "SetTargetHeight(1.5)"}),
              Calls(calls.begin() + 2, calls.begin() + 12));
}

// `real` holds the real pass's target calls and `declared` the dry pass's.
struct SequenceCase {
    const char* name;
    Lines lines;
    Calls real;
    Calls declared;
};

std::ostream& operator<<(std::ostream& out, const SequenceCase& row)
{
    return out << row.name;
}

class ResectionSequenceTest : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(ResectionSequenceTest, RealPassAndDeclarations)
{
    FakeHost host;
    // The host's converters reject "abc", which drives the rejected-field rows.
    host.options.rejectAlso.insert(L"abc");
    EXPECT_EQ(GetParam().declared, RunPass(host, GetParam().lines, true).log.TargetCalls())
        << "dry pass";
    EXPECT_EQ(GetParam().real, RunPass(host, GetParam().lines, false).log.TargetCalls())
        << "real pass";
}

// Notable traces: a second RES_OBS takes the next SD, and A keeps only its height. The second SD
// after a filled record goes straight out, before A, which waits for the end. An SD whose every
// field is rejected still ends the wait. A RES_OBS that no station follows is never declared. When
// two stations pass, A goes out at S2 and the later SD belongs to S2.
const SequenceCase sequenceCases[] = {
    {"AfterTheLastStationDeliveredAtTheEndNeverDeclared",
     {L"STN S1", L"RES_OBS A,1.5", L"SD 1.0000,2.0000,3", L"HV 4.0000"},
     {"BeginStation(\"S1\")", "SetHorizontalAngle(4)", "BeginTarget(\"A\")", "SetHorizontalAngle(1)",
      "SetVerticalAngle(2)", "SetSlopeDistance(3)", "SetTargetHeight(1.5)"},
     {}},
    {"WithoutAnyStation",
     {L"RES_OBS A,1.5", L"SD 1.0000,2.0000,3"},
     {"BeginTarget(\"A\")", "SetHorizontalAngle(1)", "SetVerticalAngle(2)", "SetSlopeDistance(3)",
      "SetTargetHeight(1.5)"},
     {}},
    {"EmptyNameIsKept",
     {L"RES_OBS ,1.5", L"STN S1", L"STN S2"},
     {"BeginStation(\"S1\")", "BeginTarget(\"\")", "SetTargetHeight(1.5)", "BeginStation(\"S2\")"},
     {"DeclareResectionPoint(\"\")", "DeclareResectionPoint(\"\")"}},
    {"NothingAfterTheKeyword",
     {L"STN S1", L"BS T1", L"RES_OBS"},
     {"BeginStation(\"S1\")", "BeginTarget(\"T1\")", "BeginTarget(\"\")"},
     {}},
    {"RecordForgottenWithTheListWhenTwoStationsPass",
     {L"RES_OBS A,1.5", L"STN S1", L"HV 9.0000", L"STN S2", L"SD 1.0000,2.0000,3"},
     {"BeginStation(\"S1\")", "SetHorizontalAngle(9)", "BeginTarget(\"A\")", "SetTargetHeight(1.5)",
      "BeginStation(\"S2\")", "SetHorizontalAngle(1)", "SetVerticalAngle(2)", "SetSlopeDistance(3)"},
     {"DeclareResectionPoint(\"A\")", "DeclareResectionPoint(\"A\")"}},
    {"SdAfterATargetStillFillsTheCurrentRecord",
     {L"RES_OBS A,1.5", L"STN S1", L"BS T1", L"SD 1.0000,2.0000,3"},
     {"BeginStation(\"S1\")", "BeginTarget(\"T1\")", "BeginTarget(\"A\")", "SetHorizontalAngle(1)",
      "SetVerticalAngle(2)", "SetSlopeDistance(3)", "SetTargetHeight(1.5)"},
     {"DeclareResectionPoint(\"A\")"}},
    {"NewerRecordTakesTheSd",
     {L"RES_OBS A,1.5", L"RES_OBS B,1.6", L"SD 1.0000,2.0000,3"},
     {"BeginTarget(\"A\")", "SetTargetHeight(1.5)", "BeginTarget(\"B\")", "SetHorizontalAngle(1)",
      "SetVerticalAngle(2)", "SetSlopeDistance(3)", "SetTargetHeight(1.6)"},
     {}},
    {"OnlyTheFirstSdFills",
     {L"RES_OBS A", L"SD 1.0000,2.0000,3", L"SD 4.0000,5.0000,6"},
     {"SetHorizontalAngle(4)", "SetVerticalAngle(5)", "SetSlopeDistance(6)", "BeginTarget(\"A\")",
      "SetHorizontalAngle(1)", "SetVerticalAngle(2)", "SetSlopeDistance(3)"},
     {}},
    {"SdWithNothingAcceptedStillEndsTheRecord",
     {L"RES_OBS A", L"SD abc,abc,abc", L"SD 4.0000,5.0000,6"},
     {"SetHorizontalAngle(4)", "SetVerticalAngle(5)", "SetSlopeDistance(6)", "BeginTarget(\"A\")"},
     {}},
    {"ShortSdStoresWhatItHas",
     {L"RES_OBS A,abc", L"SD ,2.0000"},
     {"BeginTarget(\"A\")", "SetVerticalAngle(2)"},
     {}},
    {"RejectedHeightAndExtraFields",
     {L"RES_OBS A,abc,7,8", L"SD 1.0000,,3"},
     {"BeginTarget(\"A\")", "SetHorizontalAngle(1)", "SetSlopeDistance(3)"},
     {}},
    {"ResObsAfterAStationDeliversAndStartsOver",
     {L"RES_OBS A", L"STN S1", L"BS T1", L"RES_OBS B", L"STN S2", L"RES_OBS C", L"STN S3"},
     {"BeginStation(\"S1\")", "BeginTarget(\"T1\")", "BeginTarget(\"A\")", "BeginStation(\"S2\")",
      "BeginTarget(\"B\")", "BeginStation(\"S3\")", "BeginTarget(\"C\")"},
     {"DeclareResectionPoint(\"A\")", "DeclareResectionPoint(\"B\")", "DeclareResectionPoint(\"C\")"}},
};

INSTANTIATE_TEST_SUITE_P(Books, ResectionSequenceTest, ::testing::ValuesIn(sequenceCases),
                         [](const ::testing::TestParamInfo<SequenceCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(ResectionRecords, BergerStoresTheAnglesAsWritten)
{
    // Field 1 of the SD line that fills a record is its horizontal angle for
    // Berger too; the SD line after the flush is exchanged as usual.
    FakeHost host;
    // A is filled before any station with its SD in written order, then goes out after S1's calls
    // when S2 opens. The SD after S2 has its angles exchanged.
    EXPECT_EQ(Calls({"BeginStation(\"S1\")", "BeginTarget(\"A\")", "SetHorizontalAngle(1)",
                     "SetVerticalAngle(2)", "SetSlopeDistance(3)", "BeginStation(\"S2\")",
                     "SetVerticalAngle(4)", "SetHorizontalAngle(5)"}),
              RunPass(host, {L"RES_OBS A", L"SD 1.0000,2.0000,3", L"STN S1", L"STN S2",
                             L"SD 4.0000,5.0000"},
                      false, 1)
                  .log.TargetCalls());
}

} // namespace
