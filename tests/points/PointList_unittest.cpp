// The point list's own rules: the closed list of words for how a point
// was fixed, the summary of checks, feet, what the book gives the points
// (names, codes, delivered coordinates), the formats a path names, and
// that a point not fixed is never placed.
#include "host/points/ComputePoints.h"
#include "host/points/PartPoints.h"
#include "host/points/PointBook.h"
#include "host/points/PointFiles.h"
#include "host/points/PointList.h"
#include "host/text/WideText.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Host::LinearUnit;
using Host::Plan::NorthAxis;
using Host::Plan::PlanePoint;
using namespace Host::Points;

// One row of the table: a way of fixing a point, the words FixedWords gives for it with S1 as the
// station, and whether HasPosition says that way places the point.
struct WordsRow {
    Fixed fixed;
    const char* words;
    bool position;
};

// Lets gtest name each instantiated case by its words, so a failing row shows which way of fixing
// broke.
std::ostream& operator<<(std::ostream& out, const WordsRow& row)
{
    return out << row.words;
}

class FixedWordsTable : public ::testing::TestWithParam<WordsRow> {};

TEST_P(FixedWordsTable, NamesHowAPointWasFixed)
{
    // Every row passes S1 as the station, but in the table only the side shot's words name it; the
    // others must ignore it.
    EXPECT_EQ(GetParam().words, FixedWords(GetParam().fixed, L"S1"));
    EXPECT_EQ(GetParam().position, HasPosition(GetParam().fixed));
}

// Five ways give a position and five do not; ComputePoints_APointNotFixed relies on HasPosition to
// decide whether a row may carry one.
INSTANTIATE_TEST_SUITE_P(
    Words, FixedWordsTable,
    ::testing::Values(WordsRow{Fixed::Given, "given", true},
                      WordsRow{Fixed::TraverseAdjusted, "traverse, adjusted", true},
                      WordsRow{Fixed::TraverseNoCheck, "traverse, not adjusted: no check", true},
                      WordsRow{Fixed::TraverseGross, "traverse, not adjusted: gross misclosure", true},
                      WordsRow{Fixed::SideShot, "side shot from S1", true},
                      WordsRow{Fixed::ResectionNotComputed, "resection point, not computed", false},
                      WordsRow{Fixed::StationNotOriented, "not fixed: station not oriented", false},
                      WordsRow{Fixed::NoDistance, "not fixed: no distance", false},
                      WordsRow{Fixed::StationNotFixed, "not fixed: station not fixed", false},
                      WordsRow{Fixed::LoopNoSoundCheck, "not fixed: loop with no sound check", false}));

TEST(FixedWords, ASideShotNamesItsStationInUtf8)
{
    // The station name goes in as wide characters and comes back inside the words as their UTF-8
    // bytes, in a narrow std::string.
    EXPECT_EQ("side shot from \xD0\x9F\xD0\xA1" "1", FixedWords(Fixed::SideShot, L"\x041F\x0421" L"1"));
}

// Summarise keeps, for plan and for height separately, the check whose difference is largest in
// size, with its sign. A check whose value for one kind is empty takes no part in that kind.
TEST(CheckSummary, CountsTheChecksAndKeepsTheLargestOfEachKindBySize)
{
    PartPoints first;
    first.checks = {Check{L"101", L"S2", 0.012, 0.004}, Check{L"102", L"S3", std::nullopt, -0.031}};
    PartPoints second;
    second.checks = {Check{L"201", L"S7", 0.020, 0.030}, Check{L"202", L"S8", 0.019, std::nullopt}};
    // For the first part, plan 0.012 wins because the other plan value is empty; in height, -0.031
    // wins over 0.004.
    const CheckSummary one = Summarise(first.checks);
    EXPECT_EQ(2u, one.count);
    ASSERT_TRUE(one.plan && one.height);
    EXPECT_EQ(0.012, one.plan->difference);
    EXPECT_EQ(L"S2", one.plan->station);
    // A height 31 mm low is a larger difference than one 4 mm high.
    EXPECT_EQ(-0.031, one.height->difference);
    EXPECT_EQ(L"102", one.height->point);
    EXPECT_EQ(L"S3", one.height->station);

    // Across both parts the plan winner is 0.020 from S7 (over 0.019 and 0.012), but height stays
    // -0.031 from S3: 31 mm beats S7's 30 mm by size.
    const CheckSummary file = Summarise(FilePoints{first, second});
    EXPECT_EQ(4u, file.count);
    EXPECT_EQ(L"S7", file.plan->station);
    EXPECT_EQ(-0.031, file.height->difference);

    // With no parts the count is zero and both largest checks are empty, never a zero difference.
    const CheckSummary none = Summarise(FilePoints{});
    EXPECT_EQ(0u, none.count);
    EXPECT_FALSE(none.plan);
    EXPECT_FALSE(none.height);
}

// Going to feet divides every length by 0.3048. Converting a part that is already in metres to
// metres leaves its numbers exactly as they were, which is why that check is EXPECT_EQ and not
// EXPECT_NEAR.
TEST(PointUnits, FeetAreMetresOverPointThreeZeroFourEight)
{
    PartPoints part;
    PointRow row;
    row.position = PlanePoint{0.3048 * 8000, 0.3048 * 15000};
    row.height = 0.3048 * 412.3;
    PointRow unfixed;
    part.points = {row, unfixed};
    // The check's plan 0.3048 m and height -0.6096 m must come out as 1 ft and -2 ft, so checks
    // are converted along with the points.
    part.checks = {Check{L"1", L"S", 0.3048, -0.6096}};
    PartPoints metres = part;
    ConvertTo(LinearUnit::Metre, metres);
    EXPECT_EQ(0.3048 * 8000, metres.points[0].position->north);
    EXPECT_EQ(LinearUnit::Metre, metres.unit);

    ConvertTo(LinearUnit::Foot, part);
    EXPECT_EQ(LinearUnit::Foot, part.unit);
    // 0.3048 × 8000 ÷ 0.3048 may be a rounding away from 8000, hence the tolerance.
    EXPECT_NEAR(8000, part.points[0].position->north, 1e-9);
    EXPECT_NEAR(15000, part.points[0].position->east, 1e-9);
    EXPECT_NEAR(412.3, *part.points[0].height, 1e-9);
    // The point with no position or height stays empty after conversion; an empty value is never
    // turned into a number.
    EXPECT_FALSE(part.points[1].position);
    EXPECT_FALSE(part.points[1].height);
    EXPECT_NEAR(1, *part.checks[0].plan, 1e-12);
    EXPECT_NEAR(-2, *part.checks[0].height, 1e-12);
}

// Which length units a book's readings used, and the unit Throughout should then report.
struct UnitsRow {
    bool metres;
    bool feet;
    LinearUnit throughout;
};

std::ostream& operator<<(std::ostream& out, const UnitsRow& row)
{
    // Prints "metres", " feet", both, or nothing, to name the case.
    return out << (row.metres ? "metres" : "") << (row.feet ? " feet" : "");
}

class UnitsThroughoutTable : public ::testing::TestWithParam<UnitsRow> {};

// Throughout gives Foot only when feet were seen and metres were not; a book with no lengths at
// all counts as metres.
TEST_P(UnitsThroughoutTable, FeetOnlyWhereEveryLengthWasInFeet)
{
    Host::LengthUnits units;
    units.metres = GetParam().metres;
    units.feet = GetParam().feet;
    EXPECT_EQ(GetParam().throughout, units.Throughout());
}

INSTANTIATE_TEST_SUITE_P(Units, UnitsThroughoutTable,
                         ::testing::Values(UnitsRow{false, false, LinearUnit::Metre},
                                           UnitsRow{true, false, LinearUnit::Metre},
                                           UnitsRow{false, true, LinearUnit::Foot},
                                           UnitsRow{true, true, LinearUnit::Metre}));

// Builds one coordinate set with each axis optional; the arguments come in the order y, x, z.
Host::Coordinates Set(std::optional<double> y, std::optional<double> x, std::optional<double> z)
{
    Host::Coordinates set;
    set.y = y;
    set.x = x;
    set.z = z;
    return set;
}

// STN S1 with coordinates and a code, its backsight S0 with coordinates,
// a target sighted twice (an empty code the first time), an unnamed and
// an empty-named target, a resection point held back; S2 sights S1 back
// under another code.
std::vector<Host::Station> Stations()
{
    Host::Station s1;
    s1.name = L"S1";
    s1.code = L"BP";
    // The first set has no X, so it is incomplete; the recorder must skip it and take the second,
    // height 120.45 and not 50.
    s1.coordinates = {Set(1000, std::nullopt, 50), Set(1000, 5000, 120.45)};
    s1.lengthUnits.Add(LinearUnit::Foot);
    Host::Backsight s0;
    s0.point = L"S0";
    s0.coordinates = {Set(2000, 6000, std::nullopt)};
    s1.backsights = {s0};
    // 101 comes first with an empty code, so its code must be taken from S2's later sighting,
    // FENCE.
    Host::Target a;
    a.name = L"101";
    a.code = L"";
    // A target whose name was never set and one set to empty; neither may appear in the recorded
    // points.
    Host::Target unnamed;
    Host::Target empty;
    empty.name = L"";
    Host::Target r1;
    r1.name = L"R1";
    r1.resection = true;
    s1.targets = {a, unnamed, empty, r1};

    // S2 has no coordinates of its own, so it is recorded without a given position.
    Host::Station s2;
    s2.name = L"S2";
    s2.code = L"TRV";
    Host::Target again;
    again.name = L"101";
    again.code = L"FENCE";
    again.coordinates = {Set(3000, 7000, 9)};
    // S2 sights S1 under TRV, but S1 already has BP from its own station, and the first code that
    // is not empty wins.
    Host::Target back;
    back.name = L"S1";
    back.code = L"TRV";
    // R2 carries no resection flag; it becomes a resection point only because the test passes its
    // name to Take.
    Host::Target r2;
    r2.name = L"R2";
    s2.targets = {again, back, r2};
    // Both stations read in feet only, so the book's unit throughout is Foot.
    s2.lengthUnits.Add(LinearUnit::Foot);
    return {s1, s2};
}

TEST(PointRecorder, KeepsEachNamedPointOnceInTheOrderTheBookFirstNamesIt)
{
    PointRecorder recorder(NorthAxis::X);
    for (const Host::Station& station : Stations())
        recorder.Add(station);
    // Take's argument names the points declared as resection points; 101 and S1, named twice, each
    // appear once, and the unnamed and empty-named targets are dropped.
    const PartBook book = recorder.Take({L"R2"});
    std::vector<std::wstring> names;
    for (const BookPoint& point : book.points)
        names.push_back(point.name);
    EXPECT_EQ((std::vector<std::wstring>{L"S1", L"S0", L"101", L"R1", L"S2", L"R2"}), names);
    // The first code that is not empty.
    EXPECT_EQ(L"BP", book.points[0].code);
    EXPECT_EQ(L"TRV", book.points[4].code);
    EXPECT_EQ(L"FENCE", book.points[2].code);
    EXPECT_TRUE(book.points[0].station);
    EXPECT_FALSE(book.points[2].station);
    // A held-back resection observation, and a point declared for one.
    EXPECT_TRUE(book.points[3].resection);
    EXPECT_TRUE(book.points[5].resection);
    EXPECT_FALSE(book.points[2].resection);
    EXPECT_EQ(LinearUnit::Foot, book.units.Throughout());
    // The recorder starts afresh.
    EXPECT_TRUE(recorder.Take({}).points.empty());
}

TEST(PointRecorder, TakesTheFirstCompleteCoordinatesWithTheirHeightInTheAxesNorthNames)
{
    for (const NorthAxis north : {NorthAxis::X, NorthAxis::Y}) {
        // The north axis decides which of X and Y becomes north; the rest of the recording is the
        // same for both.
        PointRecorder recorder(north);
        for (const Host::Station& station : Stations())
            recorder.Add(station);
        const PartBook book = recorder.Take({});
        const BookPoint& s1 = book.points[0];
        ASSERT_TRUE(s1.given);
        // Y 1000 and X 5000: X is north unless --north Y says otherwise.
        EXPECT_EQ(north == NorthAxis::X ? 5000 : 1000, s1.given->north);
        EXPECT_EQ(north == NorthAxis::X ? 1000 : 5000, s1.given->east);
        // The height of the set taken, not of the one without X before it.
        EXPECT_EQ(120.45, *s1.givenHeight);
        // S0's set has Y and X but no height: it is given, with its height left empty and not
        // zero.
        const BookPoint& s0 = book.points[1];
        ASSERT_TRUE(s0.given);
        EXPECT_FALSE(s0.givenHeight);
        // Coordinates a later station gives a point count too.
        EXPECT_TRUE(book.points[2].given);
        EXPECT_EQ(9, *book.points[2].givenHeight);
        EXPECT_FALSE(book.points[4].given);
    }
}

TEST(ComputePoints, APointNotFixedHasNoPositionNeverZero)
{
    PointRecorder recorder(NorthAxis::X);
    for (const Host::Station& station : Stations())
        recorder.Add(station);
    const PartBook book = recorder.Take({});
    // Default plan and survey, so no computed fix is expected to help; each given point must still
    // come out Given with its book position and height.
    const PartPoints part = ComputePoints(Host::Plan::SectionPlan(), Host::Plan::ReducedSurvey(), book);
    ASSERT_EQ(book.points.size(), part.points.size());
    for (std::size_t i = 0; i < book.points.size(); ++i) {
        const PointRow& row = part.points[i];
        SCOPED_TRACE(Host::ToUtf8(row.name));
        EXPECT_EQ(book.points[i].name, row.name);
        // The rule under test: a row has a position exactly when its way of fixing allows one, so
        // an unfixed point is never written at 0, 0.
        EXPECT_EQ(HasPosition(row.fixed), row.position.has_value());
        if (book.points[i].given) {
            EXPECT_EQ(Fixed::Given, row.fixed);
            EXPECT_EQ(book.points[i].given->north, row.position->north);
            EXPECT_EQ(book.points[i].givenHeight, row.height);
        }
    }
    // Index 4 is S2 in the recorder's order, which has no coordinates in the book.
    EXPECT_FALSE(part.points[4].position); // S2
    EXPECT_FALSE(part.points[4].height);
}

TEST(PartPointMaker, GivesEachPartItsNumberDateAndUnit)
{
    PartPointMaker maker(NorthAxis::X);
    for (const Host::Station& station : Stations())
        maker.StationDone(station);
    Host::FileRecord file;
    Host::Plan::SectionPlan plan;
    plan.date = L"19.06.24";
    // The index passed is zero-based and the part number one-based: 1 becomes part 2.
    const PartPoints feet = maker.PartDone(file, 1, plan, Host::Plan::ReducedSurvey());
    EXPECT_EQ(2, feet.part);
    EXPECT_EQ(L"19.06.24", feet.date.value_or(L""));
    EXPECT_EQ(LinearUnit::Foot, feet.unit);
    // S1's 5000 were read from 16404.199... ft: given back in feet.
    EXPECT_NEAR(5000 / Host::MetresPerFoot, feet.points[0].position->north, 1e-9);

    // A copy of S1 that also read in metres, fed to the maker after the first part was taken.
    Host::Station metres = Stations()[0];
    metres.lengthUnits.Add(LinearUnit::Metre);
    maker.StationDone(metres);
    // Only this station is in the second part, so its unit is Metre and S1's north stays 5000
    // unconverted; the default plan gives no date.
    const PartPoints mixed = maker.PartDone(file, 0, Host::Plan::SectionPlan(), Host::Plan::ReducedSurvey());
    EXPECT_EQ(1, mixed.part);
    EXPECT_EQ(LinearUnit::Metre, mixed.unit);
    EXPECT_EQ(5000, mixed.points[0].position->north);
}

// A path and the format its extension names, empty where it names none.
struct FormatRow {
    const char* path;
    std::optional<PointFormat> format;
};

std::ostream& operator<<(std::ostream& out, const FormatRow& row)
{
    return out << row.path;
}

class PointFormatTable : public ::testing::TestWithParam<FormatRow> {};

TEST_P(PointFormatTable, TheExtensionNamesTheFormat)
{
    // PointFormatOf looks only at the extension of the last path component, regardless of case,
    // with either slash as separator.
    EXPECT_EQ(GetParam().format, PointFormatOf(GetParam().path));
}

// Only the final extension counts, so p.csv.bak is none, and a dot in a directory name such as
// out.csv does not count either; p. and p.csvx are not formats.
INSTANTIATE_TEST_SUITE_P(
    Formats, PointFormatTable,
    ::testing::Values(FormatRow{"p.csv", PointFormat::Csv}, FormatRow{"out/P.CSV", PointFormat::Csv},
                      FormatRow{"C:\\out\\site.Dxf", PointFormat::Dxf}, FormatRow{"a.b.dxf", PointFormat::Dxf},
                      FormatRow{"p.txt", std::nullopt}, FormatRow{"p", std::nullopt},
                      FormatRow{"p.csv.bak", std::nullopt}, FormatRow{"out.csv/p", std::nullopt},
                      // A name that begins with a dot has no extension.
                      FormatRow{".csv", std::nullopt}, FormatRow{"out/.dxf", std::nullopt},
                      FormatRow{"p.", std::nullopt}, FormatRow{"p.csvx", std::nullopt}));

} // namespace
