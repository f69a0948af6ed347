// A station's sightings of one point reduced to determinations: both faces
// of one pointing, or an angles record and a distance record of it, are
// one; repeated determinations are compared after face reduction (Hz
// across north, the horizontal distance, the height of the mark) and,
// where they disagree beyond the limits, not averaged: the first places
// the point.
#include "host/plan/Sightings.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Host::Plan;

const double second = 1 / 3600.0;
const double pi = 3.14159265358979323846;

struct Read {
    std::optional<double> hz, v, sd, hd, dh;
    std::optional<double> targetHeight = 1.5;
};

Sighting SightingOf(const Read& read)
{
    Sighting sighting;
    sighting.horizontalAngle = read.hz;
    sighting.verticalAngle = read.v;
    sighting.slopeDistance = read.sd;
    sighting.horizontalDistance = read.hd;
    sighting.heightDifference = read.dh;
    sighting.targetHeight = read.targetHeight;
    return sighting;
}

struct SpreadCase {
    const char* name;
    std::vector<Read> sightings;
    std::size_t determinations;
    bool blunder;
    double hz; // the reading the plan uses
    std::optional<double> hd;
};

std::ostream& operator<<(std::ostream& out, const SpreadCase& row)
{
    return out << row.name;
}

class RepeatedSightings : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(RepeatedSightings, AreAveragedOnlyWhileTheyAgree)
{
    const SpreadCase& row = GetParam();
    Host::Plan::Setup station;
    station.name = L"S1";
    station.instrumentHeight = 1.5;
    SightedPoint point;
    point.name = L"1099";
    for (const Read& read : row.sightings)
        point.sightings.push_back(SightingOf(read));
    station.targets = {point};
    const std::vector<PointSightings> reduced = ReduceSightings(station);
    ASSERT_EQ(1u, reduced.size());
    const PointSightings& sighted = reduced[0];
    EXPECT_EQ(row.determinations, sighted.determinations.size());
    EXPECT_EQ(row.blunder, sighted.Blunder());
    EXPECT_EQ(row.determinations > 1, sighted.spread.has_value());
    ASSERT_TRUE(sighted.horizontalAngle);
    EXPECT_NEAR(0, SignedAngle(row.hz - *sighted.horizontalAngle) * 3600, 1e-6);
    ASSERT_EQ(row.hd.has_value(), sighted.horizontalDistance.has_value());
    if (row.hd) {
        EXPECT_NEAR(*row.hd, *sighted.horizontalDistance, 1e-9);
    }
}

// 20 m, and 1 m higher: the zenith angle and distance of a sighting whose
// mark stands 1 m above the instrument's axis.
const double rising = 90 - std::asin(1 / 20.0) * 180 / pi;
const double risingHd = std::sqrt(20.0 * 20.0 - 1);

INSTANTIATE_TEST_SUITE_P(
    Sightings, RepeatedSightings,
    ::testing::Values(
        // Face one and face two of one pointing, 3" and 1 mm apart: one
        // determination, their mean.
        SpreadCase{"BothFacesOfOnePointing",
                   {{100 + 3 * second, 90.0, 50.001, {}, {}}, {280 - 3 * second, 270.0, 49.999, {}, {}}},
                   1, false, 100, 50.0},
        // Checked again, 20" and 30 mm apart: within the limits, averaged.
        SpreadCase{"RepeatedWithinTheLimits", {{45, 90.0, 20.0, {}, {}}, {45 + 20 * second, 90.0, 20.03, {}, {}}}, 2,
                   false, 45 + 10 * second, 20.015},
        // 20 m, then 30 m: a blunder. The first places the point.
        SpreadCase{"TwentyThenThirtyMetres", {{45, 90.0, 20.0, {}, {}}, {45, 90.0, 30.0, {}, {}}}, 2, true, 45, 20.0},
        // 20" apart across north: within the limit, the mean is north.
        SpreadCase{"AcrossNorth", {{360 - 10 * second, 90.0, 20.0, {}, {}}, {10 * second, 90.0, 20.0, {}, {}}}, 2,
                   false, 0, 20.0},
        // Two minutes apart: a blunder.
        SpreadCase{"TwoMinutesApart", {{45, 90.0, 20.0, {}, {}}, {45 + 120 * second, 90.0, 20.0, {}, {}}}, 2, true,
                   45, 20.0},
        // A repeat to a target 1 m higher on the same mark: V changes for a
        // real reason, the mark's height does not.
        SpreadCase{"AnotherTargetHeight",
                   {{45, 90.0, 20.0, {}, {}, 1.5}, {45, rising, 20.0, {}, {}, 2.5}}, 2, false, 45,
                   (20.0 + risingHd) / 2},
        // The same change of V with the same target height: the mark is
        // 1 m higher, a blunder.
        SpreadCase{"SameTargetHeightOtherHeight",
                   {{45, 90.0, 20.0, {}, {}, 1.5}, {45, rising, 20.0, {}, {}, 1.5}}, 2, true, 45, 20.0},
        // An HD record's height difference, 0.2 m against 0.1 m.
        SpreadCase{"HeightDifferences", {{45, {}, {}, 20.0, 0.1}, {45, {}, {}, 20.0, 0.2}}, 2, true, 45, 20.0},
        // An HV record, then an HD record of the same pointing: one.
        SpreadCase{"AnglesThenDistanceRecord", {{30, 88.0, {}, {}, {}}, {30, {}, {}, 25.0, 0.8}}, 1, false, 30, 25.0},
        // Face two 10 m longer than face one: no pair, a blunder.
        SpreadCase{"FacesThatDisagree", {{45, 90.0, 20.0, {}, {}}, {225, 270.0, 30.0, {}, {}}}, 2, true, 45, 20.0},
        // A direction alone, then a sighting 5° off with a distance: the one
        // with the distance places the point.
        SpreadCase{"FirstWithoutADistance", {{45, {}, {}, {}, {}}, {50, 90.0, 20.0, {}, {}}}, 2, true, 50, 20.0}),
    [](const ::testing::TestParamInfo<SpreadCase>& info) { return info.param.name; });

TEST(RepeatedSightings, DeterminationsKeepWhatTheyWereReducedFrom)
{
    // An HV record, then an HD record, then the same pointing in face two
    // by SD: one determination of both faces, with the heights used.
    Host::Plan::Setup station;
    station.instrumentHeight = 1.6;
    SightedPoint point;
    point.name = L"7";
    const double rise = 25 / std::tan(88 * pi / 180); // 0.873
    point.sightings = {SightingOf({30, 88.0, {}, {}, {}, 1.3}), SightingOf({30, {}, {}, 25.0, rise, 1.3}),
                       SightingOf({210, 272.0, 25.0 / std::sin(88 * pi / 180), {}, {}, 1.3})};
    point.sightings[0].line = 12;
    point.sightings[0].after = 11;
    station.targets = {point};
    const std::vector<PointSightings> reduced = ReduceSightings(station);
    ASSERT_EQ(1u, reduced[0].determinations.size());
    const Determination& determination = reduced[0].determinations[0];
    EXPECT_EQ(2, determination.faces);
    EXPECT_EQ(12, determination.line);
    EXPECT_EQ(11, determination.after);
    EXPECT_NEAR(30, determination.horizontalAngle, 1e-9);
    EXPECT_NEAR(88, *determination.verticalAngle, 1e-9);
    EXPECT_NEAR(25, *determination.horizontalDistance, 1e-9);
    EXPECT_NEAR(rise, *determination.heightDifference, 1e-9);
    EXPECT_EQ(1.6, *determination.instrumentHeight);
    EXPECT_EQ(1.3, *determination.targetHeight);
    // The rise from the HD record and from SD × cos V alike, plus 1.6
    // minus 1.3.
    EXPECT_NEAR(rise + 0.3, *determination.markHeight, 1e-9);
    EXPECT_FALSE(reduced[0].spread);
}

TEST(RepeatedSightings, LimitsAreTheCallersToSet)
{
    Host::Plan::Setup station;
    SightedPoint point;
    point.name = L"1099";
    point.sightings = {SightingOf({45, 90.0, 20.0, {}, {}}), SightingOf({45 + 30 * second, 90.0, 20.03, {}, {}})};
    station.targets = {point};
    EXPECT_FALSE(ReduceSightings(station)[0].Blunder());
    EXPECT_TRUE(ReduceSightings(station, SpreadLimits{20, 0.05})[0].Blunder());
    EXPECT_TRUE(ReduceSightings(station, SpreadLimits{60, 0.02})[0].Blunder());
}

} // namespace
