// gts7-import.exe run as a user runs it, over the bundled samples: its
// listing, JSON and call trace against reviewed expected outputs, the
// device type kept from run to run, errors, and real field books.
#include "tests/host/HostRun.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"

#include "host/Format.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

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
};

std::ostream& operator<<(std::ostream& out, const GoldenCase& row)
{
    return out << row.name;
}

class HostGolden : public HostProgram, public ::testing::WithParamInterface<GoldenCase> {};

TEST_P(HostGolden, OutputsMatchTheReviewedOnes)
{
    const GoldenCase& row = GetParam();
    const HostRun run = Run(row.arguments, row.samples ? SamplesFolder() : HostFixturesFolder());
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
    };
    for (const auto& sample : samples) {
        std::vector<std::wstring> json = sample.arguments;
        json.insert(json.end(), {L"--format", L"json"});
        std::vector<std::wstring> trace = sample.arguments;
        trace.push_back(L"--trace");
        rows.push_back({std::string(sample.name) + ".listing", true, sample.arguments, 0});
        rows.push_back({std::string(sample.name) + ".json", true, json, 0});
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
        // A file that cannot be opened gets message 101 and the next is read.
        GoldenCase{"missing-file.listing", false, {L"absent.txt", L"overview.txt"}, 1},
        // Nothing recognised: message 102 about the whole file.
        GoldenCase{"unknown-format.listing", false, {L"unknown-format.txt"}, 1},
        GoldenCase{"help", false, {L"--help"}, 0},
        GoldenCase{"bad-format", false, {L"--format", L"xml", L"overview.txt"}, 2},
        GoldenCase{"bad-device", false, {L"--device", L"leica", L"overview.txt"}, 2}),
    TestName);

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

TEST_F(HostProgram, MessagesReachFilesAndPipesAsUtf8)
{
    const HostRun run = Run({L"absent.txt"}, HostFixturesFolder());
    EXPECT_EQ(1, run.exitCode);
    // "Не удается открыть файл", spelled out byte for byte.
    const std::string message = "\xD0\x9D\xD0\xB5 \xD1\x83\xD0\xB4\xD0\xB0\xD0\xB5\xD1\x82\xD1\x81\xD1\x8F "
                                "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C "
                                "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB";
    EXPECT_EQ("gts7-import: absent.txt: " + message + "\n", run.err);
    EXPECT_NE(std::string::npos, run.out.find("    whole file: " + message + "\n")) << run.out;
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

// The listing as rebuilt from the JSON alone: when it equals the real
// listing, the JSON holds every value the listing shows.
std::string Length(const Json& metres)
{
    return Host::FormatLength(metres.get<double>()) + " m";
}

std::string Text(const Json& value, const char* unnamed)
{
    if (value.is_null())
        return unnamed;
    const std::string text = value.get<std::string>();
    return text.empty() ? "\"\"" : text;
}

std::string Conditions(const Json& object)
{
    std::vector<std::string> parts;
    if (object.contains("date"))
        parts.push_back("date " + Host::FormatDate(object["date"].get<std::string>()));
    if (object.contains("temperature"))
        parts.push_back("temperature " + Host::FormatNumber(object["temperature"].get<double>()));
    if (object.contains("pressure"))
        parts.push_back("pressure " + Host::FormatNumber(object["pressure"].get<double>()));
    std::string line;
    for (const std::string& part : parts)
        line += (line.empty() ? "" : ", ") + part;
    if (!line.empty())
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
    return line;
}

void Coordinates(std::ostringstream& out, const Json& sets, const std::string& indent)
{
    for (const Json& set : sets) {
        out << indent << "Coordinates";
        for (const char* axis : {"y", "x", "z"})
            if (set.contains(axis))
                out << "  " << static_cast<char>(std::toupper(axis[0])) << " " << Length(set[axis]);
        out << "\n";
    }
}

std::string ListingFromJson(const Json& report)
{
    std::ostringstream out;
    const Json& plugin = report["plugin"];
    out << "Plug-in     " << plugin["name"].get<std::string>() << ", version " << plugin["version"].get<std::string>()
        << " (" << plugin["description"].get<std::string>() << ")\n";
    out << "Identifier  " << plugin["id"].get<std::string>() << ", kind " << plugin["kind"] << "\n";
    out << "Format      " << plugin["formatName"].get<std::string>() << ", files " << plugin["filter"].get<std::string>()
        << "\n";
    for (const Json& field : report["settings"]["fields"])
        out << "Settings    " << report["settings"]["title"].get<std::string>() << ": "
            << field["label"].get<std::string>() << " = " << field["shown"].get<std::string>() << "\n";
    for (const Json& file : report["files"]) {
        out << "\nFile " << file["path"].get<std::string>() << "\n";
        if (!Conditions(file).empty())
            out << "  " << Conditions(file) << "\n";
        if (!file["resectionPoints"].empty()) {
            std::string names;
            for (const Json& name : file["resectionPoints"])
                names += (names.empty() ? "" : ", ") + Text(name, "");
            out << "  Resection points declared: " << names << "\n";
        }
        for (const Json& station : file["stations"]) {
            out << "\n  Station " << Text(station["name"], "(values before any station)");
            if (station.contains("instrumentHeight"))
                out << ", instrument height " << Length(station["instrumentHeight"]);
            if (station.contains("code") && !station["code"].get<std::string>().empty())
                out << ", code " << station["code"].get<std::string>();
            if (station["basePoint"].get<bool>())
                out << ", base point";
            out << "\n";
            if (!Conditions(station).empty())
                out << "    " << Conditions(station) << "\n";
            Coordinates(out, station["coordinates"], "    ");
            for (const Json& backsight : station["backsights"]) {
                out << "    Backsight " << Text(backsight["point"], "(no point named)");
                if (backsight.contains("angle"))
                    out << ", angle " << Host::FormatDms(backsight["angle"].get<double>());
                out << "\n";
                Coordinates(out, backsight["coordinates"], "      ");
            }
            for (const Json& target : station["targets"]) {
                out << "    Target " << Text(target["name"], "(values before any target)");
                if (target.contains("targetHeight"))
                    out << ", target height " << Length(target["targetHeight"]);
                if (target.contains("code") && !target["code"].get<std::string>().empty())
                    out << ", code " << target["code"].get<std::string>();
                out << "\n";
                Coordinates(out, target["coordinates"], "      ");
                for (const Json& sighting : target["observations"]) {
                    std::vector<std::string> parts;
                    if (sighting.contains("horizontalAngle"))
                        parts.push_back("Hz " + Host::FormatDms(sighting["horizontalAngle"].get<double>()));
                    if (sighting.contains("verticalAngle"))
                        parts.push_back("V " + Host::FormatDms(sighting["verticalAngle"].get<double>()));
                    if (sighting.contains("slopeDistance"))
                        parts.push_back("SD " + Length(sighting["slopeDistance"]));
                    if (sighting.contains("horizontalDistance"))
                        parts.push_back("HD " + Length(sighting["horizontalDistance"]));
                    if (sighting.contains("heightDifference"))
                        parts.push_back("dH " + Length(sighting["heightDifference"]));
                    std::string line;
                    for (const std::string& part : parts)
                        line += (line.empty() ? "" : "  ") + part;
                    out << "      " << line << "\n";
                }
            }
        }
        if (!file["messages"].empty()) {
            out << "\n  Messages\n";
            for (const Json& message : file["messages"])
                out << "    "
                    << (message["line"].is_null() ? std::string("whole file")
                                                  : "line " + std::to_string(message["line"].get<int>()))
                    << ": " << message["text"].get<std::string>() << "\n";
        }
    }
    if (!report["files"].empty()) {
        out << "\nSummary\n";
        for (const Json& file : report["files"])
            out << "  " << file["path"].get<std::string>() << ": " << file["summary"].get<std::string>() << "\n";
    }
    return out.str();
}

struct SampleRun {
    const char* name;
    std::vector<std::wstring> arguments;
};

std::ostream& operator<<(std::ostream& out, const SampleRun& row)
{
    return out << row.name;
}

class JsonAndListing : public HostProgram, public ::testing::WithParamInterface<SampleRun> {};

TEST_P(JsonAndListing, JsonHoldsEveryValueOfTheListing)
{
    std::vector<std::wstring> json = GetParam().arguments;
    json.insert(json.end(), {L"--format", L"json"});
    const HostRun listing = Run(GetParam().arguments, SamplesFolder());
    const HostRun parsed = Run(json, SamplesFolder());
    Json report;
    ASSERT_NO_THROW(report = Json::parse(parsed.out)) << parsed.out;
    EXPECT_EQ(listing.out, ListingFromJson(report));
}

INSTANTIATE_TEST_SUITE_P(
    Samples, JsonAndListing,
    ::testing::Values(SampleRun{"ClosedTraverse", {L"closed-traverse.txt"}},
                      SampleRun{"Resection", {L"resection.txt"}}, SampleRun{"FeetGon", {L"feet-gon.txt"}},
                      SampleRun{"Berger", {L"berger.txt", L"--device", L"berger"}},
                      // Several files at once, one missing: messages and summaries too.
                      SampleRun{"SeveralFiles", {L"resection.txt", L"absent.txt", L"closed-traverse.txt"}}),
    [](const ::testing::TestParamInfo<SampleRun>& info) { return std::string(info.param.name); });

// What a field book must make the module deliver, counted from the file
// itself: one target call per field the module reads.
std::map<std::string, int> ExpectedCalls(const std::string& bytes)
{
    std::map<std::string, int> calls;
    std::istringstream lines(bytes);
    std::string line;
    auto trim = [](std::string text) {
        const auto first = text.find_first_not_of(" \t\r");
        const auto last = text.find_last_not_of(" \t\r");
        return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    };
    while (std::getline(lines, line)) {
        line = trim(line);
        const auto blank = line.find_first_of(" \t");
        const std::string keyword = line.substr(0, blank);
        // k commas make k + 1 fields, a trailing comma an empty last one.
        const std::string rest = blank == std::string::npos ? std::string() : line.substr(blank);
        std::vector<std::string> fields(1);
        for (const char c : rest) {
            if (c == ',')
                fields.emplace_back();
            else
                fields.back() += c;
        }
        for (std::string& field : fields)
            field = trim(field);
        const auto count = [&](std::size_t field, const char* call) {
            if (fields.size() >= field)
                ++calls[call];
        };
        if (keyword == "STN" && !fields[0].empty()) {
            count(1, "BeginStation");
            count(2, "SetInstrumentHeight");
            count(3, "SetPointCode");
            if (fields.size() >= 3 && fields[2] == "BP")
                ++calls["MarkStationBP"];
        } else if (keyword == "XYZ" || keyword == "XYH" || keyword == "YXZ" || keyword == "YXH") {
            count(1, "SetCoordinateY");
            count(2, "SetCoordinateX");
            count(3, "SetCoordinateZ");
        } else if (keyword == "BKB" && !fields[0].empty()) {
            count(1, "SetBacksightPoint");
            count(3, "SetBacksightAngle");
        } else if ((keyword == "BS" || keyword == "FS" || keyword == "SS") && !fields[0].empty()) {
            count(1, "BeginTarget");
            count(2, "SetTargetHeight");
            count(3, "SetPointCode");
        } else if (keyword == "HV") {
            count(1, "SetHorizontalAngle");
            count(2, "SetVerticalAngle");
        } else if (keyword == "SD") {
            count(1, "SetHorizontalAngle");
            count(2, "SetVerticalAngle");
            count(3, "SetSlopeDistance");
        } else if (keyword == "HD") {
            count(1, "SetHorizontalAngle");
            count(2, "SetHorizontalDistance");
            count(3, "SetHeightDifference");
        } else if (keyword == "RES_OBS") {
            count(1, "BeginTarget");
            count(2, "SetTargetHeight");
        } else if (keyword == "DATE") {
            count(1, "SetDate");
        } else if (keyword == "TEMP" || keyword == "ATMOS") {
            count(1, "SetTemperature");
            count(2, "SetPressure");
        }
    }
    return calls;
}

// Target calls in a trace, by operation, leaving out the general ones.
std::map<std::string, int> TracedCalls(const std::string& trace)
{
    std::map<std::string, int> calls;
    std::istringstream lines(trace);
    std::string line;
    const std::string prefix = "target.";
    while (std::getline(lines, line)) {
        const auto at = line.find(prefix);
        if (at == std::string::npos || line.find_first_not_of(' ') != at)
            continue;
        const std::string call = line.substr(at + prefix.size(), line.find('(', at) - at - prefix.size());
        if (call != "BeginFile" && call != "SetCurrentLine" && call != "SetProgress" && call != "GetConverterProvider"
            && call != "DeclareResectionPoint")
            ++calls[call];
    }
    return calls;
}

TEST_F(HostProgram, RealFieldBooksImportWithoutMessagesAndDeliverEveryRecord)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << "no shared/realworld folder beside the checkout: real field books not tried";
    int tried = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        ++tried;
        const std::wstring name = entry.path().filename().wstring();
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream file(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << file.rdbuf();

        const HostRun run = Run({name, L"--trace"}, folder);
        EXPECT_EQ(0, run.exitCode);
        EXPECT_EQ("", run.err);
        EXPECT_EQ(ExpectedCalls(bytes.str()), TracedCalls(run.out));
    }
    EXPECT_GT(tried, 0) << "shared/realworld holds no field book";
}

} // namespace
