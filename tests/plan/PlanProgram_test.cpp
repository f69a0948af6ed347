// gts7-import.exe --plan as a user runs it: the reviewed plan of the
// closed traverse, one plan per file with several, the options combined
// with the listing, JSON and trace, the unoriented sample and the real
// field books. The plans stay in the build's plan folder, where a later
// test checks they parse as XML and renders one in a browser.
#include "tests/host/HostRun.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::wstring PlanFolder()
{
    return HostPath(GTS7_PLAN_OUTPUT_DIR);
}

std::wstring PlanPath(const std::string& name)
{
    return PlanFolder() + L"\\" + std::filesystem::path(name).wstring();
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class PlanProgram : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(std::filesystem::path(PlanFolder())); }

    HostRun Run(std::vector<std::wstring> arguments, const std::wstring& folder)
    {
        arguments.push_back(L"--settings");
        arguments.push_back(settings.PathOf("settings.ini"));
        return RunHost(arguments, folder);
    }

    TempFolder settings;
};

TEST_F(PlanProgram, ClosedTraversePlanMatchesTheReviewedOne)
{
    const std::wstring path = PlanPath("closed-traverse.svg");
    std::filesystem::remove(std::filesystem::path(path));
    const HostRun run = Run({L"closed-traverse.txt", L"--plan", path}, SamplesFolder());
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("", run.err);
    ExpectGolden("closed-traverse.plan.svg", ReadFile(path));
}

TEST_F(PlanProgram, RelativePlanPathIsTheCallersFolder)
{
    // The program runs in a folder of its own; the book is named by full path.
    TempFolder caller;
    const HostRun run = Run({SamplesFolder() + L"\\closed-traverse.txt", L"--plan", L"plan.svg"}, caller.PathOf(""));
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string svg = ReadFile(caller.PathOf("plan.svg"));
    EXPECT_NE(std::string::npos, svg.find("misclosure 0.2 mm")) << svg.substr(0, 400);
}

TEST_F(PlanProgram, SeveralFilesEachGetAPlanNamedAfterThem)
{
    for (const char* name : {"several-closed-traverse.svg", "several-open-traverse.svg", "several-absent.svg"})
        std::filesystem::remove(std::filesystem::path(PlanPath(name)));
    const HostRun run = Run({L"closed-traverse.txt", L"open-traverse.txt", L"absent.txt", L"--plan",
                             PlanPath("several.svg"), L"--format", L"json"},
                            SamplesFolder());
    EXPECT_EQ(1, run.exitCode) << run.err; // absent.txt: message 101
    EXPECT_EQ(0u, run.out.find("{")) << "the JSON still goes to standard output";
    EXPECT_NE(std::string::npos, ReadFile(PlanPath("several-closed-traverse.svg")).find(">Plan of closed-traverse.txt<"));
    EXPECT_NE(std::string::npos, ReadFile(PlanPath("several-open-traverse.svg")).find(">Plan of open-traverse.txt<"));
    // A file that could not be opened says so, with the plug-in's word.
    const std::string absent = ReadFile(PlanPath("several-absent.svg"));
    EXPECT_NE(std::string::npos, absent.find(">The file could not be opened<"));
    EXPECT_NE(std::string::npos, absent.find(">The plug-in reported [101] "));
    EXPECT_EQ(std::string::npos, absent.find("Nothing to draw"));
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(PlanPath("several.svg"))));
}

TEST_F(PlanProgram, PlanComesWithTheTraceToo)
{
    const HostRun run = Run({L"resection.txt", L"--trace", L"--plan", PlanPath("resection.svg")}, SamplesFolder());
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ(0u, run.out.find("CreatePlugin() -> plugin\n"));
    const std::string svg = ReadFile(PlanPath("resection.svg"));
    EXPECT_NE(std::string::npos, svg.find(">P100 \xE2\x80\x94 not oriented<"));
    EXPECT_NE(std::string::npos, svg.find(">R1<"));
}

struct SampleCase {
    const char* sample;
    std::vector<std::wstring> options;
    std::vector<std::string> expected; // texts the plan must hold
};

std::ostream& operator<<(std::ostream& out, const SampleCase& row)
{
    return out << row.sample;
}

class SamplePlan : public PlanProgram, public ::testing::WithParamInterface<SampleCase> {};

TEST_P(SamplePlan, ShowsWhatTheBookMeasured)
{
    const SampleCase& row = GetParam();
    const std::string name = std::filesystem::path(row.sample).stem().string() + ".svg";
    std::vector<std::wstring> arguments{std::filesystem::path(row.sample).wstring(), L"--plan", PlanPath(name)};
    arguments.insert(arguments.end(), row.options.begin(), row.options.end());
    const HostRun run = Run(arguments, SamplesFolder());
    EXPECT_EQ(0, run.exitCode) << run.err;
    const std::string svg = ReadFile(PlanPath(name));
    for (const std::string& text : row.expected)
        EXPECT_NE(std::string::npos, svg.find(text)) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Samples, SamplePlan,
    ::testing::Values(
        // Built with the leg T2-B 8 mm long and the reading B-C 12" high.
        SampleCase{"open-traverse.txt",
                   {},
                   {"Traverse A\xE2\x80\x93T1\xE2\x80\x93T2\xE2\x80\x93" "B, 3 legs, 458.302 m, closing on B: "
                    "\xCE\x94X +4.3 mm, \xCE\x94Y +6.7 mm, misclosure 7.9 mm = 1 : 57 000",
                    "misclosure +12.0&quot;"}},
        SampleCase{"unoriented-station.txt",
                   {L"--plan-codes"},
                   {">U7 \xE2\x80\x94 not oriented<", ">P5 \xE2\x80\x94 not oriented<", ">P5 (not oriented)<",
                    ">12 W&amp;D<", "Not oriented, drawn apart in local frames: U7, P5"}},
        // The leg T2-B 40 m longer still: dashed, and the misclosure drawn.
        SampleCase{"gross-open-traverse.txt",
                   {},
                   {"<g class=\"traverse gross\">", "<g class=\"misclosure gross\">", ">40.003 m<"}},
        SampleCase{"feet-gon.txt", {}, {"Device type Topcon", ">CP3<"}},
        SampleCase{"berger.txt", {L"--device", L"berger"}, {"Device type Berger", ">B2<"}}),
    [](const ::testing::TestParamInfo<SampleCase>& info) {
        std::string name = std::filesystem::path(info.param.sample).stem().string();
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST_F(PlanProgram, NorthAxisSwapsTheCoordinates)
{
    // With Y as north the first coordinate field (5000 at S1) runs up the
    // left edge. The loop is oriented on S4 all the same, so it turns
    // round as a whole and closes as well as before.
    const HostRun run = Run({L"closed-traverse.txt", L"--plan", PlanPath("closed-traverse-north-y.svg"), L"--north", L"y"},
                            SamplesFolder());
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string svg = ReadFile(PlanPath("closed-traverse-north-y.svg"));
    EXPECT_NE(std::string::npos, svg.find("Y north, X east"));
    EXPECT_NE(std::string::npos, svg.find("font-size=\"2.5\" fill=\"#555\">Y 5000</text>"));
    EXPECT_NE(std::string::npos, svg.find("text-anchor=\"middle\" fill=\"#555\">X 1000</text>"));
    EXPECT_NE(std::string::npos, svg.find("misclosure 0.2 mm"));
}

TEST_F(PlanProgram, PlanOptionsNeedAPlanAndAFile)
{
    EXPECT_EQ(2, Run({L"--plan", L"plan.svg"}, SamplesFolder()).exitCode);
    EXPECT_EQ(2, Run({L"closed-traverse.txt", L"--north", L"Y"}, SamplesFolder()).exitCode);
    EXPECT_EQ(2, Run({L"closed-traverse.txt", L"--plan", L"p.svg", L"--north", L"Z"}, SamplesFolder()).exitCode);
}

TEST_F(PlanProgram, UnwritablePlanIsExitSix)
{
    const HostRun run = Run({L"closed-traverse.txt", L"--plan", PlanPath("no-such-folder\\plan.svg")}, SamplesFolder());
    EXPECT_EQ(6, run.exitCode);
    EXPECT_NE(std::string::npos, run.err.find("gts7-import: cannot write the plan ")) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("Summary")) << "the listing is still written";
}

// Small books, each built so that the carried end point can be worked out
// by hand (tests/plan/books, each book's JOB line says what it holds): the
// plan splits the stations into runs, carries each traverse along its legs
// as measured, flags the gross ones in the JSON and the SVG, and --strict
// fails on them.
struct ExpectedTraverse {
    std::vector<int> stations;
    std::optional<std::pair<double, double>> carriedEnd; // x, y as delivered; none: not checked here
    bool gross;
    const char* unchecked = nullptr; // why it has no check; null: it has one
};

struct BookCase {
    const char* name;
    std::string file; // in tests/plan/books, or "samples/..."
    std::vector<std::wstring> options;
    std::size_t sections; // parts of the book that a date after stations began
    std::vector<std::vector<int>> runs;
    std::vector<ExpectedTraverse> traverses;
    int strictExit;
    bool longerThanTheTraverse = false; // the gross one's misclosure: no ratio
};

std::ostream& operator<<(std::ostream& out, const BookCase& row)
{
    return out << row.name;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class PlanBook : public PlanProgram, public ::testing::WithParamInterface<BookCase> {
protected:
    HostRun RunBook(std::vector<std::wstring> extra)
    {
        const BookCase& row = GetParam();
        const bool sample = row.file.rfind("samples/", 0) == 0;
        const std::wstring folder = sample ? SamplesFolder() : HostPath(GTS7_PLAN_BOOKS_DIR);
        const std::string file = sample ? row.file.substr(8) : row.file;
        std::vector<std::wstring> arguments{std::filesystem::path(file).wstring(), L"--plan",
                                            PlanPath(std::string("book-") + row.name + ".svg")};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Run(arguments, folder);
    }
};

TEST_P(PlanBook, CarriesEachRunAndFlagsTheGrossOnes)
{
    const BookCase& row = GetParam();
    const HostRun run = RunBook({L"--format", L"json"});
    ASSERT_EQ(0, run.exitCode) << run.err; // gross or not, only --strict fails
    const nlohmann::json file = nlohmann::json::parse(run.out)["files"].at(0);
    EXPECT_EQ(row.sections, file["sections"].size());
    const nlohmann::json& plan = file["plan"];
    EXPECT_EQ(nlohmann::json(row.runs), plan["runs"]);

    const nlohmann::json& traverses = plan["traverses"];
    ASSERT_EQ(row.traverses.size(), traverses.size()) << traverses;
    std::size_t gross = 0;
    for (std::size_t i = 0; i < row.traverses.size(); ++i) {
        SCOPED_TRACE("traverse " + std::to_string(i));
        const ExpectedTraverse& expected = row.traverses[i];
        const nlohmann::json& traverse = traverses[i];
        EXPECT_EQ(nlohmann::json(expected.stations), traverse["stations"]);
        EXPECT_EQ(expected.gross, traverse["gross"].get<bool>());
        EXPECT_EQ(expected.unchecked ? nlohmann::json(expected.unchecked) : nlohmann::json(), traverse["unchecked"]);
        if (expected.carriedEnd) {
            EXPECT_NEAR(expected.carriedEnd->first, traverse["carriedEnd"]["x"].get<double>(), 1e-5);
            EXPECT_NEAR(expected.carriedEnd->second, traverse["carriedEnd"]["y"].get<double>(), 1e-5);
        }
        if (expected.gross && row.longerThanTheTraverse) {
            EXPECT_TRUE(traverse["linear"]["ratio"].is_null());
            EXPECT_GT(traverse["linear"]["length"].get<double>(), traverse["length"].get<double>());
        }
        gross += expected.gross ? 1 : 0;
    }

    // The drawing says so as plainly: each traverse a group of its own.
    const std::string svg = ReadFile(PlanPath(std::string("book-") + row.name + ".svg"));
    EXPECT_EQ(gross, Count(svg, "<g class=\"traverse gross\">"));
    EXPECT_EQ(row.traverses.size() - gross, Count(svg, "<g class=\"traverse\">"));
}

TEST_P(PlanBook, StrictFailsOnAGrossMisclosure)
{
    const HostRun run = RunBook({L"--strict"});
    EXPECT_EQ(GetParam().strictExit, run.exitCode) << run.err;
    EXPECT_EQ(GetParam().strictExit == 8, run.err.find(" a gross misclosure") != std::string::npos) << run.err;
}

// S1 of the square, carried round it with S3's reading of S4 1° high:
// the last two legs turn by 1° about S3 (1100/1100), 141.421 m from S1.
const std::pair<double, double> blunderEnd{1100 + 100 * std::sqrt(2.0) * std::cos(226 * 3.14159265358979323846 / 180),
                                           1100 + 100 * std::sqrt(2.0) * std::sin(226 * 3.14159265358979323846 / 180)};

INSTANTIATE_TEST_SUITE_P(
    Books, PlanBook,
    ::testing::Values(
        // A 1000/1000, T1, T2, B 100 m apart due east; T2-B recorded 140 m.
        BookCase{"gross_leg", "gross-leg.txt", {}, 0, {{0, 1, 2, 3}},
                 {{{0, 1, 2, 3}, std::make_pair(1000.0, 1340.0), true}}, 8},
        // The same square twice: S1 occupied again starts a second run,
        // and each closes on S1 exactly.
        BookCase{"loop_walked_twice", "loop-walked-twice.txt", {}, 0, {{0, 1, 2, 3}, {4, 5, 6, 7}},
                 {{{0, 1, 2, 3}, std::make_pair(1000.0, 1000.0), false},
                  {{4, 5, 6, 7}, std::make_pair(1000.0, 1000.0), false}},
                 0},
        // P1 oriented on P2 and measured to it, 100.050 m due north: the
        // one leg is drawn, but ends on its own orientation point.
        BookCase{"orientation_point", "orientation-point.txt", {}, 0, {{0, 1}},
                 {{{0, 1}, std::make_pair(1100.05, 1000.0), false, "closesOnOrientationPoint"}}, 0},
        // Two jobs with the same names 5 km apart: each part planned on its
        // own; only the second's T2-B is recorded 40 m long.
        BookCase{"two_jobs", "two-jobs-traverses.txt", {}, 1, {{0, 1, 2, 3}, {4, 5, 6, 7}},
                 {{{0, 1, 2, 3}, std::make_pair(1000.0, 1300.0), false},
                  {{4, 5, 6, 7}, std::make_pair(6000.0, 1340.0), true}},
                 8},
        BookCase{"angle_blunder", "angle-blunder.txt", {}, 0, {{0, 1, 2, 3}},
                 {{{0, 1, 2, 3}, blunderEnd, true}}, 8},
        // The open traverse sample read with Y as north: A oriented on A0
        // turns the whole traverse, which ends 850 m from B.
        BookCase{"north_y", "samples/open-traverse.txt", {L"--north", L"Y"}, 0, {{0, 1, 2, 3}},
                 {{{0, 1, 2, 3}, std::nullopt, true}}, 8, true}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

TEST_F(PlanProgram, GrossLimitsAreOptions)
{
    // gross-leg.txt closes at 1 : 8: gross by default, not with a limit of
    // 1 : 5. Its leg T2-B, 140 m from T2 and 100 m back from B, is left to
    // the spread limit, which 50 m leaves alone.
    const std::wstring path = PlanPath("gross-limits.svg");
    HostRun run = Run({L"gross-leg.txt", L"--plan", path, L"--strict", L"--gross-ratio", L"5", L"--spread-distance",
                       L"50"},
                      HostPath(GTS7_PLAN_BOOKS_DIR));
    EXPECT_EQ(0, run.exitCode) << run.err;
    // angle-blunder.txt misses by 1° over 4 angles: 900" each.
    run = Run({L"angle-blunder.txt", L"--plan", path, L"--format", L"json", L"--gross-ratio", L"100",
               L"--gross-angle", L"901"},
              HostPath(GTS7_PLAN_BOOKS_DIR));
    ASSERT_EQ(0, run.exitCode) << run.err;
    const nlohmann::json plan = nlohmann::json::parse(run.out)["files"][0]["plan"];
    EXPECT_EQ(100, plan["grossLimits"]["ratio"].get<double>());
    EXPECT_FALSE(plan["traverses"][0]["angular"]["gross"].get<bool>());
    EXPECT_FALSE(plan["traverses"][0]["gross"].get<bool>());
    run = Run({L"angle-blunder.txt", L"--plan", path, L"--strict", L"--gross-ratio", L"100", L"--gross-angle", L"899"},
              HostPath(GTS7_PLAN_BOOKS_DIR));
    EXPECT_EQ(8, run.exitCode) << run.err;
    // They come with a plan, and only as positive numbers.
    EXPECT_EQ(2, Run({L"gross-leg.txt", L"--gross-ratio", L"5"}, HostPath(GTS7_PLAN_BOOKS_DIR)).exitCode);
    EXPECT_EQ(2, Run({L"gross-leg.txt", L"--plan", path, L"--gross-angle", L"0"}, HostPath(GTS7_PLAN_BOOKS_DIR)).exitCode);
}

// Books with a fault the plan once hid (tests/plan/books): what the
// caption, the drawing, the JSON and --strict now say of each.
struct FaultCase {
    const char* name;
    std::string file; // in tests/plan/books, or "fixtures/..." in tests/host/fixtures
    std::vector<std::wstring> options;
    int strictExit;
    std::vector<std::string> svg; // texts the plan must hold
    std::vector<std::string> notInSvg;
    std::size_t disagreeing = 0;  // sightings drawn as disagreeing
    std::size_t misfiled = 0;     // sightings marked as possibly misfiled
    std::size_t spreads = 0;      // JSON plan.spreads
};

std::ostream& operator<<(std::ostream& out, const FaultCase& row)
{
    return out << row.name;
}

class PlanFault : public PlanProgram, public ::testing::WithParamInterface<FaultCase> {
protected:
    HostRun RunBook(std::vector<std::wstring> extra, const std::string& svg)
    {
        const FaultCase& row = GetParam();
        const bool fixture = row.file.rfind("fixtures/", 0) == 0;
        const std::wstring folder = fixture ? HostFixturesFolder() : HostPath(GTS7_PLAN_BOOKS_DIR);
        const std::string file = fixture ? row.file.substr(9) : row.file;
        std::vector<std::wstring> arguments{std::filesystem::path(file).wstring(), L"--plan", PlanPath(svg)};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return Run(arguments, folder);
    }
};

TEST_P(PlanFault, IsSaidAndDrawn)
{
    const FaultCase& row = GetParam();
    const std::string name = std::string("fault-") + row.name + ".svg";
    const HostRun run = RunBook({L"--format", L"json"}, name);
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string svg = ReadFile(PlanPath(name));
    for (const std::string& text : row.svg)
        EXPECT_NE(std::string::npos, svg.find(text)) << text;
    for (const std::string& text : row.notInSvg)
        EXPECT_EQ(std::string::npos, svg.find(text)) << text;
    EXPECT_EQ(row.disagreeing, Count(svg, "<g class=\"disagreeing\">"));
    EXPECT_EQ(row.misfiled, Count(svg, "<g class=\"misfiled\">"));
    const nlohmann::json plan = nlohmann::json::parse(run.out)["files"].at(0)["plan"];
    EXPECT_EQ(row.spreads, plan["spreads"].size()) << plan["spreads"];
}

TEST_P(PlanFault, StrictSaysSo)
{
    const HostRun run = RunBook({L"--strict"}, std::string("fault-strict-") + GetParam().name + ".svg");
    EXPECT_EQ(GetParam().strictExit, run.exitCode) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Books, PlanFault,
    ::testing::Values(
        // 1099 sighted twice from S1, at 20 m and at 30 m: each drawn as
        // measured, the first places it, and --strict fails.
        FaultCase{"repeated_sighting", "repeated-sighting.txt", {}, 8,
                  {"1099 from S1: 2 determinations disagree by 10.000 m in distance", ">1099 (sightings disagree)<"},
                  {}, 2, 0, 1},
        // The same with a wider limit: averaged without a word.
        FaultCase{"repeated_sighting_wider", "repeated-sighting.txt", {L"--spread-distance", L"20"}, 0, {},
                  {"disagree"}, 0, 0, 0},
        // SS ,1.500,GHOST names no point: its sighting reached P5, whose own
        // two faces agree. The spread catches it, and the mark says why.
        FaultCase{"unnamed_target", "unnamed-target.txt", {}, 7,
                  {"P5 from S1: 2 determinations disagree",
                   "The target record at line 16 names no point: the sightings after it reached the point before"},
                  {}, 2, 1, 1},
        // Cut short by a 0x1A after its third line.
        FaultCase{"end_mark", "fixtures/end-mark.txt", {}, 7,
                  {"The input ended at byte 59, an end-of-file mark (0x1A): the 2 lines after it were not read"}, {}, 0,
                  0, 0},
        // Three dated parts of stations with coordinates and no backsight:
        // each part's key shows where its stations stand.
        FaultCase{"three_parts", "three-parts.txt", {}, 0,
                  {"3 parts, a date each", ">X 2000<", "1 more local frame did not fit"},
                  {"e+", "X 50000000000", "(not oriented)<"}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST_F(PlanProgram, TitleNamesTheBookAsTheUserDid)
{
    // A POSIX path reaches the plug-in as Z:\...; the title keeps what was typed.
    const std::string typed = std::string(GTS7_SAMPLES_DIR) + "/closed-traverse.txt";
    const HostRun run = Run({std::filesystem::path(typed).wstring(), L"--plan", PlanPath("typed.svg")}, PlanFolder());
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string svg = ReadFile(PlanPath("typed.svg"));
    EXPECT_NE(std::string::npos, svg.find(">Plan of " + typed + "<")) << svg.substr(0, 400);
    EXPECT_EQ(std::string::npos, svg.find("Z:\\"));
}

TEST_F(PlanProgram, RealFieldBooksGivePlansWithoutErrors)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << RealWorldAbsent();
    struct Book {
        const wchar_t* file;
        std::vector<std::wstring> options;
        std::vector<std::string> expected;
    } books[] = {
        {L"geoeasy-jkv.gts7", {}, {">1001<", ">102<", "Scale 1 : 100 on A4"}},
        {L"katana-setup.gt7", {}, {">A<", ">E<", ">F<"}},
        // Northing comes first in this book. ST1 is oriented on ST2, the
        // one point it sights that has coordinates, and its one leg runs
        // to ST2: nothing but the leg's length could differ, so no figure
        // is given.
        {L"kentos-sample.gt7",
         {L"--north", L"Y"},
         {"Y north, X east", "Traverse ST1\xE2\x80\x93ST2, 1 leg, 83.395 m, closing on ST2: no sound check"}},
    };
    for (const Book& book : books) {
        SCOPED_TRACE(std::filesystem::path(book.file).string());
        const std::string name = "realworld-" + std::filesystem::path(book.file).stem().string() + ".svg";
        std::vector<std::wstring> arguments{book.file, L"--plan", PlanPath(name)};
        arguments.insert(arguments.end(), book.options.begin(), book.options.end());
        const HostRun run = Run(arguments, folder);
        EXPECT_EQ(0, run.exitCode);
        EXPECT_EQ("", run.err);
        const std::string svg = ReadFile(PlanPath(name));
        for (const std::string& text : book.expected)
            EXPECT_NE(std::string::npos, svg.find(text)) << text;
        EXPECT_EQ(std::string::npos, svg.find("Nothing to draw"));
        EXPECT_EQ(std::string::npos, svg.find("misclosure 280.3 mm"));
    }
}

} // namespace
