// gts7-import.exe --plan as a user runs it: the reviewed plan of the
// closed traverse, one plan per file with several, the options combined
// with the listing, JSON and trace, the unoriented sample and the real
// field books. The plans stay in the build's plan folder, where a later
// test checks they parse as XML and renders one in a browser.
#include "tests/host/HostRun.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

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
    EXPECT_NE(std::string::npos, ReadFile(PlanPath("several-absent.svg")).find(">Nothing to draw<"));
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
        // Northing comes first in this book. Its two stations stand on
        // coordinates 83.676 m apart, but measure 83.395 m: the plan shows it.
        {L"kentos-sample.gt7",
         {L"--north", L"Y"},
         {"Y north, X east", "Traverse ST1\xE2\x80\x93ST2, 1 leg, 83.395 m, closing on ST2: ",
          "misclosure 280.3 mm = 1 : 290"}},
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
    }
}

} // namespace
