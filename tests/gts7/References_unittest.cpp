// Every provider and converter reference a parser takes goes back exactly
// once, whatever the book and whatever the host hands out or throws.
#include "gts7/Parser.h"

#include "tests/gts7/ParserPass.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// One record of every kind the parser reads, with UNITS switches between.
const Lines everyRecord = {
    L"DATE 23.10.98",      L"TEMP 20,1013",       L"STN S1,1.5,BP",     L"XYZ 1,2,3",
    L"BKB B1,0,12.3000",   L"RES_OBS R1,1.6",     L"SD 1.0000,2.0000,3", L"BS T1,1.7,CP",
    L"HV 1.0000,2.0000",   L"UNITS F",            L"HD 1.0000,2,3",      L"UNITS M,G",
    L"STN S2,1.4",         L"UNITS F,G",          L"SD 1,2,3",           L"ATMOS 1,2",
};

TEST(References, BalancedAfterBothPassesOfEveryRecordKind)
{
    for (int deviceType = 0; deviceType <= 1; ++deviceType) {
        FakeHost host;
        RunPass(host, everyRecord, true, deviceType);
        EXPECT_EQ("", host.Unbalanced()) << "dry pass, device " << deviceType;
        RunPass(host, everyRecord, false, deviceType);
        EXPECT_EQ("", host.Unbalanced()) << "real pass, device " << deviceType;
        // provider, the two defaults, and five replacements per pass (M
        // after F is one: the way back to metres)
        EXPECT_EQ(15u, host.Objects().size());
    }
}

TEST(References, ConverterThrowingInTheMiddleOfAnSdLine)
{
    FakeHost host;
    host.options.logCounting = false;
    host.options.logConversions = false;
    host.options.throwOn.insert(L"2.00.00");
    {
        CParser parser(&host.target, false, 0);
        parser.ParseLine(L"RES_OBS A,1.5");
        EXPECT_THROW(parser.ParseLine(L"SD 1.0000,2.0000,3"), std::runtime_error);
        // The record is no longer current: this SD goes to the target.
        parser.ParseLine(L"SD 4.0000,5.0000,6");
        parser.Finish();
    }
    EXPECT_EQ(Calls({"GetConverterProvider()", "provider.GetLinearConverter(0)",
                     "provider.GetAngleConverter(1)", "SetHorizontalAngle(4)",
                     "SetVerticalAngle(5)", "SetSlopeDistance(6)", "BeginTarget(\"A\")",
                     "SetHorizontalAngle(1)", "SetTargetHeight(1.5)"}),
              host.log.All());
    EXPECT_EQ("", host.Unbalanced());
}

TEST(References, ParserDroppedAfterAThrowReleasesEverything)
{
    // The import ends at the exception: the parser is destroyed with
    // observations still pending and a replaced converter in force.
    FakeHost host;
    host.options.throwOn.insert(L"3");
    {
        CParser parser(&host.target, true, 1);
        parser.ParseLine(L"UNITS F,G");
        parser.ParseLine(L"RES_OBS A,1.5");
        EXPECT_THROW(parser.ParseLine(L"SD 1,2,3"), std::runtime_error);
    }
    EXPECT_EQ("", host.Unbalanced());
}

TEST(References, NoProviderLeavesOnlyTheTextCalls)
{
    FakeHost host;
    host.options.noProvider = true;
    const PassOutcome pass = RunPass(host, everyRecord);
    EXPECT_TRUE(pass.recognised);
    EXPECT_EQ(Calls({"SetDate(\"19981023\")", "SetTemperature(20)", "SetPressure(1013)",
                     "BeginStation(\"S1\")", "MarkStationBP()", "SetPointCode(\"BP\")",
                     "SetBacksightPoint(\"B1\")", "BeginTarget(\"T1\")", "SetPointCode(\"CP\")",
                     "BeginStation(\"S2\")", "SetTemperature(1)", "SetPressure(2)",
                     "BeginTarget(\"R1\")"}),
              pass.log.All());
}

TEST(References, MissingConverterKindsRejectTheirFields)
{
    FakeHost host;
    host.options.missingLinearKinds = {0};
    host.options.missingAngleKinds = {1, 4};
    const PassOutcome pass =
        RunPass(host, {L"STN S1,1.5,K", L"SD 1.0000,2.0000,3", L"UNITS F,G", L"SD 1.0000,2.0000,3"});
    // Lengths come back once the feet converter exists; angles never do.
    EXPECT_EQ(Calls({"BeginStation(\"S1\")", "SetPointCode(\"K\")", "SetSlopeDistance(3)"}),
              pass.log.TargetCalls());
    EXPECT_EQ("", host.Unbalanced());
}

TEST(References, SwitchToAMissingKindRejectsFromThenOn)
{
    FakeHost host;
    host.options.missingLinearKinds = {1};
    EXPECT_EQ(Calls({"SetSlopeDistance(3)", "SetHorizontalAngle(1)"}),
              RunPass(host, {L"SD ,,3", L"UNITS F", L"SD 1.0000,,3"}).log.TargetCalls());
    EXPECT_EQ("", host.Unbalanced());
}

} // namespace
