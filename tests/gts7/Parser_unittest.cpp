// The parser as the import driver uses it: converters taken and given
// back, keyword dispatch, the recognised flag, delivery at Finish.
#include "gts7/Parser.h"

#include "tests/gts7/ParserPass.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A station, a target and a slope observation, each of which logs at least one target call.
const Lines threeLineBook = {L"STN A1,1.500,", L"BS B1,1.600,CP", L"SD 12.3000,90.1500,100.000"};

TEST(Parser, RealPassOfAThreeLineBook)
{
    FakeHost host;
    {
        CParser parser(&host.target, false, 0);
        for (const std::wstring& line : threeLineBook)
            parser.ParseLine(line);
        parser.Finish();
        EXPECT_TRUE(parser.IsRecognised());
    }
    // The log is read straight from the host, so construction and destruction calls appear here as
    // well. Angles reach angle1 reformatted ("12.3000" becomes "12.30.00"), while lengths reach
    // linear0 as written.
    EXPECT_EQ(Calls({"GetConverterProvider()", "provider.AddRef()",
                     "provider.GetLinearConverter(0)", "linear0.AddRef()",
                     "provider.GetAngleConverter(1)", "angle1.AddRef()",
                     // the normaliser's own reference, then the factory's goes back
                     "angle1.AddRef()", "angle1.Release()",
                     "BeginStation(\"A1\")", "linear0.Convert(\"1.500\")",
                     "SetInstrumentHeight(1.5)", "SetPointCode(\"\")",
                     "BeginTarget(\"B1\")", "linear0.Convert(\"1.600\")", "SetTargetHeight(1.6)",
                     "SetPointCode(\"CP\")",
                     "angle1.Convert(\"12.30.00\")", "SetHorizontalAngle(12.3)",
                     "angle1.Convert(\"90.15.00\")", "SetVerticalAngle(90.15)",
                     "linear0.Convert(\"100.000\")", "SetSlopeDistance(100)",
                     // the normaliser releases the host converter as it goes
                     "angle1.Release()", "linear0.Release()", "provider.Release()"}),
              host.log.All());
    // The parser was destroyed when the inner block closed, so every release has already been
    // logged.
    EXPECT_EQ("", host.Unbalanced());
}

TEST(Parser, DryPassReadsTheSameBookWithoutDeliveringIt)
{
    FakeHost host;
    // With counting kept out of the log, only the provider and conversion calls remain. No target
    // call appears, because a dry pass delivers nothing.
    host.options.logCounting = false;
    {
        CParser parser(&host.target, true, 0);
        for (const std::wstring& line : threeLineBook)
            parser.ParseLine(line);
        parser.Finish();
        EXPECT_TRUE(parser.IsRecognised());
    }
    // The provider comes from the host through the null target; the
    // converters still read every field.
    EXPECT_EQ(Calls({"GetConverterProvider()", "provider.GetLinearConverter(0)",
                     "provider.GetAngleConverter(1)", "linear0.Convert(\"1.500\")",
                     "linear0.Convert(\"1.600\")", "angle1.Convert(\"12.30.00\")",
                     "angle1.Convert(\"90.15.00\")", "linear0.Convert(\"100.000\")"}),
              host.log.All());
    EXPECT_EQ("", host.Unbalanced());
}

TEST(Parser, EachPassTakesItsOwnConverters)
{
    FakeHost host;
    host.options.logCounting = false;
    host.options.logConversions = false;
    // The dry pass switches units, so it asks the provider for linear converter 1 and angle
    // converter 4. The real pass that follows asks for 0 and 1 again.
    RunPass(host, {L"UNITS F,G"}, true);
    RunPass(host, {L"HV 1.0000"}, false);
    // The real pass starts over with the defaults, whatever the dry pass
    // switched to.
    EXPECT_EQ(Calls({"GetConverterProvider()", "provider.GetLinearConverter(0)",
                     "provider.GetAngleConverter(1)", "provider.GetLinearConverter(1)",
                     "provider.GetAngleConverter(4)", "GetConverterProvider()",
                     "provider.GetLinearConverter(0)", "provider.GetAngleConverter(1)",
                     "SetHorizontalAngle(1)"}),
              host.log.All());
    EXPECT_EQ("", host.Unbalanced());
}

struct KeywordCase {
    std::wstring line;
    bool recognised;
};

std::ostream& operator<<(std::ostream& out, const KeywordCase& row)
{
    return out << Quoted(row.line.c_str());
}

class KeywordTest : public ::testing::TestWithParam<KeywordCase> {};

// Only an ignored line is required to leave the log empty. A recognised keyword may log calls or
// not.
TEST_P(KeywordTest, RecognisedOnlyForAWholeKeywordOfTheTable)
{
    FakeHost host;
    const PassOutcome pass = RunPass(host, {GetParam().line});
    EXPECT_EQ(GetParam().recognised, pass.recognised);
    if (!GetParam().recognised) {
        EXPECT_EQ(Calls(), pass.log.All()) << "an ignored line reaches nobody";
    }
}

// Alone on a line, every keyword of the table calls its handler with one
// empty field, and the line counts as understood though nothing came of it.
const KeywordCase keywordCases[] = {
    {L"DATE", true}, {L"UNITS", true}, {L"TEMP", true}, {L"ATMOS", true},
    {L"STN", true}, {L"XYZ", true}, {L"XYH", true}, {L"YXZ", true},
    {L"YXH", true}, {L"BKB", true}, {L"BS", true}, {L"FS", true},
    {L"SS", true}, {L"HV", true}, {L"SD", true}, {L"HD", true},
    {L"RES_OBS", true}, {L"\t  SD", true},
    // Records this reader does not read, and near misses of its keywords.
    {L"JOB KARNE,", false}, {L"INST GPT-7000", false}, {L"SCALE 1.0,1.0,0.0", false},
    {L"OFFSET 0.100,0.000,0.000", false}, {L"NOTE end, of setup", false},
    {L"TopSURV v6.04(OnBoard)", false},
    {L"stn A1", false}, {L"Stn A1", false}, {L"STNA A1", false}, {L"STN,A1,1.520", false},
    {L"RES A1", false}, {L"RES_OB A1", false}, {L"SD,1,2,3", false}, {L"", false},
    {L" \t ", false},
};

INSTANTIATE_TEST_SUITE_P(Lines, KeywordTest, ::testing::ValuesIn(keywordCases));

// JOB and NOTE are not in the table, and HV converts neither "x" nor "y". The HV keyword alone
// still marks the pass as recognised.
TEST(Parser, LineThatConvertsNothingStillCounts)
{
    FakeHost host;
    const PassOutcome pass = RunPass(host, {L"JOB x", L"HV x,y", L"NOTE z"});
    EXPECT_TRUE(pass.recognised);
    EXPECT_EQ(Calls(), pass.log.TargetCalls());
}

// Keywords match case-sensitively, so no line counts and not even a conversion is logged.
TEST(Parser, FileOfLowerCaseKeywordsIsNotRecognised)
{
    FakeHost host;
    const PassOutcome pass = RunPass(host, {L"stn A1,1.5", L"bs B1,1.6", L"sd 1.0000,2.0000,3"});
    EXPECT_FALSE(pass.recognised);
    EXPECT_EQ(Calls(), pass.log.All());
}

TEST(Parser, TokenisedFieldsReachTheHandler)
{
    // Spaces around each field are trimmed, but the space inside "OLD OAK" is kept.
    EXPECT_EQ(Calls({"BeginTarget(\"12\")", "SetTargetHeight(1.6)", "SetPointCode(\"OLD OAK\")"}),
              RealPassCalls({L"  SS 12 , 1.600 , OLD OAK  "}));
    // A tab also ends the keyword, and the trailing CR is dropped. The code BP adds MarkStationBP
    // before the point code.
    EXPECT_EQ(Calls({"BeginStation(\"A1\")", "SetInstrumentHeight(1.52)", "MarkStationBP()",
                     "SetPointCode(\"BP\")"}),
              RealPassCalls({L"STN\tA1,1.520,BP\r"}));
}

TEST(Parser, FinishDeliversTwoPendingObservations)
{
    FakeHost host;
    host.options.logConversions = false;
    const PassOutcome pass = RunPass(host, {L"RES_OBS R1,1.500", L"SD 10.0000,90.0000,25.000",
                                            L"RES_OBS R2", L"HV 5.0000"});
    // The HV angle is logged first. R1's target then follows with its SD values, and its height
    // comes after them. R2 comes last with nothing attached.
    EXPECT_EQ(Calls({"SetHorizontalAngle(5)", "BeginTarget(\"R1\")", "SetHorizontalAngle(10)",
                     "SetVerticalAngle(90)", "SetSlopeDistance(25)", "SetTargetHeight(1.5)",
                     "BeginTarget(\"R2\")"}),
              pass.log.All());
}

// An empty book makes Finish call nothing and leaves the pass unrecognised.
TEST(Parser, FinishWithNothingPendingCallsNothing)
{
    FakeHost host;
    const PassOutcome pass = RunPass(host, {});
    EXPECT_EQ(Calls(), pass.log.All());
    EXPECT_FALSE(pass.recognised);
    EXPECT_EQ("", host.Unbalanced());
}

TEST(Parser, HandlerExceptionLeavesParseLineAndTheLineDoesNotCount)
{
    FakeHost host;
    // The host's converter throws when it is handed "1.500", so the exception leaves in the middle
    // of the STN handler.
    host.options.throwOn.insert(L"1.500");
    CParser parser(&host.target, false, 0);
    EXPECT_THROW(parser.ParseLine(L"STN A1,1.500"), std::runtime_error);
    EXPECT_FALSE(parser.IsRecognised());
    // The parser is still usable after the throw, and this next line is the one that counts.
    parser.ParseLine(L"STN A2");
    EXPECT_TRUE(parser.IsRecognised());
}

} // namespace
