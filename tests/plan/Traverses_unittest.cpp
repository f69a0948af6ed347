// The traverse check: which runs of stations form a traverse, where each
// closes, and the linear and angular misclosures it reports.
#include "tests/plan/SurveyBuilder.h"

#include "host/plan/SurveyPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Host::Plan;
using PlanTest::Direction;
using PlanTest::Polar;
using PlanTest::SurveyBuilder;

const double second = 1 / 3600.0;
const double pi = 3.14159265358979323846;

// A square loop of 100 m sides from S1 at 0/0, each station reading its
// backsight at 0 and the next station at `turn` (90° round to the left,
// 270° round to the right). `angleError` is added to S3's reading of S4,
// `legError` to the length of the closing leg S4 to S1.
Survey Square(bool counterClockwise, double angleError, double legError)
{
    // Counter-clockwise S2 lies east of S1, clockwise west; S4 is north
    // of S1 either way, known, and S1's backsight.
    const double turn = counterClockwise ? 90 : 270;
    SurveyBuilder book;
    book.Known(L"S1", 0, 0).Known(L"S4", 100, 0);
    book.Station(L"S1", {Polar(L"S4", 0, 100), Polar(L"S2", turn, 100)}, L"S4", 0.0);
    book.Station(L"S2", {Polar(L"S1", 0, 100), Polar(L"S3", turn, 100)}, L"S1", 0.0);
    book.Station(L"S3", {Polar(L"S2", 0, 100), Polar(L"S4", turn + angleError, 100)}, L"S2", 0.0);
    book.Station(L"S4", {Polar(L"S3", 0, 100), Polar(L"S1", turn, 100 + legError)}, L"S3", 0.0);
    return book.Build();
}

struct LoopCase {
    const char* name;
    bool counterClockwise;
    double angleError; // degrees
    double legError;   // metres
    double sum;        // expected angle sum
    bool interior;
};

class ClosedLoop : public ::testing::TestWithParam<LoopCase> {};

TEST_P(ClosedLoop, ClosesOnItsFirstStation)
{
    const LoopCase& row = GetParam();
    const SurveyPlan plan = ComputePlan(Square(row.counterClockwise, row.angleError, row.legError));
    ASSERT_EQ(1u, plan.traverses.size());
    const Traverse& loop = plan.traverses[0];
    EXPECT_EQ(Traverse::Kind::Loop, loop.kind);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3}), loop.stations);
    EXPECT_EQ(L"S1", loop.closesOn);
    EXPECT_EQ(4, loop.legs);
    EXPECT_NEAR(400 + row.legError, loop.length, 1e-9);

    ASSERT_TRUE(loop.angular);
    EXPECT_EQ(AngularMisclosure::Kind::AngleSum, loop.angular->kind);
    EXPECT_EQ(4, loop.angular->angles);
    EXPECT_EQ(row.interior, loop.angular->interior);
    EXPECT_NEAR(row.sum, loop.angular->measured, 1e-9);
    EXPECT_NEAR(row.interior ? 360 : 1080, loop.angular->expected, 1e-12);
    EXPECT_NEAR(row.angleError, loop.angular->misclosure, 1e-9);

    // The closing leg runs south from S4 to S1, so a long one ends south
    // of S1; an angle error at S3 turns the last two legs about S3.
    ASSERT_TRUE(loop.linear);
    double north = -row.legError;
    double east = 0;
    const double toS1North = -100, toS1East = row.counterClockwise ? -100 : 100;
    const double e = row.angleError * pi / 180;
    north += toS1North * std::cos(e) - toS1East * std::sin(e) - toS1North;
    east += toS1North * std::sin(e) + toS1East * std::cos(e) - toS1East;
    EXPECT_NEAR(north, loop.linear->north, 1e-9);
    EXPECT_NEAR(east, loop.linear->east, 1e-9);
    EXPECT_NEAR(std::hypot(north, east), loop.linear->length, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Squares, ClosedLoop,
    ::testing::Values(LoopCase{"InteriorAnglesClose", true, 0, 0, 360, true},
                      LoopCase{"ExteriorAnglesClose", false, 0, 0, 1080, false},
                      LoopCase{"AngleTenSecondsOver", true, 10 * second, 0, 360 + 10 * second, true},
                      LoopCase{"ExteriorAngleTenSecondsUnder", false, -10 * second, 0, 1080 - 10 * second, false},
                      LoopCase{"ClosingLegTenMillimetresLong", true, 0, 0.010, 360, true}),
    [](const ::testing::TestParamInfo<LoopCase>& info) { return info.param.name; });

// A (0/0) oriented on A0 far south; T1 100 m east; B known 100 m north of
// T1 and oriented on C far east, whose reading is `closingError` high;
// the leg T1-B measured `legError` long.
Survey Connecting(double closingError, double legError)
{
    return SurveyBuilder()
        .Known(L"A", 0, 0)
        .Known(L"A0", -500, 0)
        .Known(L"B", 100, 100)
        .Known(L"C", 100, 600)
        .Station(L"A", {Direction(L"A0", 0), Polar(L"T1", 270, 100)}, L"A0", 0.0)
        .Station(L"T1", {Polar(L"A", 0, 100), Polar(L"B", 90, 100 + legError)}, L"A", 0.0)
        .Station(L"B", {Direction(L"C", closingError), Polar(L"T1", 90, 100)}, L"C", 0.0)
        .Build();
}

TEST(ConnectingTraverse, ClosesOnTheKnownEndAndChecksTheClosingBearing)
{
    const SurveyPlan plan = ComputePlan(Connecting(12 * second, 0.008));
    ASSERT_EQ(1u, plan.traverses.size());
    const Traverse& traverse = plan.traverses[0];
    EXPECT_EQ(Traverse::Kind::Connecting, traverse.kind);
    EXPECT_EQ((std::vector<int>{0, 1, 2}), traverse.stations);
    EXPECT_EQ(L"B", traverse.closesOn);
    EXPECT_EQ(2, traverse.legs);
    EXPECT_NEAR(200.008, traverse.length, 1e-9);
    // The long leg runs north: B comes out 8 mm north of its coordinates.
    ASSERT_TRUE(traverse.linear);
    EXPECT_NEAR(0.008, traverse.linear->north, 1e-9);
    EXPECT_NEAR(0, traverse.linear->east, 1e-9);
    ASSERT_TRUE(traverse.angular);
    EXPECT_EQ(AngularMisclosure::Kind::ClosingBearing, traverse.angular->kind);
    EXPECT_EQ(L"C", traverse.angular->reference);
    EXPECT_NEAR(90, traverse.angular->expected, 1e-9);
    EXPECT_NEAR(90 + 12 * second, traverse.angular->measured, 1e-9);
    EXPECT_NEAR(12 * second, traverse.angular->misclosure, 1e-9);
}

TEST(ConnectingTraverse, OneLegToItsOrientationPointHasNoCheck)
{
    // ST1 knows no bearing but the one to ST2 itself: the leg's direction
    // is that orientation, so only its length could differ, and that is no
    // check of a traverse. Its legs are still carried: 100.02 m east.
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"ST1", 0, 0)
                                            .Known(L"ST2", 0, 100)
                                            .Station(L"ST1", {Polar(L"ST2", 40, 100.02)})
                                            .Station(L"ST2", {Polar(L"ST1", 10, 100.01)})
                                            .Build());
    ASSERT_EQ(1u, plan.traverses.size());
    const Traverse& traverse = plan.traverses[0];
    EXPECT_EQ(Traverse::Kind::Connecting, traverse.kind);
    EXPECT_EQ(Traverse::Unchecked::OrientationPoint, traverse.unchecked);
    EXPECT_EQ(L"ST2", traverse.closesOn);
    EXPECT_FALSE(traverse.linear);
    EXPECT_FALSE(traverse.angular);
    EXPECT_FALSE(traverse.Gross());
    EXPECT_NEAR(0, traverse.End().north, 1e-9);
    EXPECT_NEAR(100.02, traverse.End().east, 1e-9);
}

TEST(ConnectingTraverse, IsCarriedAlongItsLegsAsMeasured)
{
    // A faces A0 (south) at Hz 0: T1 lies east at Hz 270, and B north of
    // T1. T1-B measured 40 m long ends 40 m north of B, not on it.
    const SurveyPlan plan = ComputePlan(Connecting(0, 40));
    ASSERT_EQ(1u, plan.traverses.size());
    const Traverse& traverse = plan.traverses[0];
    ASSERT_EQ(3u, traverse.path.size());
    EXPECT_NEAR(0, traverse.path[0].north, 1e-9);
    EXPECT_NEAR(0, traverse.path[0].east, 1e-9);
    EXPECT_NEAR(0, traverse.path[1].north, 1e-9);
    EXPECT_NEAR(100, traverse.path[1].east, 1e-9);
    EXPECT_NEAR(140, traverse.End().north, 1e-9);
    EXPECT_NEAR(100, traverse.End().east, 1e-9);
    ASSERT_TRUE(traverse.closingPoint);
    EXPECT_NEAR(100, traverse.closingPoint->north, 1e-9);
    EXPECT_NEAR(100, traverse.closingPoint->east, 1e-9);
    EXPECT_NEAR(40, traverse.linear->north, 1e-9);
}

struct GrossCase {
    const char* name;
    double closingError; // degrees, at B's reading of C
    double legError;     // metres, on T1-B
    GrossLimits limits;
    bool linearGross, angularGross;
};

class GrossMisclosure : public ::testing::TestWithParam<GrossCase> {};

// The connecting traverse gathers 3 angles (A, T1, B) and runs 200 m plus
// the error of its last leg: 1 : 1000 is a misclosure of 0.2002 m.
TEST_P(GrossMisclosure, IsWorseThanTheLimits)
{
    const GrossCase& row = GetParam();
    const SurveyPlan plan = ComputePlan(Connecting(row.closingError, row.legError), row.limits);
    ASSERT_EQ(1u, plan.traverses.size());
    const Traverse& traverse = plan.traverses[0];
    ASSERT_TRUE(traverse.linear);
    ASSERT_TRUE(traverse.angular);
    EXPECT_EQ(3, traverse.angular->allowedAngles);
    EXPECT_EQ(row.linearGross, traverse.linear->gross);
    EXPECT_EQ(row.angularGross, traverse.angular->gross);
    EXPECT_EQ(row.linearGross || row.angularGross, traverse.Gross());
    EXPECT_EQ(row.linearGross || row.angularGross, plan.AnyGross());
}

INSTANTIATE_TEST_SUITE_P(
    Limits, GrossMisclosure,
    ::testing::Values(GrossCase{"OneInAThousandIsNotGross", 0, 0.2002, GrossLimits(), false, false},
                      GrossCase{"WorseIs", 0, 0.2003, GrossLimits(), true, false},
                      GrossCase{"FifteenMinutesOverThreeAnglesIsNot", 899 * second, 0, GrossLimits(), false, false},
                      GrossCase{"MoreIs", 901 * second, 0, GrossLimits(), false, true},
                      GrossCase{"TighterRatio", 0, 0.02, GrossLimits{20000, 300, {}}, true, false},
                      GrossCase{"TighterAngle", 31 * second, 0, GrossLimits{1000, 10, {}}, false, true}),
    [](const ::testing::TestParamInfo<GrossCase>& info) { return info.param.name; });

TEST(ConnectingTraverse, MisclosureLongerThanTheTraverseHasNoRatio)
{
    // B's coordinates 1 km off: the 200 m traverse misses by far more.
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"A0", -500, 0)
                                            .Known(L"B", 1100, 100)
                                            .Station(L"A", {Direction(L"A0", 0), Polar(L"T1", 270, 100)}, L"A0", 0.0)
                                            .Station(L"T1", {Polar(L"A", 0, 100), Polar(L"B", 90, 100)}, L"A", 0.0)
                                            .Station(L"B", {Polar(L"T1", 0, 100)})
                                            .Build());
    ASSERT_EQ(1u, plan.traverses.size());
    const Traverse& traverse = plan.traverses[0];
    EXPECT_TRUE(traverse.LongerThanItself());
    EXPECT_TRUE(traverse.Gross());
    EXPECT_NEAR(1000, traverse.linear->length, 1e-9);
}

TEST(Runs, AStationOccupiedAgainStartsANewRun)
{
    // The square walked twice: two runs, two loops, each with its own
    // four angles, not one loop of eight stations.
    Survey twice = Square(true, 0, 0);
    const Survey once = twice;
    twice.stations.insert(twice.stations.end(), once.stations.begin(), once.stations.end());
    const SurveyPlan plan = ComputePlan(twice);
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}), plan.runs);
    ASSERT_EQ(2u, plan.traverses.size());
    for (int i = 0; i < 2; ++i) {
        const Traverse& loop = plan.traverses[i];
        EXPECT_EQ(Traverse::Kind::Loop, loop.kind);
        EXPECT_EQ(i, loop.run);
        EXPECT_EQ(4, loop.legs);
        ASSERT_TRUE(loop.angular);
        EXPECT_EQ(4, loop.angular->angles);
        EXPECT_NEAR(0, loop.angular->misclosure, 1e-9);
        EXPECT_NEAR(0, loop.linear->length, 1e-9);
    }
}

TEST(Runs, AreCutIntoTraversesAtKnownStations)
{
    // A, T1 and B of the connecting traverse, then on from B to T3: one
    // run, two traverses, the second open.
    Survey survey = Connecting(0, 0);
    survey.stations[2].targets.push_back(survey.stations[1].targets[1]); // B sights T3 as T1 sighted B
    survey.stations[2].targets.back().name = L"T3";
    survey.stations.push_back(SurveyBuilder().Station(L"T3", {Polar(L"B", 0, 100)}, L"B", 0.0).Build().stations[0]);
    const SurveyPlan plan = ComputePlan(survey);
    EXPECT_EQ((std::vector<std::vector<int>>{{0, 1, 2, 3}}), plan.runs);
    ASSERT_EQ(2u, plan.traverses.size());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), plan.traverses[0].stations);
    EXPECT_EQ((std::vector<int>{2, 3}), plan.traverses[1].stations);
    EXPECT_EQ(Traverse::Kind::Open, plan.traverses[1].kind);
    EXPECT_EQ(0, plan.traverses[1].run);
}

TEST(OpenTraverse, EndsOnNoKnownPointAndIsNotChecked)
{
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"M", 10, 0)
                                            .Station(L"A", {Direction(L"M", 0), Polar(L"T1", 90, 50)}, L"M")
                                            .Station(L"T1", {Polar(L"A", 0, 50), Polar(L"T2", 180, 40)}, L"A")
                                            .Station(L"T2", {Polar(L"T1", 0, 40), Polar(L"P", 90, 5)}, L"T1")
                                            .Build());
    ASSERT_EQ(1u, plan.traverses.size());
    EXPECT_EQ(Traverse::Kind::Open, plan.traverses[0].kind);
    EXPECT_EQ(2, plan.traverses[0].legs);
    EXPECT_NEAR(90, plan.traverses[0].length, 1e-9);
    EXPECT_FALSE(plan.traverses[0].linear);
    EXPECT_FALSE(plan.traverses[0].angular);
}

TEST(OpenTraverse, StationsThatDoNotSightTheNextWithADistanceFormNone)
{
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"B", 0, 50)
                                            .Station(L"A", {Direction(L"B", 0)}, L"B")
                                            .Station(L"B", {Direction(L"A", 0)}, L"A")
                                            .Build());
    EXPECT_TRUE(plan.traverses.empty());
}

} // namespace
