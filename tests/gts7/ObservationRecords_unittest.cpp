// BS, FS, SS, HV, SD and HD, for both device types.
#include "tests/gts7/ParserPass.h"

#include <gtest/gtest.h>

namespace {

struct RecordCase {
    Lines lines;
    int deviceType;
    Calls calls;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& row)
{
    return out << "device " << row.deviceType << ": " << Quoted(row.lines);
}

class ObservationTest : public ::testing::TestWithParam<RecordCase> {};

TEST_P(ObservationTest, RealPassCalls)
{
    FakeHost host;
    host.options.rejectAlso.insert(L"abc");
    EXPECT_EQ(GetParam().calls,
              RunPass(host, GetParam().lines, false, GetParam().deviceType).log.TargetCalls());
}

const Calls targetP1 = {"BeginTarget(\"P1\")", "SetTargetHeight(1.5)", "SetPointCode(\"CP\")"};

const RecordCase observationCases[] = {
    // The three target keywords are one record to the host.
    {{L"BS P1,1.500,CP"}, 0, targetP1},
    {{L"FS P1,1.500,CP"}, 0, targetP1},
    {{L"SS P1,1.500,CP"}, 0, targetP1},
    {{L"SS P1,1.500,CP"}, 1, targetP1},
    {{L"SS P1,1.500,CP,1"}, 0, targetP1},
    {{L"BS P1"}, 0, {"BeginTarget(\"P1\")"}},
    {{L"BS P1,abc,CP"}, 0, {"BeginTarget(\"P1\")", "SetPointCode(\"CP\")"}},
    {{L"BS P1,1.500,"}, 0, {"BeginTarget(\"P1\")", "SetTargetHeight(1.5)", "SetPointCode(\"\")"}},
    // A target without a name takes its height and code with it.
    {{L"BS ,1.500,CP"}, 0, {}},
    {{L"BS"}, 0, {}},
    {{L"BS ,,,"}, 0, {}},

    {{L"HV 45.0000,87.4635"}, 0, {"SetHorizontalAngle(45)", "SetVerticalAngle(87.4635)"}},
    {{L"HV 45.0000,87.4635"}, 1, {"SetHorizontalAngle(45)", "SetVerticalAngle(87.4635)"}},
    {{L"HV 45.0000"}, 0, {"SetHorizontalAngle(45)"}},
    {{L"HV abc,87.4635"}, 0, {"SetVerticalAngle(87.4635)"}},
    {{L"HV 45.0000,87.4635,1.0000"}, 0, {"SetHorizontalAngle(45)", "SetVerticalAngle(87.4635)"}},
    {{L"HV ,"}, 0, {}},

    {{L"HD 180.0000,50.000,-1.250"}, 0,
     {"SetHorizontalAngle(180)", "SetHorizontalDistance(50)", "SetHeightDifference(-1.25)"}},
    {{L"HD 180.0000,50.000,-1.250"}, 1,
     {"SetHorizontalAngle(180)", "SetHorizontalDistance(50)", "SetHeightDifference(-1.25)"}},
    {{L"HD 180.0000,abc,-1.250"}, 0, {"SetHorizontalAngle(180)", "SetHeightDifference(-1.25)"}},
    {{L"HD 180.0000"}, 0, {"SetHorizontalAngle(180)"}},
    {{L"HD"}, 0, {}},
    {{L"UNITS F", L"HD 1.0000,2,3"}, 0,
     {"SetHorizontalAngle(1)", "SetHorizontalDistance(2)", "SetHeightDifference(3)"}},

    {{L"SD 12.3000,90.1500,100.000"}, 0,
     {"SetHorizontalAngle(12.3)", "SetVerticalAngle(90.15)", "SetSlopeDistance(100)"}},
    // Berger writes the vertical angle first.
    {{L"SD 12.3000,90.1500,100.000"}, 1,
     {"SetVerticalAngle(12.3)", "SetHorizontalAngle(90.15)", "SetSlopeDistance(100)"}},
    // Every other device type reads as Topcon.
    {{L"SD 12.3000,90.1500,100.000"}, 2,
     {"SetHorizontalAngle(12.3)", "SetVerticalAngle(90.15)", "SetSlopeDistance(100)"}},
    {{L"SD 12.3000,90.1500,100.000"}, -1,
     {"SetHorizontalAngle(12.3)", "SetVerticalAngle(90.15)", "SetSlopeDistance(100)"}},
    {{L"SD 12.3000"}, 1, {"SetVerticalAngle(12.3)"}},
    {{L"SD abc,90.1500,abc"}, 0, {"SetVerticalAngle(90.15)"}},
    {{L"SD abc,90.1500,abc"}, 1, {"SetHorizontalAngle(90.15)"}},
    {{L"SD ,5"}, 0, {}},
    {{L"SD"}, 0, {}},
    // Observations need no target line before them.
    {{L"HV 1.0000", L"SD ,,2", L"HD ,3"}, 0,
     {"SetHorizontalAngle(1)", "SetSlopeDistance(2)", "SetHorizontalDistance(3)"}},
};

INSTANTIATE_TEST_SUITE_P(Lines, ObservationTest, ::testing::ValuesIn(observationCases));

TEST(ObservationRecords, FieldsGoToTheirConvertersAsWritten)
{
    FakeHost host;
    // Empty length fields go to the host's converter, which rejects them;
    // empty angle fields never get past the normaliser.
    EXPECT_EQ(Calls({"linear0.Convert(\"\")", "angle1.Convert(\"45.00.00\")",
                     "linear0.Convert(\"2.5\")", "linear0.Convert(\"\")"}),
              Conversions(RunPass(host, {L"SS P1,,CP", L"HD 45.0000,2.5,", L"HV ,"}).log));
}

} // namespace
