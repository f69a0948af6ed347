// Where the plan puts stations and targets: positions, orientations and
// the local frames of stations that cannot be tied in.
#include "tests/plan/SurveyBuilder.h"

#include "host/plan/SurveyPlan.h"

#include <gtest/gtest.h>

namespace {

using namespace Host::Plan;
using PlanTest::Direction;
using PlanTest::Polar;
using PlanTest::SurveyBuilder;

const PlacedPoint* Find(const Frame& frame, const std::wstring& name)
{
    for (const PlacedPoint& point : frame.points)
        if (point.name && *point.name == name)
            return &point;
    return 0;
}

struct OrientationCase {
    const char* name;
    SurveyBuilder survey;
    Orientation by;
    std::wstring on;
    double orientation;
};

class StationOrientation : public ::testing::TestWithParam<OrientationCase> {};

// A at 0/0 sees X 10 m away; wherever the circle's zero points, X must
// come out due east of A when the station is oriented as expected.
TEST_P(StationOrientation, BearingToThePointMinusTheReadingToIt)
{
    const OrientationCase& row = GetParam();
    const SurveyPlan plan = ComputePlan(row.survey.Build());
    const StationPlan& a = plan.stations[0];
    EXPECT_EQ(0, a.frame);
    EXPECT_EQ(row.by, a.orientedBy);
    EXPECT_EQ(row.on, a.orientedOn);
    EXPECT_NEAR(row.orientation, a.orientation, 1e-9);
    const PlacedPoint* x = Find(plan.frames[0], L"X");
    ASSERT_TRUE(x);
    EXPECT_NEAR(0, x->position.north, 1e-9);
    EXPECT_NEAR(10, x->position.east, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, StationOrientation,
    ::testing::Values(
        // M lies north; its sighting reads 30°, so circle zero points to 330°.
        OrientationCase{"BacksightSighting",
                        SurveyBuilder().Known(L"A", 0, 0).Known(L"M", 100, 0).Station(
                            L"A", {Direction(L"M", 30), Polar(L"X", 120, 10)}, L"M", 0.0),
                        Orientation::BacksightHz, L"M", 330},
        // No sighting of M: the BKB angle is the reading.
        OrientationCase{"BacksightAngle",
                        SurveyBuilder().Known(L"A", 0, 0).Known(L"M", 100, 0).Station(
                            L"A", {Polar(L"X", 120, 10)}, L"M", 30.0),
                        Orientation::BacksightAngle, L"M", 330},
        // No backsight: any sighted point with a position; K lies east.
        OrientationCase{"OtherPoint",
                        SurveyBuilder().Known(L"A", 0, 0).Known(L"K", 0, 50).Station(
                            L"A", {Polar(L"X", 0, 10), Direction(L"K", 0)}),
                        Orientation::OtherPoint, L"K", 90},
        // The backsight point has no position: another point serves.
        OrientationCase{"BacksightWithoutPosition",
                        SurveyBuilder().Known(L"A", 0, 0).Known(L"K", 0, 50).Station(
                            L"A", {Direction(L"M", 0), Polar(L"X", 0, 10), Direction(L"K", 0)}, L"M", 0.0),
                        Orientation::OtherPoint, L"K", 90},
        // K is sighted first and would turn the circle 10° further; the
        // backsight point M still wins.
        OrientationCase{"BacksightBeforeOtherPoints",
                        SurveyBuilder().Known(L"A", 0, 0).Known(L"K", 0, 50).Known(L"M", 100, 0).Station(
                            L"A", {Direction(L"K", 80), Direction(L"M", 0), Polar(L"X", 90, 10)}, L"M", 0.0),
                        Orientation::BacksightHz, L"M", 0}),
    [](const ::testing::TestParamInfo<OrientationCase>& info) { return info.param.name; });

TEST(Placement, TraverseIsCarriedOverStationsThatWereTargets)
{
    // A is known and oriented on M (north). T1 is placed by A's sighting,
    // oriented on its backsight A, and places T2 in turn.
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 1000, 2000)
                                            .Known(L"M", 1100, 2000)
                                            .Station(L"A", {Polar(L"M", 0, 100), Polar(L"T1", 90, 50)}, L"M", 0.0)
                                            .Station(L"T1", {Polar(L"A", 0, 50), Polar(L"T2", 270, 30)}, L"A", 0.0)
                                            .Station(L"T2", {Polar(L"T1", 0, 30), Polar(L"P", 90, 10)}, L"T1", 0.0)
                                            .Build());
    ASSERT_EQ(3u, plan.stations.size());
    // T1 50 m east of A; at T1 circle zero looks back west, so 270° on
    // the circle is south: T2 30 m south of T1. At T2 zero looks back
    // north, so P at 90° lies 10 m east of T2.
    const StationPlan& t1 = plan.stations[1];
    const StationPlan& t2 = plan.stations[2];
    EXPECT_EQ(0, t1.frame);
    EXPECT_NEAR(1000, t1.position.north, 1e-9);
    EXPECT_NEAR(2050, t1.position.east, 1e-9);
    EXPECT_NEAR(270, t1.orientation, 1e-9);
    EXPECT_EQ(Orientation::BacksightHz, t1.orientedBy);
    EXPECT_NEAR(970, t2.position.north, 1e-9);
    EXPECT_NEAR(2050, t2.position.east, 1e-9);
    EXPECT_NEAR(0, t2.orientation, 1e-9);
    const PlacedPoint* p = Find(plan.frames[0], L"P");
    ASSERT_TRUE(p);
    EXPECT_NEAR(970, p->position.north, 1e-9);
    EXPECT_NEAR(2060, p->position.east, 1e-9);
    EXPECT_EQ(2, p->placedBy);
    // A station point is known or placed once; T1's sighting of A does
    // not move it.
    EXPECT_TRUE(Find(plan.frames[0], L"A")->known);
}

TEST(Placement, StationsThatCannotBeTiedInGetFramesOfTheirOwn)
{
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"K1", 0, 0)
                                            .Known(L"K2", 100, 0)
                                            .Known(L"P5", 50, 50)
                                            .Station(L"K1", {Direction(L"K2", 0), Direction(L"MAST", 45)}, L"K2")
                                            .Station(L"U7", {Polar(L"21", 90, 20)})
                                            .Station(L"P5", {Polar(L"31", 0, 15)})
                                            .Build());
    ASSERT_EQ(3u, plan.frames.size());

    // The direction without a distance is a ray in the common frame.
    ASSERT_EQ(2u, plan.frames[0].rays.size());
    EXPECT_EQ(L"MAST", *plan.frames[0].rays[1].name);
    EXPECT_NEAR(45, plan.frames[0].rays[1].bearing, 1e-9);

    // U7 has no position at all: a local frame, circle zero up.
    const StationPlan& u7 = plan.stations[1];
    EXPECT_EQ(1, u7.frame);
    EXPECT_EQ(1, plan.frames[1].seed);
    EXPECT_EQ(Orientation::LocalFrame, u7.orientedBy);
    EXPECT_FALSE(u7.common);
    const PlacedPoint* point21 = Find(plan.frames[1], L"21");
    ASSERT_TRUE(point21);
    EXPECT_NEAR(0, point21->position.north, 1e-9);
    EXPECT_NEAR(20, point21->position.east, 1e-9);
    EXPECT_FALSE(Find(plan.frames[0], L"21"));

    // P5 has a position but sights nothing with one: placed, not oriented.
    const StationPlan& p5 = plan.stations[2];
    EXPECT_EQ(2, p5.frame);
    ASSERT_TRUE(p5.common);
    EXPECT_NEAR(50, p5.common->north, 1e-9);
    EXPECT_TRUE(plan.NotOriented(0, *Find(plan.frames[0], L"P5")));
    EXPECT_FALSE(plan.NotOriented(0, *Find(plan.frames[0], L"K1")));
}

TEST(Placement, StationOccupiedBeforeItIsPlacedIsTiedInLater)
{
    // B comes first in the book but gets its place only from A's sighting.
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"M", 10, 0)
                                            .Station(L"B", {Polar(L"A", 0, 20), Polar(L"Q", 180, 5)}, L"A")
                                            .Station(L"A", {Direction(L"M", 0), Polar(L"B", 90, 20)}, L"M")
                                            .Build());
    EXPECT_EQ(1u, plan.frames.size());
    EXPECT_EQ(0, plan.stations[0].frame);
    const PlacedPoint* q = Find(plan.frames[0], L"Q");
    ASSERT_TRUE(q);
    EXPECT_NEAR(0, q->position.north, 1e-9);
    EXPECT_NEAR(25, q->position.east, 1e-9);
}

TEST(Placement, ResectionPointsAreMarked)
{
    const SurveyPlan plan = ComputePlan(
        SurveyBuilder().Resection(L"R1").Station(L"P100", {Polar(L"R1", 0, 100), Direction(L"R1", 0)}).Build());
    const PlacedPoint* r1 = Find(plan.frames[1], L"R1");
    ASSERT_TRUE(r1);
    EXPECT_TRUE(r1->resection);
    EXPECT_TRUE(plan.frames[0].points.empty());
}

TEST(Placement, SightingsThatDisagreeAreEachDrawnAndTheFirstPlaces)
{
    // 1099 east of A at 20 m, then at 30 m: not one shot to 25 m, but two,
    // and the point where the first puts it.
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"M", 100, 0)
                                            .Station(L"A", {Direction(L"M", 0), Polar(L"1099", 90, 20),
                                                            Polar(L"1099", 90, 30), Polar(L"7", 180, 10),
                                                            Polar(L"7", 180, 10.02)},
                                                     L"M")
                                            .Build());
    const Frame& common = plan.frames[0];
    const PlacedPoint* point = Find(common, L"1099");
    ASSERT_TRUE(point);
    EXPECT_NEAR(0, point->position.north, 1e-9);
    EXPECT_NEAR(20, point->position.east, 1e-9);
    std::vector<double> ends;
    for (const Shot& shot : common.shots)
        if (common.points[shot.point].name == std::wstring(L"1099")) {
            EXPECT_TRUE(shot.source.disagrees);
            ends.push_back(shot.end.east);
        }
    EXPECT_EQ((std::vector<double>{20, 30}), ends);
    // 7, 2 cm apart, is one shot to the mean.
    const PlacedPoint* seven = Find(common, L"7");
    ASSERT_TRUE(seven);
    EXPECT_NEAR(-10.01, seven->position.north, 1e-9);
    ASSERT_EQ(1u, plan.spreads.size());
    EXPECT_EQ(L"1099", *plan.spreads[0].name);
    EXPECT_NEAR(10, *plan.spreads[0].spread.distance, 1e-9);
}

TEST(Placement, BookWithNothingPlaceableIsEmpty)
{
    EXPECT_TRUE(ComputePlan(Survey()).Empty());
    EXPECT_FALSE(ComputePlan(SurveyBuilder().Known(L"A", 1, 2).Build()).Empty());
}

} // namespace
