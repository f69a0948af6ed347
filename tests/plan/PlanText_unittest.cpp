// The small rules of the plan's numbers and names: round steps, paper
// scales, ratios, misclosure texts, label positions and file names.
#include "tests/plan/SurveyBuilder.h"

#include "host/plan/LabelPlacer.h"
#include "host/plan/MapScale.h"
#include "host/plan/PlanFiles.h"
#include "host/plan/TraverseText.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Host::Plan;

TEST(MapScale, RoundStepIsTheNextOfOneTwoFive)
{
    const std::pair<double, double> rows[] = {{0.3, 0.5}, {1, 1}, {1.01, 2}, {3, 5}, {7, 10}, {30, 50}, {120, 200},
                                              {4500, 5000}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(row.second, RoundStep(row.first)) << row.first;
}

TEST(MapScale, PaperScaleIsTheLargestThatFits)
{
    struct Row {
        double north, east, denominator;
    } rows[] = {
        {0, 0, 100},        // a single point: the largest scale offered
        {14, 10, 100},      // 140 mm by 100 mm fit 150 by 250
        {20, 10, 200},      // 200 mm would not
        {28, 10, 200},      // 1 : 200 gives 140 mm
        {36, 10, 250},      // 1 : 250 gives 144 mm
        {176, 160, 2000},   // closed-traverse.txt's loop: 1 : 1 000 would need 176 mm
        {10, 1000, 5000},   // east decides: 200 mm at 1 : 5 000
    };
    for (const Row& row : rows)
        EXPECT_DOUBLE_EQ(row.denominator, PaperScale(row.north, row.east, 250, 150)) << row.north << " " << row.east;
}

TEST(MapScale, RatioIsRoundedDownToTwoDigits)
{
    EXPECT_DOUBLE_EQ(2300000, RoundedRatio(2345678));
    EXPECT_DOUBLE_EQ(57000, RoundedRatio(57287));
    EXPECT_DOUBLE_EQ(99, RoundedRatio(99.9));
    EXPECT_EQ("1 : 57 000", Ratio(458.3, 0.008));
    EXPECT_EQ("1 : 1 000", ScaleText(1000));
}

TEST(TraverseText, MisclosuresAreSignedInMillimetresAndSeconds)
{
    EXPECT_EQ("+0.2 mm", SignedMillimetres(0.0002));
    EXPECT_EQ("-10.0 mm", SignedMillimetres(-0.01));
    EXPECT_EQ("0.0 mm", SignedMillimetres(-0.00001));
    EXPECT_EQ("+1.250 m", SignedMillimetres(1.25));
    EXPECT_EQ("+12.0\"", SignedSeconds(12 / 3600.0));
    EXPECT_EQ("-2.5\"", SignedSeconds(-2.5 / 3600.0));
    EXPECT_EQ("0.0\"", SignedSeconds(-0.01 / 3600.0));
    EXPECT_EQ("-0\u00b001'30.0\"", SignedSeconds(-90 / 3600.0));
}

TEST(TraverseText, OneLineATraverseAndOneForItsAngles)
{
    using PlanTest::Direction;
    using PlanTest::Polar;
    // A triangle round to the right (exterior angles of 300°), then an
    // open run off its last station.
    const Survey survey = PlanTest::SurveyBuilder()
                              .Known(L"S1", 0, 0)
                              .Known(L"M", 100, 0)
                              .Station(L"S1", {Direction(L"M", 0), Polar(L"S3", 60, 100), Polar(L"S2", 0, 100)}, L"M")
                              .Station(L"S2", {Polar(L"S1", 0, 100), Polar(L"S3", 300, 100)}, L"S1")
                              .Station(L"S3", {Polar(L"S2", 0, 100), Polar(L"S1", 300, 100)}, L"S2")
                              .Station(L"Q1", {Polar(L"Q2", 0, 10)})
                              .Station(L"Q2", {Polar(L"Q1", 0, 10)})
                              .Build();
    EXPECT_EQ((std::vector<std::string>{
                  "Closed loop S1\u2013S2\u2013S3\u2013S1, 3 legs, 300.000 m: \u0394X 0.0 mm, \u0394Y 0.0 mm, "
                  "misclosure 0.0 mm",
                  "  Angles: sum of 3 exterior angles 900\u00b000'00.0\", expected 900\u00b000'00.0\", misclosure 0.0\"",
                  "Traverse Q1\u2013Q2, 1 leg, 10.000 m: ends on no known point, not checked"}),
              TraverseLines(ComputePlan(survey), NorthAxis::X));
}

struct LabelCase {
    const char* name;
    std::vector<Box> blocked;
    double x, y;      // where the text is anchored
    const char* anchor;
    bool clear;
};

class LabelPlacement : public ::testing::TestWithParam<LabelCase> {};

// A label 10 mm wide and 2.5 mm high for a point at 50/50 with 1 mm
// clearance: gap 1.4, so the upper right anchor sits at 50.98/48.395.
TEST_P(LabelPlacement, FirstFreeOfEightPositionsInOrder)
{
    LabelPlacer placer(Box{0, 0, 100, 100});
    for (const Box& box : GetParam().blocked)
        placer.Block(box);
    const LabelPlacer::Placement placed = placer.Place(50, 50, 10, 2.5, 1);
    EXPECT_NEAR(GetParam().x, placed.x, 1e-9);
    EXPECT_NEAR(GetParam().y, placed.y, 1e-9);
    EXPECT_STREQ(GetParam().anchor, placed.anchor);
    EXPECT_EQ(GetParam().clear, placed.clear);
}

const Box upperRight{50.5, 44, 62, 49};
const Box lowerRight{50.5, 51, 62, 56};

INSTANTIATE_TEST_SUITE_P(
    Rule, LabelPlacement,
    ::testing::Values(LabelCase{"UpperRightFirst", {}, 50.98, 48.395, "start", true},
                      LabelCase{"ThenLowerRight", {upperRight}, 50.98, 52.98, "start", true},
                      LabelCase{"ThenUpperLeft", {upperRight, lowerRight}, 49.02, 48.395, "end", true},
                      // Both sides taken up to 5 mm from the point: the centred
                      // positions are left, above before below.
                      LabelCase{"ThenAbove", {Box{55.01, 44, 70, 56}, Box{30, 44, 44.99, 56}}, 50, 47.975, "middle",
                                true},
                      // Everything taken: the least overlap, and it says so.
                      LabelCase{"LeastOverlapWhenFull", {Box{0, 0, 100, 100}}, 50.98, 48.395, "start", false}),
    [](const ::testing::TestParamInfo<LabelCase>& info) { return info.param.name; });

TEST(LabelPlacement, LinesCountAsOverlap)
{
    // A leg runs up and to the right from the point: through the upper
    // right position, so the label takes the lower right.
    LabelPlacer placer(Box{0, 0, 100, 100});
    placer.BlockLine(50, 50, 70, 40);
    const LabelPlacer::Placement placed = placer.Place(50, 50, 10, 2.5, 1);
    EXPECT_NEAR(52.98, placed.y, 1e-9);
    EXPECT_TRUE(placed.clear);
}

TEST(LabelPlacement, ALabelCutOffAtTheEdgeWeighsMoreThanOneCrossingASymbol)
{
    // A point near the left edge, a label 30 mm wide: on the right it
    // covers a symbol; on the left, and centred, it is cut off by the
    // edge. Text under a symbol can still be read; text cut off cannot.
    LabelPlacer placer(Box{0, 0, 100, 100});
    placer.Block(Box{6, 44, 40, 56});
    const LabelPlacer::Placement placed = placer.Place(5, 50, 30, 2.5, 1);
    EXPECT_STREQ("start", placed.anchor);
    EXPECT_GE(placed.box.left, 0);
    EXPECT_FALSE(placed.clear);
}

TEST(LabelPlacement, LengthInsideABox)
{
    const Box box{0, 0, 10, 10};
    EXPECT_DOUBLE_EQ(10, LengthInside(box, -5, 5, 15, 5));          // across
    EXPECT_DOUBLE_EQ(5, LengthInside(box, 5, 5, 5, 20));            // from inside out
    EXPECT_DOUBLE_EQ(0, LengthInside(box, 11, 0, 20, 10));          // beside it
    EXPECT_NEAR(std::sqrt(200.0), LengthInside(box, -1, -1, 11, 11), 1e-9); // corner to corner
    EXPECT_DOUBLE_EQ(0, LengthInside(box, -5, 12, 15, 12));         // parallel, outside
}

TEST(LabelPlacement, PlacedLabelsKeepLaterOnesAway)
{
    LabelPlacer placer(Box{0, 0, 100, 100});
    const LabelPlacer::Placement first = placer.Place(50, 50, 10, 2.5, 1);
    const LabelPlacer::Placement second = placer.Place(50, 50, 10, 2.5, 1);
    EXPECT_EQ(0, Overlap(first.box, second.box));
}

struct NamingCase {
    const char* name;
    std::wstring plan;
    std::vector<std::wstring> files;
    std::vector<std::wstring> paths;
};

class PlanNaming : public ::testing::TestWithParam<NamingCase> {};

TEST_P(PlanNaming, OneFileTakesThePathSeveralTakeTheirBaseNames)
{
    EXPECT_EQ(GetParam().paths, PlanPaths(GetParam().plan, GetParam().files));
}

INSTANTIATE_TEST_SUITE_P(
    Rule, PlanNaming,
    ::testing::Values(
        NamingCase{"OneFile", L"plan.svg", {L"dir\\closed-traverse.txt"}, {L"plan.svg"}},
        NamingCase{"Several", L"out/plan.svg", {L"a.txt", L"dir\\b.gt7", L"c"},
                   {L"out/plan-a.svg", L"out/plan-b.svg", L"out/plan-c.svg"}},
        NamingCase{"OnlyTheLastExtensionGoes", L"p.svg", {L"a.b.txt", L"x"}, {L"p-a.b.svg", L"p-x.svg"}},
        NamingCase{"PlanWithoutExtension", L"dir.v2\\plan", {L"a.txt", L"b.txt"}, {L"dir.v2\\plan-a", L"dir.v2\\plan-b"}},
        NamingCase{"RepeatedNamesAreNumbered", L"p.svg", {L"x/a.txt", L"y/A.txt", L"z/a.gt7"},
                   {L"p-a.svg", L"p-A-2.svg", L"p-a-3.svg"}},
        NamingCase{"DotFileHasNoExtension", L"p.svg", {L".hidden", L"b.txt"}, {L"p-.hidden.svg", L"p-b.svg"}}),
    [](const ::testing::TestParamInfo<NamingCase>& info) { return info.param.name; });

} // namespace
