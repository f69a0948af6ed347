// gts7-import.exe --points as a user runs it: a CSV and a DXF for each
// sample and small book beside the JSON the host listed it with (kept in
// the build's points folder, where check-point-files.py reads them back
// with GDAL and ezdxf), the units and code pages the books had, the names
// of several books' files, and the exit codes of what is refused.
#include "tests/host/HostRun.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <windows.h>

#include <filesystem>
#include <map>
#include <optional>
#include <fstream>
#include <sstream>

namespace {

std::wstring PointsFolder()
{
    return HostPath(GTS7_POINTS_OUTPUT_DIR);
}

std::wstring OutputPath(const std::string& name)
{
    return PointsFolder() + L"\\" + std::filesystem::path(name).wstring();
}

std::wstring BooksFolder()
{
    return HostPath(GTS7_POINTS_BOOKS_DIR);
}

std::string ReadFile(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::wstring& path, const std::string& bytes)
{
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool Exists(const std::wstring& path)
{
    return std::filesystem::exists(std::filesystem::path(path));
}

const std::string CsvHead = "\xEF\xBB\xBFname,north,east,height,code,fixed,unit,part\r\n";

class PointsProgram : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(std::filesystem::path(PointsFolder())); }

    HostRun Run(std::vector<std::wstring> arguments, const std::wstring& folder)
    {
        arguments.push_back(L"--settings");
        arguments.push_back(settings.PathOf("settings.ini"));
        return RunHost(arguments, folder);
    }

    // `book` in `folder` with `options`: its CSV, DXF and JSON listing
    // under `stem` in the points folder, for the read-back checks.
    HostRun Files(const std::string& stem, const std::wstring& folder, const std::wstring& book,
                  std::vector<std::wstring> options = {})
    {
        for (const char* extension : {".csv", ".dxf", ".json"})
            std::filesystem::remove(std::filesystem::path(OutputPath(stem + extension)));
        options.insert(options.begin(), {book, L"--points", OutputPath(stem + ".csv"), L"--points",
                                         OutputPath(stem + ".dxf"), L"--format", L"json"});
        const HostRun run = Run(options, folder);
        WriteFile(OutputPath(stem + ".json"), run.out);
        return run;
    }

    TempFolder settings;
};

struct BookCase {
    const char* stem; // of the files it writes
    const char* book;
    bool sample;      // in samples/, else tests/points/books
    std::vector<std::wstring> options;
    int exitCode;
};

std::ostream& operator<<(std::ostream& out, const BookCase& row)
{
    return out << row.stem;
}

class PointFilesOfABook : public PointsProgram, public ::testing::WithParamInterface<BookCase> {};

TEST_P(PointFilesOfABook, AreWrittenBesideTheJsonThatListsTheirPoints)
{
    const BookCase& row = GetParam();
    const HostRun run =
        Files(row.stem, row.sample ? SamplesFolder() : BooksFolder(), std::filesystem::path(row.book).wstring(),
              row.options);
    EXPECT_EQ(row.exitCode, run.exitCode) << run.err;
    const nlohmann::json json = nlohmann::json::parse(run.out);
    ASSERT_EQ(1u, json["files"].size());
    const nlohmann::json& file = json["files"][0];
    EXPECT_TRUE(file.contains("points"));
    // The points need the plan's reduction, not its listing.
    EXPECT_FALSE(file.contains("plan"));
    EXPECT_EQ(0u, ReadFile(OutputPath(std::string(row.stem) + ".csv")).find(CsvHead));
    EXPECT_EQ(0u, ReadFile(OutputPath(std::string(row.stem) + ".dxf")).find("999\r\ngts7-import point list; "));
}

INSTANTIATE_TEST_SUITE_P(
    Books, PointFilesOfABook,
    ::testing::Values(BookCase{"closed-traverse", "closed-traverse.txt", true, {}, 0},
                      // The read-back checks look for the codes' texts in this one.
                      BookCase{"closed-traverse-codes", "closed-traverse.txt", true, {L"--plan-codes"}, 0},
                      BookCase{"closed-traverse-north-y", "closed-traverse.txt", true, {L"--north", L"Y"}, 0},
                      BookCase{"open-traverse", "open-traverse.txt", true, {}, 0},
                      BookCase{"gross-open-traverse", "gross-open-traverse.txt", true, {}, 0},
                      BookCase{"resection", "resection.txt", true, {}, 0},
                      BookCase{"unoriented-station", "unoriented-station.txt", true, {}, 0},
                      BookCase{"two-jobs", "two-jobs.txt", true, {}, 0},
                      BookCase{"feet-gon", "feet-gon.txt", true, {}, 0},
                      BookCase{"berger", "berger.txt", true, {L"--device", L"berger"}, 0},
                      BookCase{"cyrillic-codes", "cyrillic.txt", false, {L"--code-page", L"1251", L"--plan-codes"}, 0},
                      // Names beyond code page 1252: escaped in the DXF.
                      BookCase{"utf8-names", "utf8-names.txt", false, {L"--code-page", L"1252"}, 0},
                      BookCase{"units-parts", "units-parts.txt", false, {}, 0}),
    [](const ::testing::TestParamInfo<BookCase>& info) {
        std::string name = info.param.stem;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST_F(PointsProgram, EachPartIsInTheUnitItsLengthsWereReadIn)
{
    // Feet throughout the first part, metres in the second, a switch to
    // feet within the third: metres there.
    Files("units-parts-exact", BooksFolder(), L"units-parts.txt");
    const std::string csv = ReadFile(OutputPath("units-parts-exact.csv"));
    EXPECT_EQ(CsvHead
                  + "CP1,8000.000,15000.000,412.300,,given,foot,1\r\n"
                    "1,,,,,not fixed: station not oriented,foot,1\r\n"
                    "A,2000.000,3000.000,101.250,,given,metre,2\r\n"
                    "2,,,,,not fixed: station not oriented,metre,2\r\n"
                    "B,1000.000,1000.000,10.000,,given,metre,3\r\n"
                    "3,,,,,not fixed: station not oriented,metre,3\r\n",
              csv);
    const nlohmann::json parts =
        nlohmann::json::parse(ReadFile(OutputPath("units-parts-exact.json")))["files"][0]["points"]["parts"];
    ASSERT_EQ(3u, parts.size());
    EXPECT_EQ("foot", parts[0]["unit"]);
    EXPECT_EQ(15000.0, parts[0]["points"][0]["east"]);
    EXPECT_EQ("metre", parts[1]["unit"]);
    EXPECT_EQ("metre", parts[2]["unit"]);
}

TEST_F(PointsProgram, CyrillicStaysCyrillicInTheCsvAndIsInTheCodePageInTheDxf)
{
    Files("cyrillic-bytes", BooksFolder(), L"cyrillic.txt", {L"--code-page", L"1251", L"--plan-codes"});
    const std::string csv = ReadFile(OutputPath("cyrillic-bytes.csv"));
    // ПС1 in UTF-8; Угол"А quoted, its quote doubled.
    EXPECT_NE(std::string::npos, csv.find("\r\n\xD0\x9F\xD0\xA1" "1,1000.000,2000.000,150.000,"
                                          "\xD0\xA0\xD0\x95\xD0\x9F\xD0\x95\xD0\xA0,given,metre,1\r\n"))
        << csv;
    EXPECT_NE(std::string::npos, csv.find("\r\n\"\xD0\xA3\xD0\xB3\xD0\xBE\xD0\xBB\"\"\xD0\x90\",")) << csv;
    const std::string dxf = ReadFile(OutputPath("cyrillic-bytes.dxf"));
    EXPECT_NE(std::string::npos, dxf.find("\r\n$DWGCODEPAGE\r\n  3\r\nANSI_1251\r\n"));
    // ПС1 and РЕПЕР as code page 1251 has them.
    EXPECT_NE(std::string::npos, dxf.find("\r\n  1\r\n\xCF\xD1" "1\r\n"));
    EXPECT_NE(std::string::npos, dxf.find("\r\n  1\r\n\xD0\xC5\xCF\xC5\xD0\r\n"));
}

TEST_F(PointsProgram, TheDxfIsInTheThreadsCodePageWithoutOneChosen)
{
    Files("utf8-names-system", BooksFolder(), L"utf8-names.txt");
    wchar_t page[8] = {};
    ASSERT_NE(0, GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, page, 8));
    const std::string dxf = ReadFile(OutputPath("utf8-names-system.dxf"));
    EXPECT_NE(std::string::npos, dxf.find("\r\n$DWGCODEPAGE\r\n  3\r\nANSI_" + std::to_string(_wtoi(page)) + "\r\n"));

    // Ω is in no page of 1252; é is.
    Files("utf8-names-1252", BooksFolder(), L"utf8-names.txt", {L"--code-page", L"1252"});
    const std::string latin = ReadFile(OutputPath("utf8-names-1252.dxf"));
    EXPECT_NE(std::string::npos, latin.find("\r\n  1\r\n\\U+03A9" "1\r\n")) << latin;
    EXPECT_NE(std::string::npos, latin.find("\r\n  1\r\ncaf\xE9\r\n"));
}

TEST_F(PointsProgram, SeveralBooksEachGetFilesNamedAsTheirPlansWouldBe)
{
    for (const char* name : {"several-closed-traverse.csv", "several-open-traverse.csv", "several-open-traverse-2.csv",
                             "several-closed-traverse.dxf", "several.csv", "several.dxf"})
        std::filesystem::remove(std::filesystem::path(OutputPath(name)));
    const HostRun run = Run({L"closed-traverse.txt", L"open-traverse.txt", SamplesFolder() + L"\\OPEN-traverse.txt",
                             L"--points", OutputPath("several.csv"), L"--points", OutputPath("several.dxf")},
                            SamplesFolder());
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, ReadFile(OutputPath("several-closed-traverse.csv")).find("\r\nS1,1000.000,5000.000,"));
    EXPECT_NE(std::string::npos, ReadFile(OutputPath("several-open-traverse.csv")).find("\r\nA,2000.000,3000.000,"));
    EXPECT_TRUE(Exists(OutputPath("several-open-traverse-2.csv")));
    EXPECT_TRUE(Exists(OutputPath("several-closed-traverse.dxf")));
    EXPECT_FALSE(Exists(OutputPath("several.csv")));
    EXPECT_FALSE(Exists(OutputPath("several.dxf")));
}

TEST_F(PointsProgram, TheListingShowsPointsAndTraversesOnlyAsAsked)
{
    const HostRun points = Run({L"closed-traverse.txt", L"--points", OutputPath("listing.csv")}, SamplesFolder());
    EXPECT_EQ(0, points.exitCode) << points.err;
    EXPECT_NE(std::string::npos, points.out.find("\n  Points, in metres: 11, 10 fixed\n"));
    EXPECT_EQ(std::string::npos, points.out.find("Closed loop"));

    const HostRun both = Run({L"closed-traverse.txt", L"--points", OutputPath("listing.csv"), L"--plan",
                              OutputPath("listing.svg")},
                             SamplesFolder());
    EXPECT_NE(std::string::npos, both.out.find("Closed loop"));
    EXPECT_LT(both.out.find("Closed loop"), both.out.find("\n  Points, in metres"));
    // Without --points nothing changes: the reviewed outputs of
    // tests/host/golden are those of the host before it had points.
}

// The points of a book of three parts, in feet and in metres, as the
// listing and the JSON give them (reviewed in tests/host/golden, whose
// JSON outputs are checked against the schema).
TEST_F(PointsProgram, ListingAndJsonOfThePointsAreTheReviewedOnes)
{
    const HostRun listing = Run({L"units-parts.txt", L"--points", OutputPath("golden.csv")}, BooksFolder());
    EXPECT_EQ(0, listing.exitCode) << listing.err;
    ExpectGolden("units-parts.points.listing.out", listing.out);
    const HostRun json = Files("golden", BooksFolder(), L"units-parts.txt", {L"--north", L"Y"});
    EXPECT_EQ(0, json.exitCode) << json.err;
    ExpectGolden("units-parts.points.json.out", json.out);

    // Computed points: adjusted traverses, side shots, heights with their
    // misclosures, checks, and the reasons of points not fixed.
    const HostRun mistakes = Run({L"mistakes.txt", L"--points", OutputPath("golden.csv")}, BooksFolder());
    EXPECT_EQ(0, mistakes.exitCode) << mistakes.err;
    ExpectGolden("mistakes.points.listing.out", mistakes.out);
    const HostRun loop = Run({L"loop-adjusted.txt", L"--points", OutputPath("golden.csv"), L"--format", L"json"},
                             BooksFolder());
    EXPECT_EQ(0, loop.exitCode) << loop.err;
    ExpectGolden("loop-adjusted.points.json.out", loop.out);
}

TEST_F(PointsProgram, AGrossMisclosureFailsStrictWithPointsAlone)
{
    const HostRun run =
        Run({L"gross-open-traverse.txt", L"--strict", L"--points", OutputPath("strict.csv")}, SamplesFolder());
    EXPECT_EQ(8, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("gross-open-traverse.txt: 1 traverse has a gross misclosure"));
    EXPECT_TRUE(Exists(OutputPath("strict.csv")));
}

struct RefusedCase {
    const char* name;
    std::vector<std::wstring> arguments;
    int exitCode;
    const char* error; // standard error begins with it
};

std::ostream& operator<<(std::ostream& out, const RefusedCase& row)
{
    return out << row.name;
}

class RefusedPoints : public PointsProgram, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPoints, ExitWithTheirCodeAndSayWhy)
{
    const RefusedCase& row = GetParam();
    const HostRun run = Run(row.arguments, SamplesFolder());
    EXPECT_EQ(row.exitCode, run.exitCode) << run.err;
    EXPECT_EQ(0u, run.err.find(row.error)) << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, RefusedPoints,
    ::testing::Values(
        RefusedCase{"UnknownExtension",
                    {L"closed-traverse.txt", L"--points", L"p.shp"},
                    2,
                    "--points: 'p.shp' names no point file format; the extension chooses one: .csv or .dxf\n"},
        RefusedCase{"NoBook", {L"--points", L"p.csv"}, 2, "--points requires files\n"},
        RefusedCase{"NorthAlone",
                    {L"closed-traverse.txt", L"--north", L"Y"},
                    2,
                    "--north requires --plan or --points\n"},
        RefusedCase{"MissingFolder",
                    {L"closed-traverse.txt", L"--points", L"no-such-folder\\p.csv"},
                    6,
                    "gts7-import: cannot write the point file no-such-folder\\p.csv: the folder no-such-folder does "
                    "not exist\n"},
        RefusedCase{"DeviceName",
                    {L"closed-traverse.txt", L"--points", L"out\\aux.csv"},
                    9,
                    "gts7-import: --points out\\aux.csv: Windows opens this name as the device AUX"}),
    [](const ::testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST_F(PointsProgram, APathThatIsAFolderIsExitSixAndTheListingIsStillWritten)
{
    TempFolder caller;
    caller.MakeFolder("points.csv");
    const HostRun run = Run({SamplesFolder() + L"\\closed-traverse.txt", L"--points", L"points.csv", L"--points",
                             L"also.dxf"},
                            caller.PathOf(""));
    EXPECT_EQ(6, run.exitCode);
    EXPECT_EQ("gts7-import: cannot write the point file points.csv: it is a folder\n", run.err);
    EXPECT_NE(std::string::npos, run.out.find("Summary"));
    // The next file is written all the same.
    EXPECT_EQ(0u, ReadFile(caller.PathOf("also.dxf")).find("999\r\n"));
}

TEST_F(PointsProgram, RealFieldBooksGivePointFilesWithoutErrors)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << RealWorldAbsent();
    struct Book {
        const wchar_t* file;
        std::vector<std::wstring> options;
    } books[] = {
        {L"geoeasy-jkv.gts7", {}},
        {L"katana-setup.gt7", {}},
        // Northing comes first in this book.
        {L"kentos-sample.gt7", {L"--north", L"Y"}},
    };
    for (const Book& book : books) {
        const std::string stem = "realworld-" + std::filesystem::path(book.file).stem().string();
        SCOPED_TRACE(stem);
        const HostRun run = Files(stem, folder, book.file, book.options);
        EXPECT_EQ(0, run.exitCode);
        EXPECT_EQ("", run.err);
        EXPECT_NE(std::string::npos, ReadFile(OutputPath(stem + ".csv")).find(",given,metre,1\r\n"));
    }
}

} // namespace

// Where the computation puts each point of the worked examples and of the
// books with real mistakes, to the millimetre, and how it says it fixed
// it. The worked examples, by hand (bearings clockwise from north, N/E):
//
// loop-adjusted.txt: A (1000, 1000, Z 100) oriented on R due north; a
// square of 100 m legs A-B-C-D, the angle at C read 20" large and D-A
// 100.030 m; every VD as recorded, forward and back (hi = ht).
//   Angles: 4 exterior angles sum to 1080°00'20": w = +20", each -5".
//   Leg bearings as carried 90°, 180°, 270°00'20", 0°00'20"; leg k is
//   turned by k × -5": 90°, 179°59'55", 270°00'10", 0°00'05".
//   Carried again: B (1000, 1100), C (900.0000003, 1100.0024241),
//   D (900.0048484, 1000.0024253), A' (1000.0348483, 1000.0048501).
//   Compass rule over 400.030 m: B, C, D move by -(0.0348483,
//   0.0048501) × 100, 200, 300 / 400.03:
//   B (999.9912886, 1099.9987876), C (899.9825774, 1099.9999992),
//   D (899.9787141, 999.9987880).
//   Heights: +1.000, +0.500, -0.800, -0.688 carry A to 100.012:
//   misclosure +0.012, shared by length: B 101.000 - 0.0030 = 100.997,
//   C 101.500 - 0.0060 = 101.494, D 100.700 - 0.0090 = 100.691.
//   P1 from B: B's orientation from its adjusted leg ahead is
//   179°59'55" - 270° = 269°59'55"; Hz 45° gives 314°59'55". SD 150 at
//   zenith 88°: D = 149.908623, D cot z = 5.234949, (1 - 0.13) D² / 2R =
//   0.001534; + 1.500 - 1.300: dH 5.436483. P1 = B + 149.908623 along
//   314°59'55" = (1105.990123, 993.994815), Z 100.997000 + 5.436483 =
//   106.433483.
//
// between-known.txt: A (1000, 1000, Z 100) oriented on R due north to E
// (1000, 1300, Z 103), which reads S due south 10" off; legs 100.010,
// 100.000, 100.010 m due east, the angle at B read 10" large.
//   Closing bearing 180°00'10" against 180°: w = +10" over 4 angles,
//   each -2.5"; leg k is turned by (k + 1) × -2.5": 89°59'57.5",
//   90°00'05", 90°00'02.5".
//   Carried again: B (1000.0012122, 1100.0100000), C (999.9987881,
//   1200.0100000), E' (999.9975760, 1300.0200000): misclosure
//   (-0.0024240, +0.0200000) over 300.020 m. B moves by 100.010 /
//   300.020 of it, C by 200.010 / 300.020:
//   B (1000.0020202, 1100.0033331), C (1000.0004041, 1199.9966669).
//   Heights +1.010, +1.000, +1.010 reach 103.020 against 103.000:
//   B 101.010 - 0.0066669 = 101.003, C 102.010 - 0.0133331 = 101.997.
struct ComputedCase {
    const char* book;
    int part;
    const char* name;
    std::optional<double> north, east, height;
    const char* fixed;
};

std::ostream& operator<<(std::ostream& out, const ComputedCase& row)
{
    return out << row.book << " " << row.part << " " << row.name;
}

class ComputedPoint : public PointsProgram, public ::testing::WithParamInterface<ComputedCase> {
protected:
    // Each book is imported once for all its rows.
    const nlohmann::json& Parts(const std::string& book)
    {
        static std::map<std::string, nlohmann::json> imported;
        if (!imported.count(book)) {
            const HostRun run = Files(book.substr(0, book.size() - 4), BooksFolder(),
                                      std::filesystem::path(book).wstring());
            EXPECT_EQ(0, run.exitCode) << run.err;
            imported[book] = nlohmann::json::parse(run.out)["files"][0]["points"]["parts"];
        }
        return imported[book];
    }
};

void ExpectLength(const char* what, const std::optional<double>& expected, const nlohmann::json& value)
{
    if (!expected) {
        EXPECT_TRUE(value.is_null()) << what << " " << value;
        return;
    }
    ASSERT_TRUE(value.is_number()) << what << " " << value;
    EXPECT_NEAR(*expected, value.get<double>(), 1e-6) << what;
}

TEST_P(ComputedPoint, IsWhereTheRulesPutIt)
{
    const ComputedCase& row = GetParam();
    const nlohmann::json& parts = Parts(row.book);
    ASSERT_GE(parts.size(), static_cast<std::size_t>(row.part));
    const nlohmann::json* found = nullptr;
    for (const nlohmann::json& point : parts[row.part - 1]["points"])
        if (point["name"] == row.name)
            found = &point;
    ASSERT_NE(nullptr, found) << parts[row.part - 1];
    ExpectLength("north", row.north, (*found)["north"]);
    ExpectLength("east", row.east, (*found)["east"]);
    ExpectLength("height", row.height, (*found)["height"]);
    EXPECT_EQ(row.fixed, (*found)["fixed"].get<std::string>());
}

const char* const Adjusted = "traverse, adjusted";
const char* const Gross = "traverse, not adjusted: gross misclosure";

INSTANTIATE_TEST_SUITE_P(
    Books, ComputedPoint,
    ::testing::Values(
        ComputedCase{"loop-adjusted.txt", 1, "A", 1000.0, 1000.0, 100.0, "given"},
        // A far mark's Z of 0.000 is a given height like any other.
        ComputedCase{"loop-adjusted.txt", 1, "R", 1200.0, 1000.0, 0.0, "given"},
        ComputedCase{"loop-adjusted.txt", 1, "B", 999.991, 1099.999, 100.997, Adjusted},
        ComputedCase{"loop-adjusted.txt", 1, "C", 899.983, 1100.000, 101.494, Adjusted},
        ComputedCase{"loop-adjusted.txt", 1, "D", 899.979, 999.999, 100.691, Adjusted},
        ComputedCase{"loop-adjusted.txt", 1, "P1", 1105.990, 993.995, 106.433, "side shot from B"},
        ComputedCase{"between-known.txt", 1, "B", 1000.002, 1100.003, 101.003, Adjusted},
        ComputedCase{"between-known.txt", 1, "C", 1000.000, 1199.997, 101.997, Adjusted},
        ComputedCase{"between-known.txt", 1, "E", 1000.0, 1300.0, 103.0, "given"},
        // mistakes.txt, part 1: the last leg 10 m too long. Gross: the
        // stations stay where the legs as measured put them.
        ComputedCase{"mistakes.txt", 1, "B", 1000.0, 1100.0, 101.0, Gross},
        ComputedCase{"mistakes.txt", 1, "D", 900.0, 1000.0, 100.7, Gross},
        // Part 2: the angle at C 1° large; D as measured, 100 m from C
        // along 271°.
        ComputedCase{"mistakes.txt", 2, "D", 901.745, 1000.015, 100.7, Gross},
        // Part 3: D-A 10 mm long, shared: B 2.5 mm south.
        ComputedCase{"mistakes.txt", 3, "B", 999.998, 1100.0, 101.0, Adjusted},
        // B occupied again keeps its loop position: Q, 20 m north of it.
        ComputedCase{"mistakes.txt", 3, "Q", 1019.998, 1100.0, 101.0, "side shot from B"},
        // P1 from B first; D's sighting, 0.12 m long, is a check.
        ComputedCase{"mistakes.txt", 3, "P1", 1035.353, 1064.645, 101.0, "side shot from B"},
        // Two determinations from C 0.12 m apart: the first places P2.
        ComputedCase{"mistakes.txt", 3, "P2", 921.208, 1121.213, 101.5, "side shot from C"},
        ComputedCase{"mistakes.txt", 3, "Y", 500.0, 500.0, 50.0, "given"},
        ComputedCase{"mistakes.txt", 3, "Z1", std::nullopt, std::nullopt, std::nullopt,
                     "not fixed: station not oriented"},
        // Part 4: the heights misclose by 0.125 m, over the limit: B's
        // position is adjusted, its height is not.
        ComputedCase{"mistakes.txt", 4, "B", 1000.0, 1100.0, 101.0, Adjusted},
        ComputedCase{"mistakes.txt", 4, "D", 900.0, 1000.0, 100.7, Adjusted}),
    [](const ::testing::TestParamInfo<ComputedCase>& info) {
        std::string name = std::string(info.param.book).substr(0, 4) + "_" + std::to_string(info.param.part) + "_"
            + info.param.name;
        for (char& c : name)
            if (c == '-')
                c = '_';
        return name;
    });

TEST_F(PointsProgram, ChecksAndHeightMisclosuresSayWhatDisagrees)
{
    const HostRun run = Files("mistakes-checks", BooksFolder(), L"mistakes.txt");
    const nlohmann::json points = nlohmann::json::parse(run.out)["files"][0]["points"];
    const nlohmann::json& checks = points["parts"][2]["checks"];
    ASSERT_EQ(2u, checks.size()) << checks;
    EXPECT_EQ("P1", checks[0]["point"]);
    EXPECT_EQ("D", checks[0]["station"]);
    // 0.12 m long, less the 4.5 mm the adjustment moved D towards P1.
    EXPECT_NEAR(0.116, checks[0]["plan"].get<double>(), 1e-6);
    EXPECT_NEAR(0.0, checks[0]["height"].get<double>(), 1e-6);
    // B occupied again reads A back: a check of the leg's length.
    EXPECT_EQ("A", checks[1]["point"]);
    EXPECT_EQ("B", checks[1]["station"]);
    EXPECT_EQ(2, points["checks"]["count"]);
    EXPECT_EQ("P1", points["checks"]["largestInPlan"]["point"]);

    const nlohmann::json& heights = points["parts"][3]["heights"];
    ASSERT_EQ(1u, heights.size());
    EXPECT_NEAR(-0.125, heights[0]["misclosure"].get<double>(), 1e-6);
    EXPECT_FALSE(heights[0]["adjusted"].get<bool>());
    EXPECT_TRUE(points["parts"][2]["heights"][0]["adjusted"].get<bool>());

    // Under --strict the heights beyond the limit are gross too.
    const HostRun strict = Run({L"mistakes.txt", L"--points", OutputPath("mistakes-strict.csv"), L"--strict",
                                L"--gross-ratio", L"10", L"--gross-angle", L"3600", L"--spread-distance", L"20"},
                               BooksFolder());
    EXPECT_EQ(8, strict.exitCode);
    EXPECT_NE(std::string::npos, strict.err.find("1 traverse's heights misclose beyond the limit (--strict)"))
        << strict.err;
    const HostRun lenient = Run({L"mistakes.txt", L"--points", OutputPath("mistakes-lenient.csv"), L"--strict",
                                 L"--gross-ratio", L"10", L"--gross-angle", L"3600", L"--spread-distance", L"20",
                                 L"--gross-height", L"0.2"},
                                BooksFolder());
    EXPECT_EQ(0, lenient.exitCode) << lenient.err;
}
