// The plane arithmetic the plan rests on, one table per operation.
#include "host/plan/Geometry.h"
#include "host/plan/Sightings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A sighting as the instrument recorded it: Hz, V, SD and HD.
Host::Plan::Sighting Read(std::optional<double> hz, std::optional<double> v, std::optional<double> sd,
                          std::optional<double> hd)
{
    Host::Plan::Sighting sighting;
    sighting.horizontalAngle = hz;
    sighting.verticalAngle = v;
    sighting.slopeDistance = sd;
    sighting.horizontalDistance = hd;
    return sighting;
}

using namespace Host::Plan;

const double root3 = std::sqrt(3.0);

struct PolarCase {
    const char* quadrant;
    double bearing;
    double north; // for a distance of 2 from the origin
    double east;
};

class PolarToRectangular : public ::testing::TestWithParam<PolarCase> {};

TEST_P(PolarToRectangular, BearingClockwiseFromNorth)
{
    const PolarCase& row = GetParam();
    // From the origin 100/200 at bearing 30 and distance 2, the point comes out at north 100 + √3
    // and east 201, since north takes 2·cos 30° and east takes 2·sin 30°.
    const PlanePoint to = Polar(PlanePoint{100, 200}, row.bearing, 2);
    EXPECT_NEAR(100 + row.north, to.north, 1e-12);
    EXPECT_NEAR(200 + row.east, to.east, 1e-12);
    // And back: the bearing and distance of the line just made.
    EXPECT_NEAR(row.bearing, Bearing(PlanePoint{100, 200}, to), 1e-9);
    EXPECT_NEAR(2, Distance(PlanePoint{100, 200}, to), 1e-12);
}

// Each row's quadrant string also becomes its test name, so the names must stay unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EachQuadrant, PolarToRectangular,
                         ::testing::Values(PolarCase{"NorthEast", 30, root3, 1}, PolarCase{"SouthEast", 120, -1, root3},
                                           PolarCase{"SouthWest", 210, -root3, -1},
                                           PolarCase{"NorthWest", 300, 1, -root3}, PolarCase{"North", 0, 2, 0},
                                           PolarCase{"East", 90, 0, 2}, PolarCase{"South", 180, -2, 0},
                                           PolarCase{"West", 270, 0, -2}),
                         [](const ::testing::TestParamInfo<PolarCase>& info) { return info.param.quadrant; });

TEST(Bearing, OfEqualPointsIsZero)
{
    // Two equal points give no direction, and the test expects exactly 0 rather than a tolerance.
    EXPECT_EQ(0, Bearing(PlanePoint{5, 5}, PlanePoint{5, 5}));
}

struct SlopeCase {
    double slope;
    double zenith;
    double horizontal;
};

class HorizontalFromSlopeDistance : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(HorizontalFromSlopeDistance, IsSlopeTimesSineOfZenith)
{
    // Slope 100 at zenith 60 gives 100·sin 60° = 50√3. Zenith 120 gives the same value because the
    // sine is symmetric about 90.
    EXPECT_NEAR(GetParam().horizontal, HorizontalFromSlope(GetParam().slope, GetParam().zenith), 1e-9);
}

// The last row works out as 145.792·sin(89.4194°) ≈ 145.792·0.9999487 ≈ 145.78452.
INSTANTIATE_TEST_SUITE_P(Zeniths, HorizontalFromSlopeDistance,
                         ::testing::Values(SlopeCase{100, 90, 100}, SlopeCase{100, 60, 50 * root3},
                                           SlopeCase{100, 120, 50 * root3}, SlopeCase{10, 30, 5},
                                           // closed-traverse.txt, S1 to S2: 89°25'10"
                                           SlopeCase{145.792, 89 + 25 / 60.0 + 10 / 3600.0, 145.78451585336}));

struct FaceCase {
    double hz;
    std::optional<double> v;
    double faceOneHz;
    std::optional<double> faceOneV;
    bool faceTwo;
};

class FaceReduction : public ::testing::TestWithParam<FaceCase> {};

TEST_P(FaceReduction, FaceTwoTurnsIntoFaceOne)
{
    const FaceCase& row = GetParam();
    // A V over 180 marks face two. The reduction then takes Hz − 180 and 360 − V, and brings Hz
    // into 0 to 360.
    const FaceOneReading reading = ReduceToFaceOne(row.hz, row.v);
    EXPECT_NEAR(row.faceOneHz, reading.horizontalAngle, 1e-12);
    EXPECT_EQ(row.faceOneV.has_value(), reading.verticalAngle.has_value());
    if (row.faceOneV) {
        EXPECT_NEAR(*row.faceOneV, *reading.verticalAngle, 1e-12);
    }
    EXPECT_EQ(row.faceTwo, reading.faceTwo);
}

// In the third row, 10 − 180 = −170 wraps to 190, and 360 − 270 gives 90.
INSTANTIATE_TEST_SUITE_P(
    Readings, FaceReduction,
    ::testing::Values(FaceCase{45, 88.5, 45, 88.5, false},      // face one stays
                      FaceCase{225, 271.5, 45, 88.5, true},     // face two: Hz - 180, 360 - V
                      FaceCase{10, 270, 190, 90, true},         // Hz - 180 wraps below zero
                      FaceCase{180, 180, 180, 180, false},      // exactly 180 is not over it
                      FaceCase{370, std::nullopt, 10, std::nullopt, false}, // no V: face unknown, kept
                      FaceCase{-90.5, 91, 269.5, 91, false}));  // negative readings come into the circle

TEST(MeanDirection, AveragesAcrossNorth)
{
    const double second = 1 / 3600.0;
    // 359°59'58" and 0°00'04" average to 0°00'01" across north. A plain arithmetic mean of the two
    // numbers would land near 180.
    EXPECT_NEAR(1 * second, *MeanDirection({360 - 2 * second, 4 * second}), 1e-12);
    EXPECT_NEAR(90, *MeanDirection({89.5, 90.5}), 1e-12);
    // With no directions there is no mean, so the result holds no value.
    EXPECT_FALSE(MeanDirection({}));
}

TEST(ReduceSightings, BothFacesOfAPointAreAveraged)
{
    // The same point in face one and face two, each 3" and 1 mm off the
    // other way: the means are true.
    Host::Plan::Setup station;
    station.name = L"T1";
    SightedPoint point;
    point.name = L"T2";
    const double second = 1 / 3600.0;
    point.sightings.push_back(Read(100 + 3 * second, 90.0, 50.001, std::nullopt));
    // This face-two sighting reduces to Hz 100 − 3" and V 90. Averaged with the face-one 100 + 3",
    // it gives Hz 100, and the distances 50.001 and 49.999 average to 50.
    point.sightings.push_back(Read(280 - 3 * second, 270.0, 49.999, std::nullopt));
    station.targets = {point};
    // Each target of the station gives one entry, here the single point T2.
    const std::vector<PointSightings> reduced = ReduceSightings(station);
    ASSERT_EQ(1u, reduced.size());
    EXPECT_NEAR(100, *reduced[0].horizontalAngle, 1e-9);
    EXPECT_NEAR(50, *reduced[0].horizontalDistance, 1e-9);
    // Each count is the number of sightings of the point taken in that face.
    EXPECT_EQ(1, reduced[0].faceOne);
    EXPECT_EQ(1, reduced[0].faceTwo);
}

struct DistanceCase {
    const char* name;
    Sighting sighting;
    std::optional<double> horizontal;
};

class HorizontalDistance : public ::testing::TestWithParam<DistanceCase> {};

TEST_P(HorizontalDistance, DeliveredHdFirstElseSlopeTimesSineV)
{
    const std::optional<double> distance = HorizontalDistanceOf(GetParam().sighting);
    ASSERT_EQ(GetParam().horizontal.has_value(), distance.has_value());
    if (distance) {
        EXPECT_NEAR(*GetParam().horizontal, *distance, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sightings, HorizontalDistance,
    ::testing::Values(DistanceCase{"HdDelivered", Read(10.0, 60.0, 100.0, 42.0), 42.0},
                      DistanceCase{"SlopeAndZenith", Read(10.0, 60.0, 100.0, std::nullopt), 50 * root3},
                      DistanceCase{"FaceTwoZenith", Read(190.0, 300.0, 100.0, std::nullopt), 50 * root3},
                      DistanceCase{"SlopeWithoutZenith", Read(10.0, std::nullopt, 100.0, std::nullopt),
                                   std::nullopt},
                      DistanceCase{"DirectionOnly", Read(10.0, 90.0, std::nullopt, std::nullopt), std::nullopt},
                      DistanceCase{"ZeroLength", Read(10.0, 90.0, 0.0, std::nullopt), std::nullopt}),
    [](const ::testing::TestParamInfo<DistanceCase>& info) { return info.param.name; });

} // namespace
