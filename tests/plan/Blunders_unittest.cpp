// Where the blunder of a gross traverse most likely is: books with one
// planted blunder each (an angle at each station in turn, a distance on
// each leg in turn) for a loop, a traverse between known points with a
// bearing at both ends and one that closes on a sighted known point; two
// blunders at once; none. Each row must name the planted suspect or say
// that none stands out. No two legs of these traverses lie within 15° of
// parallel, except in the rectangle, whose opposite legs cannot be told
// apart.
#include "tests/plan/SurveyBuilder.h"

#include "host/plan/Blunders.h"
#include "host/plan/Geometry.h"
#include "host/plan/SurveyPlan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Host::Plan;
using PlanTest::Direction;
using PlanTest::Polar;
using PlanTest::SurveyBuilder;

const double second = 1 / 3600.0;

// A planted blunder: the reading ahead at station `angleAt` read `angle`
// degrees too large, or the distance ahead at station `legFrom` measured
// `length` metres too long.
struct Plant {
    int angleAt = -1;
    double angle = 0;
    int legFrom = -1;
    double length = 0;
};

double PlantedAngle(const std::vector<Plant>& plants, int station)
{
    double error = 0;
    for (const Plant& plant : plants)
        error += plant.angleAt == station ? plant.angle : 0;
    return error;
}

double PlantedLength(const std::vector<Plant>& plants, int station)
{
    double error = 0;
    for (const Plant& plant : plants)
        error += plant.legFrom == station ? plant.length : 0;
    return error;
}

std::wstring Name(int i)
{
    return L"S" + std::to_wstring(i + 1);
}

// The circle reading at `from` to `to` when circle zero points at `zero`.
double ReadingOf(const PlanePoint& from, const PlanePoint& zero, const PlanePoint& to)
{
    return NormalDirection(Bearing(from, to) - Bearing(from, zero));
}

// A loop through `at`: S1 (known) oriented on the known mark R, reading R
// at 0; every other station reads the one before it at 0. Each station
// sights the one before by direction and the one after with its distance.
Survey Loop(const std::vector<PlanePoint>& at, const std::vector<Plant>& plants)
{
    const int n = static_cast<int>(at.size());
    const PlanePoint mark{at[0].north + 500, at[0].east};
    SurveyBuilder book;
    book.Known(L"S1", at[0].north, at[0].east).Known(L"R", mark.north, mark.east);
    for (int k = 0; k < n; ++k) {
        const int back = (k + n - 1) % n, ahead = (k + 1) % n;
        const PlanePoint& zero = k == 0 ? mark : at[back];
        std::vector<PlanTest::Shot> shots;
        if (k == 0)
            shots.push_back(Direction(L"R", 0));
        shots.push_back(Direction(Name(back), ReadingOf(at[k], zero, at[back])));
        shots.push_back(Polar(Name(ahead), ReadingOf(at[k], zero, at[ahead]) + PlantedAngle(plants, k),
                              Distance(at[k], at[ahead]) + PlantedLength(plants, k)));
        book.Station(Name(k), shots, k == 0 ? std::wstring(L"R") : Name(back));
    }
    return book.Build();
}

// A traverse through `at`, its first station known and oriented on the
// known mark A0. With `closingMark` its last station is known too and
// reads the known mark C: a bearing at both ends. Without it the last
// station sights the known point K, which stands at `end`, with its
// distance: the traverse closes on a sighted known point.
Survey Traverse(const std::vector<PlanePoint>& at, bool closingMark, const PlanePoint& end, const std::vector<Plant>& plants)
{
    const int n = static_cast<int>(at.size());
    const PlanePoint start{at[0].north - 400, at[0].east};
    const PlanePoint far{at[n - 1].north, at[n - 1].east + 500};
    SurveyBuilder book;
    book.Known(Name(0), at[0].north, at[0].east).Known(L"A0", start.north, start.east);
    if (closingMark)
        book.Known(Name(n - 1), at[n - 1].north, at[n - 1].east).Known(L"C", far.north, far.east);
    else
        book.Known(L"K", end.north, end.east);
    for (int k = 0; k < n; ++k) {
        const PlanePoint& zero = k == 0 ? start : at[k - 1];
        std::vector<PlanTest::Shot> shots;
        if (k == 0)
            shots.push_back(Direction(L"A0", 0));
        else
            shots.push_back(Direction(Name(k - 1), 0));
        if (k + 1 < n)
            shots.push_back(Polar(Name(k + 1), ReadingOf(at[k], zero, at[k + 1]) + PlantedAngle(plants, k),
                                  Distance(at[k], at[k + 1]) + PlantedLength(plants, k)));
        else if (closingMark)
            shots.push_back(Direction(L"C", ReadingOf(at[k], zero, far) + PlantedAngle(plants, k)));
        else
            shots.push_back(Polar(L"K", ReadingOf(at[k], zero, end) + PlantedAngle(plants, k),
                                  Distance(at[k], end) + PlantedLength(plants, k)));
        book.Station(Name(k), shots, k == 0 ? std::wstring(L"A0") : Name(k - 1));
    }
    return book.Build();
}

// A pentagon whose legs run at 76°, 15°, 308°, 231° and 157°: as lines
// 15°, 51°, 76°, 128° and 157°, at least 25° apart.
const std::vector<PlanePoint> pentagon{{0, 0}, {30, 120}, {140, 150}, {210, 60}, {120, -50}};
// Legs at 51°, 99°, 32° and 355°: as lines at least 18° apart.
const std::vector<PlanePoint> between{{0, 0}, {80, 100}, {60, 230}, {170, 300}, {280, 290}};
// The same without its end, which K marks.
const std::vector<PlanePoint> toMark{{0, 0}, {80, 100}, {60, 230}, {170, 300}};
const PlanePoint markK{280, 290};

enum class Shape { Loop, BetweenKnown, ToSightedMark, Rectangle, NearlyParallel };

struct BlunderCase {
    std::string name;
    Shape shape;
    std::vector<Plant> plants;
    // What must be named, in order; empty: none stands out.
    std::vector<Suspect> expected;
    bool gross = true; // false: no blunder, nothing sought
};

std::ostream& operator<<(std::ostream& out, const BlunderCase& row)
{
    return out << row.name;
}

Survey Build(const BlunderCase& row)
{
    switch (row.shape) {
    case Shape::Loop:
        return Loop(pentagon, row.plants);
    case Shape::BetweenKnown:
        return Traverse(between, true, PlanePoint(), row.plants);
    case Shape::ToSightedMark:
        return Traverse(toMark, false, markK, row.plants);
    case Shape::Rectangle:
        return Loop({{0, 0}, {0, 60}, {40, 60}, {40, 0}}, row.plants);
    default:
        // S1-S2 runs at 90°, S3-S4 at 280°: as lines 10° apart.
        return Loop({{0, 0}, {0, 100}, {80, 130}, {99.1, 21.7}}, row.plants);
    }
}

Suspect AngleSuspect(int station, double error)
{
    Suspect suspect;
    suspect.kind = Suspect::Kind::Angle;
    suspect.station = station;
    suspect.error = error;
    return suspect;
}

Suspect LegSuspect(int station, const std::wstring& to, double error)
{
    Suspect suspect;
    suspect.kind = Suspect::Kind::Distance;
    suspect.station = station;
    suspect.to = to;
    suspect.error = error;
    return suspect;
}

class BlunderTable : public ::testing::TestWithParam<BlunderCase> {};

TEST_P(BlunderTable, NamesThePlantedSuspectOrNone)
{
    const BlunderCase& row = GetParam();
    const SurveyPlan plan = ComputePlan(Build(row));
    ASSERT_EQ(1u, plan.traverses.size());
    const Host::Plan::Traverse& traverse = plan.traverses[0];
    ASSERT_EQ(row.gross, traverse.Gross());
    if (!row.gross) {
        EXPECT_FALSE(traverse.search);
        return;
    }
    ASSERT_TRUE(traverse.search);
    const std::vector<Suspect>& named = traverse.search->suspects;
    ASSERT_EQ(row.expected.size(), named.size());
    for (std::size_t i = 0; i < named.size(); ++i) {
        SCOPED_TRACE("suspect " + std::to_string(i));
        EXPECT_EQ(row.expected[i].kind, named[i].kind);
        EXPECT_EQ(row.expected[i].station, named[i].station);
        EXPECT_EQ(row.expected[i].to, named[i].to);
        // Angles to a tenth of a second, lengths to a millimetre.
        EXPECT_NEAR(row.expected[i].error, named[i].error,
                    row.expected[i].kind == Suspect::Kind::Angle ? 0.1 * second : 0.001);
    }
}

std::vector<BlunderCase> Rows()
{
    const double degree = 1;
    std::vector<BlunderCase> rows;
    // A loop: an angle at each station, a distance on each leg.
    for (int k = 0; k < 5; ++k)
        rows.push_back({"LoopAngleAtS" + std::to_string(k + 1), Shape::Loop, {Plant{k, degree, -1, 0}},
                        {AngleSuspect(k, degree)}});
    for (int k = 0; k < 5; ++k)
        rows.push_back({"LoopLegFromS" + std::to_string(k + 1), Shape::Loop, {Plant{-1, 0, k, 10}},
                        {LegSuspect(k, Name((k + 1) % 5), 10)}});
    rows.push_back({"LoopLegShort", Shape::Loop, {Plant{-1, 0, 2, -8}}, {LegSuspect(2, L"S4", -8)}});
    // Between known points: an angle at each station, the last one's to
    // its closing mark C; a distance on each leg.
    for (int k = 0; k < 5; ++k)
        rows.push_back({"BetweenKnownAngleAtS" + std::to_string(k + 1), Shape::BetweenKnown,
                        {Plant{k, -degree / 2, -1, 0}}, {AngleSuspect(k, -degree / 2)}});
    for (int k = 0; k < 4; ++k)
        rows.push_back({"BetweenKnownLegFromS" + std::to_string(k + 1), Shape::BetweenKnown, {Plant{-1, 0, k, 6}},
                        {LegSuspect(k, Name(k + 1), 6)}});
    // Closing on the sighted known point K: no angular check, so either
    // kind of blunder is sought.
    for (int k = 0; k < 4; ++k)
        rows.push_back({"ToSightedMarkAngleAtS" + std::to_string(k + 1), Shape::ToSightedMark,
                        {Plant{k, degree, -1, 0}}, {AngleSuspect(k, degree)}});
    for (int k = 0; k < 4; ++k)
        rows.push_back({"ToSightedMarkLegFromS" + std::to_string(k + 1), Shape::ToSightedMark,
                        {Plant{-1, 0, k, 7}}, {LegSuspect(k, k < 3 ? Name(k + 1) : std::wstring(L"K"), 7)}});
    // Two blunders at once: no single suspect explains the misclosure.
    rows.push_back({"LoopAngleAndLeg", Shape::Loop, {Plant{2, degree, -1, 0}, Plant{-1, 0, 3, 10}}, {}});
    rows.push_back({"LoopTwoAngles", Shape::Loop, {Plant{1, degree, -1, 0}, Plant{3, degree / 2, -1, 0}}, {}});
    rows.push_back({"BetweenKnownTwoLegs", Shape::BetweenKnown, {Plant{-1, 0, 0, 6}, Plant{-1, 0, 2, 6}}, {}});
    rows.push_back({"ToSightedMarkAngleAndLeg", Shape::ToSightedMark, {Plant{1, degree, 2, 7}}, {}});
    // None: nothing is sought.
    rows.push_back({"LoopWithoutBlunder", Shape::Loop, {}, {}, false});
    rows.push_back({"BetweenKnownWithoutBlunder", Shape::BetweenKnown, {}, {}, false});
    // S1-S2 10 m long, with S3-S4 10° off its line: too close to tell apart.
    rows.push_back({"LegNearlyParallelToAnother", Shape::NearlyParallel, {Plant{-1, 0, 0, 10}}, {}});
    // A rectangle: S1-S2 10 m long closes as S3-S4 10 m short would. Both
    // are named.
    rows.push_back({"RectangleAntiparallelLegs", Shape::Rectangle, {Plant{-1, 0, 0, 10}},
                    {LegSuspect(0, L"S2", 10), LegSuspect(2, L"S4", -10)}});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Books, BlunderTable, ::testing::ValuesIn(Rows()),
                         [](const ::testing::TestParamInfo<BlunderCase>& info) { return info.param.name; });

// The two runs of a loop, worked by hand. The square of 100 m legs,
// counter-clockwise from S1 at 0/0, oriented on S4 due north (reading 0);
// each station reads its backsight at 0 and the next at 90°, but S3 read
// S4 at 91°. Forward from S1 (orientation 0): S2 at bearing 90°, 0/100;
// S2's orientation 270°, S3 at bearing 0°, 100/100; S3's orientation 180°,
// S4 at bearing 271°: 100 + 100 cos 271° = 101.7452, 100 + 100 sin 271° =
// 0.0152. Backward from S1 (orientation 0): S1 reads S4 at 0, so S4 at
// 100/0; S4 reads S1 at 90° on bearing 180°, orientation 90°, and S3 at 0,
// bearing 90°: S3 at 100/100; S3 reads S4 at 91° on bearing 180°,
// orientation 89°, and S2 at 0, bearing 89°: S2 at 101.7452/199.9848.
// The runs disagree by 141.7 m at S2, 0 at S3 and 1.7453 m at S4: S3 is the
// suspect, 0 being within 400 m / 1000 and a third of 1.7453 m.
TEST(TwoRuns, WorkedByHandOnASquare)
{
    SurveyBuilder book;
    book.Known(L"S1", 0, 0).Known(L"S4", 100, 0);
    book.Station(L"S1", {Polar(L"S4", 0, 100), Polar(L"S2", 90, 100)}, L"S4", 0.0);
    book.Station(L"S2", {Polar(L"S1", 0, 100), Polar(L"S3", 90, 100)}, L"S1", 0.0);
    book.Station(L"S3", {Polar(L"S2", 0, 100), Polar(L"S4", 91, 100)}, L"S2", 0.0);
    book.Station(L"S4", {Polar(L"S3", 0, 100), Polar(L"S1", 90, 100)}, L"S3", 0.0);
    const SurveyPlan plan = ComputePlan(book.Build());
    const Host::Plan::Traverse& loop = plan.traverses.at(0);
    ASSERT_EQ(5u, loop.path.size());
    EXPECT_NEAR(101.7452, loop.path[3].north, 1e-4);
    EXPECT_NEAR(0.0152, loop.path[3].east, 1e-4);
    const std::vector<PlanePoint> back{{0, 0}, {101.7452, 199.9848}, {100, 100}, {100, 0}, {0, 0}};
    EXPECT_EQ(2u, AgreeingStation(loop.path, back, {1, 2, 3}, 0.4));
    ASSERT_TRUE(loop.search);
    ASSERT_EQ(1u, loop.search->suspects.size());
    EXPECT_EQ(2, loop.search->suspects[0].station);
    EXPECT_NEAR(1, loop.search->suspects[0].error, 1e-9);
}

// Closing on a sighted mark, worked by hand. A at 0/0 is oriented on A0
// due north and read T1 (truly 0/100, bearing 90°) at 91°; T1 reads A at 0
// and K (truly 100/100, bearing 0°) at 90°. Forward: T1 at 100 cos 91° =
// -1.7452, 100 sin 91° = 99.9848; T1's orientation is the bearing back to
// A, 271°, so K comes out on bearing 1° at -1.7452 + 99.9848 = 98.2396,
// 99.9848 + 1.7452 = 101.7300. A lies sqrt(98.2396² + 101.7300²) = 141.421
// m from that carried end and 141.421 m from K: equally far. T1 lies 100 m
// from the one and 101.745 m from the other. A stands out, and the angle
// E′–A–E is atan2(101.7300, 98.2396) - 45° = +1°.
TEST(Equidistance, WorkedByHandOnTwoLegs)
{
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"A0", 100, 0)
                                            .Known(L"K", 100, 100)
                                            .Station(L"A", {Direction(L"A0", 0), Polar(L"T1", 91, 100)}, L"A0")
                                            .Station(L"T1", {Direction(L"A", 0), Polar(L"K", 90, 100)}, L"A")
                                            .Build());
    const Host::Plan::Traverse& traverse = plan.traverses.at(0);
    EXPECT_NEAR(98.2396, traverse.End().north, 1e-4);
    EXPECT_NEAR(101.7300, traverse.End().east, 1e-4);
    EXPECT_EQ(0u, EquidistantStation({traverse.path[0], traverse.path[1]}, traverse.End(), PlanePoint{100, 100}, 0.2));
    EXPECT_NEAR(1, EndAngle(traverse.path[0], traverse.End(), PlanePoint{100, 100}), 1e-9);
    ASSERT_TRUE(traverse.search);
    EXPECT_EQ(BlunderSearch::Sought::AngleOrDistance, traverse.search->sought);
    ASSERT_EQ(1u, traverse.search->suspects.size());
    EXPECT_EQ(Suspect::Kind::Angle, traverse.search->suspects[0].kind);
    EXPECT_EQ(0, traverse.search->suspects[0].station);
}

// A station stands out only when its disagreement is within what the
// traverse may miss by and at most a third of the next best: runs that
// agree at S2 within 0.05 m and at S3 within 0.1 m name neither.
TEST(TwoRuns, NameOnlyAStationThatStandsOut)
{
    const std::vector<PlanePoint> forward{{0, 0}, {0, 100}, {100, 100}, {100, 0}};
    const auto back = [](double s2, double s3) {
        return std::vector<PlanePoint>{{5, 5}, {s2, 100}, {100 + s3, 100}, {110, 0}};
    };
    EXPECT_EQ(1u, AgreeingStation(forward, back(0.03, 0.1), {1, 2, 3}, 0.4));
    EXPECT_FALSE(AgreeingStation(forward, back(0.05, 0.1), {1, 2, 3}, 0.4));
    // Agreeing best at S2, but by more than the traverse may miss by.
    EXPECT_FALSE(AgreeingStation(forward, back(0.5, 2), {1, 2, 3}, 0.4));
    // Ends 1 m apart, 100 m off: P1 10 mm and P2 20 mm beside their
    // bisector lie 0.1 mm and 0.2 mm nearer one end, too alike; P1 1 mm
    // beside it stands out.
    const PlanePoint carried{100, 100.5}, known{100, 99.5};
    EXPECT_FALSE(EquidistantStation({{0, 100.01}, {0, 99.98}}, carried, known, 0.4));
    EXPECT_EQ(0u, EquidistantStation({{0, 100.001}, {0, 99.98}}, carried, known, 0.4));
}

// A leg measured from both ends whose two distances differ is named
// whatever the misclosure: here the traverse closes, since the leg as
// measured ahead is the one carried.
TEST(LegBothWays, IsNamedWhateverTheMisclosure)
{
    const SurveyPlan plan = ComputePlan(SurveyBuilder()
                                            .Known(L"A", 0, 0)
                                            .Known(L"A0", -500, 0)
                                            .Known(L"B", 100, 100)
                                            .Known(L"C", 100, 600)
                                            .Station(L"A", {Direction(L"A0", 0), Polar(L"T1", 270, 100)}, L"A0", 0.0)
                                            .Station(L"T1", {Polar(L"A", 0, 100.04), Polar(L"B", 90, 100)}, L"A", 0.0)
                                            .Station(L"B", {Direction(L"C", 0), Polar(L"T1", 90, 110)}, L"C", 0.0)
                                            .Build());
    const Host::Plan::Traverse& traverse = plan.traverses.at(0);
    EXPECT_FALSE(traverse.Gross());
    // T1-A 0.04 m apart is within 0.05 m; T1-B is 10 m apart.
    ASSERT_EQ(1u, traverse.legsBothWays.size());
    EXPECT_EQ(1, traverse.legsBothWays[0].from);
    EXPECT_EQ(2, traverse.legsBothWays[0].to);
    EXPECT_NEAR(100, traverse.legsBothWays[0].forward, 1e-9);
    EXPECT_NEAR(110, traverse.legsBothWays[0].back, 1e-9);
    EXPECT_TRUE(plan.AnyDisagreement());
}

} // namespace
