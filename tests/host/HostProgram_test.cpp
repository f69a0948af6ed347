// gts7-import.exe run as a user runs it, over the bundled samples: its
// listing, JSON and call trace against reviewed expected outputs, the
// device type kept from run to run, errors, and real field books.
#include "tests/host/HostRun.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

using Json = nlohmann::json;

// A settings file of the test's own, so that no run sees another's choice.
class HostProgram : public ::testing::Test {
protected:
    std::wstring Settings() const { return settings.PathOf("settings.ini"); }

    HostRun Run(std::vector<std::wstring> arguments, const std::wstring& folder)
    {
        arguments.push_back(L"--settings");
        arguments.push_back(Settings());
        return RunHost(arguments, folder);
    }

    TempFolder settings;
};

struct GoldenCase {
    std::string name;
    bool samples; // in samples/, else in tests/host/fixtures
    std::vector<std::wstring> arguments;
    int exitCode;
    bool plan = false; // with --plan: the listing checks the traverses, the JSON has the plan
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& row)
{
    return out << row.name;
}

class HostGolden : public HostProgram, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(HostGolden, OutputsMatchTheReviewedOnes)
{
    const GoldenCase& row = GetParam();
    std::vector<std::wstring> arguments = row.arguments;
    if (row.plan)
        arguments.insert(arguments.end(), {L"--plan", Settings() + L".svg"});
    const HostRun run = Run(arguments, row.samples ? SamplesFolder() : HostFixturesFolder());
    EXPECT_EQ(row.exitCode, run.exitCode);
    ExpectGolden(row.name + ".out", run.out);
    ExpectGolden(row.name + ".err", run.err);
}

std::vector<GoldenCase> SampleCases()
{
    std::vector<GoldenCase> rows;
    const struct {
        const char* name;
        std::vector<std::wstring> arguments;
    } samples[] = {
        {"closed-traverse", {L"closed-traverse.txt"}},
        {"resection", {L"resection.txt"}},
        {"feet-gon", {L"feet-gon.txt"}},
        {"berger", {L"berger.txt", L"--device", L"berger"}},
        {"open-traverse", {L"open-traverse.txt"}},
        {"unoriented-station", {L"unoriented-station.txt"}},
        {"two-jobs", {L"two-jobs.txt"}},
        {"gross-open-traverse", {L"gross-open-traverse.txt"}},
    };
    for (const auto& sample : samples) {
        std::vector<std::wstring> json = sample.arguments;
        json.insert(json.end(), {L"--format", L"json"});
        std::vector<std::wstring> trace = sample.arguments;
        trace.push_back(L"--trace");
        rows.push_back({std::string(sample.name) + ".listing", true, sample.arguments, 0, true});
        rows.push_back({std::string(sample.name) + ".json", true, json, 0, true});
        rows.push_back({std::string(sample.name) + ".trace", true, trace, 0});
    }
    return rows;
}

// GoogleTest names allow letters, digits and '_' only.
std::string TestName(const ::testing::TestParamInfo<GoldenCase>& info)
{
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '.' || c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Samples, HostGolden, ::testing::ValuesIn(SampleCases()),
                         TestName);

INSTANTIATE_TEST_SUITE_P(
    Fixtures, HostGolden,
    ::testing::Values(
        // STN A1,1.500, / BS B1,1.600,CP / SD 12.3000,90.1500,100.000
        GoldenCase{"overview.trace", false, {L"overview.txt", L"--trace"}, 0},
        // A file that cannot be opened gets message 101 and the next is read;
        // the JSON form shows the message and the summaries as well.
        // With --plan, a file that delivered nothing says it has no point.
        GoldenCase{"missing-file.listing", false, {L"absent.txt", L"overview.txt"}, 1, true},
        GoldenCase{"missing-file.json", false, {L"absent.txt", L"overview.txt", L"--format", L"json"}, 1, true},
        // Nothing recognised: message 102 about the whole file.
        GoldenCase{"unknown-format.listing", false, {L"unknown-format.txt"}, 1},
        // Values the host's converters turn down, each listed with its line;
        // the line after a rejected value is a sighting of its own.
        GoldenCase{"rejected-values.listing", false, {L"rejected-values.txt"}, 0},
        GoldenCase{"rejected-values.json", false, {L"rejected-values.txt", L"--format", L"json"}, 0},
        GoldenCase{"rejected-values.strict.json", false, {L"rejected-values.txt", L"--strict", L"--format", L"json"}, 7},
        // What the report says of a lost field, of the input cut short by an
        // end-of-file mark (0x1A) and of a UTF-16 book, in the JSON form.
        GoldenCase{"short-angles.json", false, {L"short-angles.txt", L"--format", L"json"}, 0},
        GoldenCase{"end-mark.json", false, {L"end-mark.txt", L"--format", L"json"}, 0},
        // A square whose S3 read S4 1° high, and a point S2 sighted at 20 m
        // and at 30 m: the suspect angle, the sightings that disagree, and
        // --strict's exit 8 for both.
        GoldenCase{"blunders.listing", false, {L"blunders.txt", L"--strict"}, 8, true},
        GoldenCase{"blunders.json", false, {L"blunders.txt", L"--format", L"json"}, 0, true},
        GoldenCase{"utf-16-le.json", false, {L"utf-16-le.txt", L"--format", L"json"}, 1},
        // A book written in code page 1251 read in 1252: the hint at the
        // code page, in the JSON form and on standard error.
        GoldenCase{"cp1251-in-1252.json", false, {L"cp1251.txt", L"--code-page", L"1252", L"--format", L"json"}, 0},
        GoldenCase{"help", false, {L"--help"}, 0},
        GoldenCase{"bad-format", false, {L"--format", L"xml", L"overview.txt"}, 2},
        GoldenCase{"bad-device", false, {L"--device", L"leica", L"overview.txt"}, 2}),
    TestName);

// Books that lose something without a message of the plug-in's: the
// report names what was lost, and --strict fails on it with 7.
struct LossCase {
    const char* name;
    std::string bytes;
    int exitCode;                   // without --strict
    std::vector<std::string> rows;  // lines of the listing
    std::string strictError;        // what --strict says about the file
    Json notImported;               // members of the JSON's notImported
};

std::ostream& operator<<(std::ostream& out, const LossCase& row)
{
    return out << row.name;
}

std::string FileBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// `text` (ASCII) in UTF-16 or UTF-32, with `mark` in front.
std::string Widened(const std::string& text, int width, bool bigEndian, const std::string& mark)
{
    std::string bytes = mark;
    for (const char c : text) {
        std::string unit(static_cast<std::size_t>(width), '\0');
        unit[bigEndian ? unit.size() - 1 : 0] = c;
        bytes += unit;
    }
    return bytes;
}

std::vector<LossCase> LossCases()
{
    const std::string overview = FileBytes(HostFixturesFolder() + L"\\overview.txt");
    // closed-traverse.txt has 47 lines; a transfer program's end-of-file
    // mark after the 20th.
    const std::string traverse = FileBytes(SamplesFolder() + L"\\closed-traverse.txt");
    std::size_t twenty = 0;
    for (int line = 0; line < 20; ++line)
        twenty = traverse.find('\n', twenty) + 1;
    const std::string cut = traverse.substr(0, twenty) + "\x1A" + traverse.substr(twenty);
    const std::string encodingRow = ", which the plug-in does not read: none of its lines was read as written";
    auto wide = [&](const char* name, bool mark, const std::string& bytes) {
        const std::string named(name);
        return LossCase{name, bytes, 1,
                        {"    the file is " + named + (mark ? " (by its byte-order mark)" : " (by its zero bytes)")
                             + encodingRow},
                        "the file is " + named + ", which the plug-in does not read",
                        Json{{"read", false}, {"lines", 0}, {"blank", 0},
                             {"encoding", {{"name", named}, {"byteOrderMark", mark}}}}};
    };
    return {
        {"short-angles", FileBytes(HostFixturesFolder() + L"\\short-angles.txt"), 0,
         {"    Fields not imported: 3",
          "      line 3  SD field 1  \"45\"  angle text without '.' shorter than 7 characters",
          "      line 3  SD field 2  \"90\"  angle text without '.' shorter than 7 characters",
          "      line 5  HV field 2  \"90\"  angle text without '.' shorter than 7 characters"},
         "3 fields not imported",
         Json{{"fields",
               {{{"line", 3}, {"keyword", "SD"}, {"field", 1}, {"text", "45"},
                 {"reason", "angle text without '.' shorter than 7 characters"}},
                {{"line", 3}, {"keyword", "SD"}, {"field", 2}, {"text", "90"},
                 {"reason", "angle text without '.' shorter than 7 characters"}},
                {{"line", 5}, {"keyword", "HV"}, {"field", 2}, {"text", "90"},
                 {"reason", "angle text without '.' shorter than 7 characters"}}}}}},
        {"end-mark", cut, 0,
         {"    20 lines: 16 delivered, 4 delivered nothing, 0 in resection sets, 0 blank",
          "    the input ends at byte " + std::to_string(twenty) + ", an end-of-file mark (0x1A): the "
              + std::to_string(traverse.size() - twenty) + " bytes and 27 lines after it were not read"},
         "the input ended at byte " + std::to_string(twenty) + ", before the end of the file",
         Json{{"lines", 20},
              {"inputEnd",
               {{"offset", twenty}, {"bytesAfter", traverse.size() - twenty}, {"linesAfter", 27}}}}},
        wide("UTF-16 LE", true, Widened(overview, 2, false, "\xFF\xFE")),
        wide("UTF-16 BE", true, Widened(overview, 2, true, "\xFE\xFF")),
        wide("UTF-16 LE", false, Widened(overview, 2, false, "")),
        wide("UTF-32 LE", true, Widened(overview, 4, false, std::string("\xFF\xFE\0\0", 4))),
    };
}

class HostLoss : public HostProgram, public ::testing::WithParamInterface<LossCase> {};

TEST_P(HostLoss, TheReportNamesWhatWasLostAndStrictFailsWithSeven)
{
    const LossCase& row = GetParam();
    TempFolder books;
    books.Write("book.txt", row.bytes);
    const std::wstring folder = books.PathOf("");

    const HostRun listing = Run({L"book.txt"}, folder);
    EXPECT_EQ(row.exitCode, listing.exitCode) << listing.err;
    for (const std::string& line : row.rows)
        EXPECT_NE(std::string::npos, listing.out.find("\n" + line + "\n")) << line << "\n" << listing.out;
    // Lines the plug-in read as bytes of wide characters are not blank.
    EXPECT_EQ(std::string::npos, listing.out.find(" blank\n    the file is")) << listing.out;
    EXPECT_EQ(std::string::npos, listing.out.find("Rejected values: none\n    Fields")) << listing.out;
    if (row.name == std::string("short-angles")) {
        EXPECT_EQ(std::string::npos, listing.out.find("Rejected values: none")) << listing.out;
    }

    const HostRun strict = Run({L"book.txt", L"--strict"}, folder);
    EXPECT_EQ(7, strict.exitCode);
    EXPECT_NE(std::string::npos, strict.err.find("gts7-import: book.txt: " + row.strictError + " (--strict)\n"))
        << strict.err;

    const HostRun json = Run({L"book.txt", L"--format", L"json"}, folder);
    const Json report = Json::parse(json.out)["files"][0]["notImported"];
    for (const auto& member : row.notImported.items())
        EXPECT_EQ(member.value(), report[member.key()]) << member.key();
}

INSTANTIATE_TEST_SUITE_P(Books, HostLoss, ::testing::ValuesIn(LossCases()),
                         [](const ::testing::TestParamInfo<LossCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == '-' || c == ' ')
                                     c = '_';
                             return name + "_" + std::to_string(info.index);
                         });

TEST_F(HostProgram, ChosenDeviceTypeIsKeptForTheNextRun)
{
    // SD in berger.txt carries the vertical angle first: B0 is the
    // backsight, at horizontal angle 0 and about 90° from the zenith.
    const HostRun choose = Run({L"--device", L"Berger"}, SamplesFolder());
    ASSERT_EQ(0, choose.exitCode) << choose.err;
    EXPECT_NE(std::string::npos, choose.out.find("\u0422\u0438\u043f \u043f\u0440\u0438\u0431\u043e\u0440\u0430 = Berger"))
        << choose.out;

    const HostRun next = Run({L"berger.txt", L"--format", L"json"}, SamplesFolder());
    ASSERT_EQ(0, next.exitCode) << next.err;
    const Json report = Json::parse(next.out);
    EXPECT_EQ(1, report["settings"]["fields"][0]["value"]);
    const Json& sighting = report["files"][0]["stations"][0]["targets"][0]["observations"][0];
    EXPECT_NEAR(0, sighting["horizontalAngle"].get<double>(), 1e-9);
    EXPECT_NEAR(90 + 8.0 / 60 + 38.0 / 3600, sighting["verticalAngle"].get<double>(), 1e-9);

    const HostRun back = Run({L"--device", L"topcon"}, SamplesFolder());
    ASSERT_EQ(0, back.exitCode) << back.err;
    const HostRun last = Run({L"berger.txt", L"--format", L"json"}, SamplesFolder());
    EXPECT_EQ(0, Json::parse(last.out)["settings"]["fields"][0]["value"]);
}

// "Не удается открыть файл", spelled out byte for byte.
const std::string CannotOpen = "\xD0\x9D\xD0\xB5 \xD1\x83\xD0\xB4\xD0\xB0\xD0\xB5\xD1\x82\xD1\x81\xD1\x8F "
                               "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C "
                               "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB";

TEST_F(HostProgram, MessagesReachFilesAndPipesAsUtf8WithTheirNumberAndGloss)
{
    const HostRun run = Run({L"absent.txt"}, HostFixturesFolder());
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ("gts7-import: absent.txt: [101] " + CannotOpen + " (cannot open the file)\n", run.err);
    EXPECT_NE(std::string::npos, run.out.find("    whole file: [101] " + CannotOpen + " (cannot open the file)\n"))
        << run.out;
}

TEST_F(HostProgram, AFolderGivenForAFileIsNamedAsOne)
{
    TempFolder folder;
    folder.MakeFolder("book.txt");
    const HostRun run = Run({L"book.txt", L"--format", L"json"}, folder.PathOf(""));
    EXPECT_EQ(1, run.exitCode);
    const Json message = Json::parse(run.out)["files"][0]["messages"][0];
    EXPECT_EQ(101, message["id"]);
    EXPECT_EQ("cannot open the file: the path is a folder", message["gloss"]);
    EXPECT_EQ(nullptr, message["line"]);
}

// The Windows form of a path of the build machine, and back.
std::string UnixPathOf(const std::wstring& windowsPath)
{
    typedef char*(CDECL * UnixFileName)(const wchar_t*);
    const UnixFileName convert = reinterpret_cast<UnixFileName>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (!convert)
        return std::string();
    char* unix = convert(windowsPath.c_str());
    const std::string path = unix ? unix : "";
    HeapFree(GetProcessHeap(), 0, unix);
    return path;
}

std::wstring Wide(const std::string& utf8)
{
    return std::filesystem::u8path(utf8).wstring();
}

// Every form of path a shell or a user hands over reaches the book: POSIX
// paths from the current folder on drive C: (Wine's own), Z: paths,
// relative ones, names with spaces and Cyrillic letters.
TEST_F(HostProgram, PathsReachTheBookInEveryForm)
{
    TempFolder caller; // on drive C:
    const std::filesystem::path made = std::filesystem::path(caller.PathOf("")) / L"\x0445\x043E\x0434 2024"; // "ход 2024"
    std::filesystem::create_directory(made);
    const std::wstring folder = made.wstring();
    const std::wstring book = folder + L"\\\x0441\x044A\x0451\x043C\x043A\x0430 1.txt"; // "съёмка 1.txt"
    std::ofstream(std::filesystem::path(book), std::ios::binary) << "STN A1,1.500,\r\nBS B1,1.600,CP\r\n";
    const std::string unixBook = UnixPathOf(book);
    ASSERT_EQ('/', unixBook.at(0)) << "Wine names no POSIX path for " << unixBook;
    const std::string unixSample = UnixPathOf(SamplesFolder() + L"\\closed-traverse.txt");

    const struct {
        const char* form;
        std::wstring argument;
        std::wstring folder;
    } rows[] = {
        {"POSIX, Cyrillic and spaces", Wide(unixBook), caller.PathOf("")},
        {"POSIX sample from drive C:", Wide(unixSample), caller.PathOf("")},
        {"Windows, absolute", book, SamplesFolder()},
        {"relative", L"\x0441\x044A\x0451\x043C\x043A\x0430 1.txt", folder},
        {"relative, up a folder", L"..\\samples\\closed-traverse.txt", SamplesFolder()},
        {"relative, with slashes", L"../samples/closed-traverse.txt", SamplesFolder()},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.form);
        const HostRun run = Run({row.argument, L"--format", L"json"}, row.folder);
        ASSERT_EQ(0, run.exitCode) << run.err;
        const Json file = Json::parse(run.out)["files"][0];
        EXPECT_TRUE(file["messages"].empty()) << file["messages"].dump();
        EXPECT_FALSE(file["stations"].empty());
    }
}

// What the host shows of a book names it as the user typed it: a POSIX
// path stays a POSIX path in the file's heading, the headings of its parts,
// the Summary, the message lines, the device type's notice and a plan that
// cannot be written. Only the JSON's path is the one the plug-in was given.
TEST_F(HostProgram, PathsAreShownAsTyped)
{
    TempFolder caller;
    const std::string book = UnixPathOf(SamplesFolder() + L"\\two-jobs.txt");
    ASSERT_EQ('/', book.at(0)) << "Wine names no POSIX path for the sample";
    const std::string absent = UnixPathOf(caller.PathOf("absent.txt"));
    const std::string settings = UnixPathOf(caller.PathOf("berger.ini"));
    const std::string plan = UnixPathOf(caller.PathOf("plans")) + "/plan.svg";
    caller.Write("berger.ini", "[{285D9577-8A1E-46DB-971D-5598BC65F75B}]\r\nDeviceType=1\r\n");

    const HostRun run = RunHost({Wide(book), Wide(absent), L"--settings", Wide(settings), L"--plan", Wide(plan)},
                                caller.PathOf(""));
    EXPECT_EQ(6, run.exitCode) << run.err;
    for (const std::string& shown : {"\nFile " + book + "\n", "\nSection 2024-06-06 of " + book + ", from line 14\n",
                                     "\nSummary\n  " + book + ": ", "\n  " + absent + ": "})
        EXPECT_NE(std::string::npos, run.out.find(shown)) << shown << "\n" << run.out;
    for (const std::string& shown :
         {"gts7-import: " + absent + ": [101] ", "read from the settings file " + settings + " (DeviceType=1",
          "cannot write the plan " + UnixPathOf(caller.PathOf("plans")) + "/plan-two-jobs.svg: the folder "
              + UnixPathOf(caller.PathOf("plans")) + " does not exist"})
        EXPECT_NE(std::string::npos, run.err.find(shown)) << shown << "\n" << run.err;
    EXPECT_EQ(std::string::npos, (run.out + run.err).find("Z:\\")) << run.out << run.err;

    const HostRun json = RunHost({Wide(book), L"--settings", Wide(settings), L"--format", L"json"}, caller.PathOf(""));
    EXPECT_EQ(std::filesystem::path(L"Z:" + Wide(book)).make_preferred().u8string(),
              Json::parse(json.out)["files"][0]["path"]);
}

// A bare name that is no file of the current folder is read from the
// folder --samples names; a file of the current folder wins, and a name
// that is nowhere is reported as it was given.
TEST_F(HostProgram, BareNamesThatAreNoFileHereAreReadFromTheSamples)
{
    TempFolder caller;
    caller.Write("berger.txt", "STN C1,1.000,\r\n");
    const HostRun run = Run({L"resection.txt", L"berger.txt", L"absent.txt", L"--samples", SamplesFolder(),
                             L"--format", L"json"},
                            caller.PathOf(""));
    EXPECT_EQ(1, run.exitCode) << run.err;
    const Json files = Json::parse(run.out)["files"];
    ASSERT_EQ(3u, files.size());
    EXPECT_EQ(std::filesystem::path(SamplesFolder() + L"\\resection.txt").u8string(), files[0]["path"]);
    EXPECT_TRUE(files[0]["messages"].empty()) << files[0]["messages"].dump();
    EXPECT_EQ("berger.txt", files[1]["path"]);
    EXPECT_EQ("C1", files[1]["stations"][0]["name"]);
    EXPECT_EQ("absent.txt", files[2]["path"]);
    EXPECT_EQ(101, files[2]["messages"][0]["id"]);
}

// scripts/run-sample.sh's call: the default sample when no file is named,
// and a settings file of the run's own unless the caller names one after it.
TEST_F(HostProgram, AWrapperNamesTheDefaultFileAndASettingsFileOfItsOwn)
{
    TempFolder caller;
    const std::vector<std::wstring> wrapper = {L"--samples", SamplesFolder(), L"--default-file",
                                               L"closed-traverse.txt", L"--settings", caller.PathOf("run.ini")};
    std::vector<std::wstring> arguments = wrapper;
    arguments.insert(arguments.end(), {L"--device", L"berger", L"--format", L"json"});
    const HostRun defaulted = RunHost(arguments, caller.PathOf(""));
    ASSERT_EQ(0, defaulted.exitCode) << defaulted.err;
    const Json report = Json::parse(defaulted.out);
    ASSERT_EQ(1u, report["files"].size());
    EXPECT_EQ(std::filesystem::path(SamplesFolder() + L"\\closed-traverse.txt").u8string(), report["files"][0]["path"]);
    EXPECT_FALSE(report["files"][0]["stations"].empty());
    EXPECT_TRUE(std::filesystem::exists(caller.PathOf("run.ini")));

    // Run() names the test's settings file after the wrapper's: that one counts.
    std::filesystem::remove(caller.PathOf("run.ini"));
    arguments = wrapper;
    arguments.insert(arguments.end(), {L"open-traverse.txt", L"--device", L"berger", L"--format", L"json"});
    const HostRun named = Run(arguments, caller.PathOf(""));
    ASSERT_EQ(0, named.exitCode) << named.err;
    const Json files = Json::parse(named.out)["files"];
    ASSERT_EQ(1u, files.size());
    EXPECT_EQ(std::filesystem::path(SamplesFolder() + L"\\open-traverse.txt").u8string(), files[0]["path"]);
    EXPECT_FALSE(std::filesystem::exists(caller.PathOf("run.ini")));
    EXPECT_TRUE(std::filesystem::exists(Settings()));
}

TEST_F(HostProgram, AnEmptyDeviceIsRefusedLikeAnyChoiceThePageDoesNotOffer)
{
    const HostRun run = Run({L"--device", L"", L"overview.txt"}, HostFixturesFolder());
    EXPECT_EQ(2, run.exitCode);
    EXPECT_EQ("", run.out);
    EXPECT_EQ("gts7-import: --device '': the plug-in's property page offers no choice '' (it offers Topcon, Berger)\n",
              run.err);
}

TEST_F(HostProgram, AnUnwritableSettingsFileStillImportsAndSaysSo)
{
    // A settings path inside a folder that does not exist, two levels down.
    TempFolder folder;
    const std::wstring settings = folder.PathOf("no\\such\\settings.ini");
    const HostRun run = RunHost({L"--device", L"topcon", L"overview.txt", L"--settings", settings, L"--format", L"json"},
                                HostFixturesFolder());
    EXPECT_EQ(5, run.exitCode);
    EXPECT_EQ(0u, run.err.find("gts7-import: cannot write the settings file ")) << run.err;
    const Json report = Json::parse(run.out);
    EXPECT_EQ(1u, report["files"][0]["stations"].size());
    EXPECT_EQ("option", report["deviceType"]["source"]);
    EXPECT_EQ("Topcon, chosen with --device; the settings file could not be written", report["deviceType"]["text"]);
}

TEST_F(HostProgram, TheListingSaysWhichDeviceTypeWasInForceAndWhy)
{
    const auto device = [this](std::vector<std::wstring> arguments) {
        arguments.insert(arguments.end(), {L"--format", L"json"});
        const HostRun run = Run(arguments, HostFixturesFolder());
        EXPECT_EQ(0, run.exitCode) << run.err;
        return Json::parse(run.out)["deviceType"];
    };
    const Json fresh = device({});
    EXPECT_EQ("default", fresh["source"]);
    EXPECT_EQ("Topcon, the plug-in's default: the settings file holds none", fresh["text"]);
    const Json chosen = device({L"--device", L"berger"});
    EXPECT_EQ("option", chosen["source"]);
    EXPECT_EQ(1, chosen["value"]);
    EXPECT_EQ("Berger, chosen with --device and kept in the settings file", chosen["text"]);
    const Json kept = device({});
    EXPECT_EQ("settings", kept["source"]);
    EXPECT_EQ("Berger, read from the settings file", kept["text"]);

    const HostRun listing = Run({L"overview.txt"}, HostFixturesFolder());
    EXPECT_NE(std::string::npos, listing.out.find("\nDevice type Berger, read from the settings file\n")) << listing.out;
}

// A file that is there but no DLL: the system says "Bad EXE format" or
// "not a valid Win32 application" (193), and "Module not found" (126)
// where LoadLibraryW looked for NAME.dll instead of a file named without
// an extension; the host says what the file is.
TEST_F(HostProgram, AFileThatIsNoPluginDllIsCalledSo)
{
    TempFolder folder;
    folder.Write("notes.txt", "STN A1,1.500\r\n");
    folder.Write("notes", "STN A1,1.500\r\n");
    folder.MakeFolder("plugins");
    const struct {
        const char* name;
        std::wstring plugin;
        std::string reason;
    } rows[] = {
        {"a text file", L"notes.txt", "it is not a plug-in DLL that Windows can load (error 193)"},
        {"a text file named without an extension", L"notes",
         "it is not a plug-in DLL that Windows can load (error 193)"},
        {"a folder", L"plugins", "it is a folder (error "},
    };
    for (const auto& row : rows) {
        const HostRun run = Run({L"--plugin", row.plugin, L"overview.txt"}, folder.PathOf(""));
        EXPECT_EQ(3, run.exitCode) << row.name;
        EXPECT_EQ(0u, run.err.find("gts7-import: cannot load the plug-in ")) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("\\" + Text::ToUtf8(row.plugin) + ": " + row.reason))
            << row.name << ": " << run.err;
    }
}

// A DLL named without an extension is that file, not NAME.dll.
TEST_F(HostProgram, APluginNamedWithoutAnExtensionIsLoaded)
{
    TempFolder folder;
    const std::wstring program = HostProgramPath();
    ASSERT_TRUE(std::filesystem::copy_file(program.substr(0, program.find_last_of(L'\\') + 1) + L"gts7import.dll",
                                           folder.PathOf("gts7import")));
    const HostRun run = Run({L"--plugin", L"gts7import"}, folder.PathOf(""));
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ(0u, run.out.find("Plug-in     Topcon GTS-7, version ")) << run.out;
}

TEST_F(HostProgram, CodePageChoosesHowAnsiBooksAreRead)
{
    // STN ПС1,1.500,РЕПЕР in code page 1251.
    const HostRun cyrillic = Run({L"cp1251.txt", L"--code-page", L"1251", L"--format", L"json"}, HostFixturesFolder());
    ASSERT_EQ(0, cyrillic.exitCode) << cyrillic.err;
    const Json report = Json::parse(cyrillic.out);
    EXPECT_EQ(1251, report["codePage"]);
    const Json station = report["files"][0]["stations"][0];
    EXPECT_EQ("\xD0\x9F\xD0\xA1" "1", station["name"]);
    EXPECT_EQ("\xD0\xA0\xD0\x95\xD0\x9F\xD0\x95\xD0\xA0", station["code"]);

    // Wine's default is 1252: the same bytes as Latin letters.
    const HostRun latin = Run({L"cp1251.txt", L"--code-page", L"1252", L"--format", L"json"}, HostFixturesFolder());
    EXPECT_EQ("\xC3\x8F\xC3\x91" "1", Json::parse(latin.out)["files"][0]["stations"][0]["name"]);

    const HostRun dos = Run({L"cp1251.txt", L"--code-page", L"866"}, HostFixturesFolder());
    EXPECT_EQ(2, dos.exitCode);
}

// A book from a Russian instrument, written in code page 1251, read in
// 1252 has names of À to ÿ: the host hints at --code-page 1251, once per
// book, on standard error, in the listing and in the JSON, and changes
// nothing. Western names with accented letters among ASCII ones get no
// hint, nor does the same book read in 1251, nor a UTF-8 one.
TEST_F(HostProgram, CyrillicReadIn1252GetsACodePageHint)
{
    TempFolder folder;
    // STN ПС1,1.500,РЕПЕР / BS ПС2,1.600,РЕПЕР in 1251.
    folder.Write("cyrillic.txt", "STN \xCF\xD1" "1,1.500,\xD0\xC5\xCF\xC5\xD0\r\n"
                                 "BS \xCF\xD1" "2,1.600,\xD0\xC5\xCF\xC5\xD0\r\n");
    // STN Müller,1.500,Straße / BS Sèvres,1.600,Hôtel in 1252.
    folder.Write("western.txt", "STN M\xFCller,1.500,Stra\xDF" "e\r\nBS S\xE8vres,1.600,H\xF4tel\r\n");
    // The same letters in UTF-8, which the byte-order mark makes the
    // plug-in read whatever the code page: they are what the book says.
    folder.Write("utf-8.txt", "\xEF\xBB\xBFSTN \xC3\x8F\xC3\x91" "1,1.500,\r\n");
    const std::string hint = "point names and codes such as \"\xC3\x8F\xC3\x91" "1\" look like Cyrillic text read "
                             "in code page 1252: try --code-page 1251";
    const struct {
        const char* name;
        std::vector<std::wstring> arguments;
        bool hinted;
        bool json; // the JSON is looked at too
    } rows[] = {
        {"Cyrillic in 1252", {L"cyrillic.txt", L"--code-page", L"1252"}, true, true},
        {"Cyrillic in 1251", {L"cyrillic.txt", L"--code-page", L"1251"}, false, false},
        {"Western in 1252", {L"western.txt", L"--code-page", L"1252"}, false, true},
        {"UTF-8 in 1252", {L"utf-8.txt", L"--code-page", L"1252"}, false, false},
        // Without --code-page the book is read in the system's.
        {"Cyrillic in the system's code page", {L"cyrillic.txt"}, GetACP() == 1252, false},
    };
    for (const auto& row : rows) {
        const HostRun listing = Run(row.arguments, folder.PathOf(""));
        EXPECT_EQ(0, listing.exitCode) << row.name << ": " << listing.err;
        EXPECT_EQ(row.hinted ? "gts7-import: cyrillic.txt: " + hint + "\n" : std::string(), listing.err) << row.name;
        const std::string section = "\n  Code page\n    " + hint + "\n";
        EXPECT_EQ(row.hinted, listing.out.find(section) != std::string::npos) << row.name << ":\n" << listing.out;
        if (!row.json)
            continue;
        std::vector<std::wstring> arguments = row.arguments;
        arguments.insert(arguments.end(), {L"--format", L"json"});
        const Json file = Json::parse(Run(arguments, folder.PathOf("")).out)["files"][0];
        EXPECT_EQ(row.hinted, file.contains("codePageHint")) << row.name;
        if (row.hinted) {
            EXPECT_EQ(Json::parse(R"({"inForce": 1252, "suggested": 1251, "example": "\u00CF\u00D11"})"),
                      file["codePageHint"]);
            // The names stay as the code page in force read them.
            EXPECT_EQ("\xC3\x8F\xC3\x91" "1", file["stations"][0]["name"]);
        }
    }
}

TEST_F(HostProgram, NonAsciiFileNamesReachThePluginWhole)
{
    // The name travels from the wide command line to the plug-in and back
    // into the listing without passing through a code page.
    TempFolder folder;
    const std::filesystem::path name = L"\u0445\u043e\u0434-1.txt"; // "ход-1.txt"
    std::ofstream(std::filesystem::path(folder.PathOf("")) / name, std::ios::binary)
        << "STN A1,1.500,\r\nBS B1,1.600,CP\r\n";
    const HostRun run = Run({name.wstring()}, folder.PathOf(""));
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("\nFile \xD1\x85\xD0\xBE\xD0\xB4-1.txt\n")) << run.out;
}

TEST_F(HostProgram, MissingPluginIsAClearError)
{
    const HostRun run = Run({L"--plugin", L"absent.dll", L"overview.txt"}, HostFixturesFolder());
    EXPECT_EQ(3, run.exitCode);
    EXPECT_EQ("", run.out);
    EXPECT_EQ(0u, run.err.find("gts7-import: cannot load the plug-in ")) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("absent.dll: ")) << run.err;
}

TEST_F(HostProgram, FileThatIsNoPluginIsAClearError)
{
    // A Windows program without the CreatePlugin export.
    const HostRun run = Run({L"--plugin", HostProgramPath(), L"overview.txt"}, HostFixturesFolder());
    EXPECT_EQ(3, run.exitCode);
    EXPECT_NE(std::string::npos, run.err.find("is no plug-in: it has no export CreatePlugin")) << run.err;
}

TEST_F(HostProgram, ReferencesKeptByThePluginAreReported)
{
    const std::wstring leaky = HostProgramPath().substr(0, HostProgramPath().find_last_of(L'\\') + 1) + L"leaky_plugin.dll";
    const HostRun run = Run({L"--plugin", leaky, L"overview.txt"}, HostFixturesFolder());
    EXPECT_EQ(4, run.exitCode);
    EXPECT_EQ("gts7-import: the plug-in kept references after Import: provider (1 reference), "
              "linear0#1 (1 reference)\n",
              run.err);
}

// A real book written by another tool: the lines of records the module
// does not read are named in the listing and the JSON.
TEST_F(HostProgram, RealBookNamesTheLinesItSkips)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << RealWorldAbsent();
    const HostRun json = Run({L"katana-setup.gt7", L"--format", L"json"}, folder);
    ASSERT_EQ(0, json.exitCode) << json.err;
    const Json report = Json::parse(json.out)["files"][0]["notImported"];
    std::map<std::string, std::vector<int>> skipped;
    for (const Json& group : report["firstWords"])
        skipped[group["word"]] = group["lines"].get<std::vector<int>>();
    const std::map<std::string, std::vector<int>> expected = {
        {"TTools", {1}}, {"JOB", {2}}, {"NAME", {3}}, {"INST", {4}}, {"UNITS", {5}},
        {"SCALE", {6}},  {"OFFSET", {21}}, {"NOTE", {24}}};
    EXPECT_EQ(expected, skipped);
    EXPECT_EQ(24, report["lines"]);
    EXPECT_TRUE(report["rejected"].empty());

    const HostRun listing = Run({L"katana-setup.gt7"}, folder);
    for (const char* line : {"\n    JOB     1 line: 2\n", "\n    OFFSET  1 line: 21\n", "\n    NOTE    1 line: 24\n"})
        EXPECT_NE(std::string::npos, listing.out.find(line)) << line << listing.out;
}

// Field books of other tools (GTS7_REALWORLD_DIR, read in place) import
// through the DLL without a message. That every record reaches the host
// whole is the reader's real-world test (tests/gts7/RealWorld_unittest.cpp).
TEST_F(HostProgram, RealFieldBooksImportWithoutMessages)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << RealWorldAbsent();
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        ++tried;
        SCOPED_TRACE(entry.path().filename().string());
        const HostRun run = Run({entry.path().filename().wstring()}, folder);
        EXPECT_EQ(0, run.exitCode);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(std::string::npos, run.out.find("\n  Messages\n")) << run.out;
    }
    EXPECT_GT(tried, 0) << "the real-world folder holds no field book";
}

} // namespace
