// gts7-import.exe on what it must refuse or point out, run as a user runs
// it: paths that Windows opens as DOS devices (reading AUX or COM1 waits
// for ever, so each case is a CTest entry with a time bound of its own), a
// device type the settings file set, refusals with their reasons in words,
// and texts that hold control characters.
#include "tests/host/HostRun.h"

#include "tests/support/TempFolder.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <windows.h>

#include <cctype>

namespace {

using Json = nlohmann::json;

// STN A1,1.500, / BS B1,1.600,CP / SD 12.3000,90.1500,100.000
const std::string Book = "STN A1,1.500,\nBS B1,1.600,CP\nSD 12.3000,90.1500,100.000\n";

const std::string Rule = ", not as a file (CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 are reserved in every "
                         "folder, with any extension); rename the file\n";

// "Не удается открыть файл", spelled out byte for byte.
const std::string CannotOpen = "\xD0\x9D\xD0\xB5 \xD1\x83\xD0\xB4\xD0\xB0\xD0\xB5\xD1\x82\xD1\x81\xD1\x8F "
                               "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C "
                               "\xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB";

// Runs in a folder of the test's own, which holds its settings file; an
// argument --settings given by the case comes later and counts instead.
class HostGuard : public ::testing::Test {
protected:
    ~HostGuard() override
    {
        for (const std::wstring& path : verbatim)
            DeleteFileW(Verbatim(path).c_str());
    }

    std::wstring Settings() const { return folder.PathOf("settings.ini"); }

    HostRun Run(const std::vector<std::wstring>& arguments)
    {
        std::vector<std::wstring> all = {L"--settings", Settings()};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return RunHost(all, folder.PathOf(""));
    }

    // A file named like a device, made as a Linux shell makes it: the
    // "\\?\" form of a full path reaches the file itself, not the device.
    void WriteVerbatim(const std::string& name, const std::string& bytes)
    {
        const std::wstring path = folder.PathOf(name);
        const HANDLE file = CreateFileW(Verbatim(path).c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS,
                                        FILE_ATTRIBUTE_NORMAL, 0);
        ASSERT_NE(INVALID_HANDLE_VALUE, file) << name << ": error " << GetLastError();
        DWORD written = 0;
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, 0);
        CloseHandle(file);
        verbatim.push_back(path);
    }

    static std::wstring Verbatim(const std::wstring& path) { return L"\\\\?\\" + path; }

    TempFolder folder;
    std::vector<std::wstring> verbatim; // removed the same way, or the folder stays behind
};

struct ReservedCase {
    std::vector<std::wstring> arguments;
    std::string file;  // the file to make, if any
    std::string named; // as the refusal names the path
    std::string device;
};

std::ostream& operator<<(std::ostream& out, const ReservedCase& row)
{
    return out << row.named;
}

class ReservedNames : public HostGuard, public ::testing::WithParamInterface<ReservedCase> {};

TEST_P(ReservedNames, AreRefusedBeforeThePluginOpensThem)
{
    const ReservedCase& row = GetParam();
    if (!row.file.empty())
        WriteVerbatim(row.file, Book);
    const HostRun run = Run(row.arguments);
    EXPECT_EQ(9, run.exitCode);
    EXPECT_EQ("gts7-import: " + row.named + ": Windows opens this name as the device " + row.device + Rule, run.err);
    // Nothing was imported, so nothing was listed.
    EXPECT_EQ("", run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ReservedNames,
    ::testing::Values(
        // Without the check the first waits for ever, and nul.txt reads as
        // an empty book in an unknown format.
        ReservedCase{{L"aux.txt"}, "aux.txt", "aux.txt", "AUX"},
        ReservedCase{{L"nul.txt"}, "nul.txt", "nul.txt", "NUL"},
        ReservedCase{{L"AUX"}, "", "AUX", "AUX"},
        ReservedCase{{L"con.txt"}, "con.txt", "con.txt", "CON"},
        ReservedCase{{L"lpt1 .txt"}, "lpt1 .txt", "lpt1 .txt", "LPT1"},
        ReservedCase{{L"com9.txt"}, "com9.txt", "com9.txt", "COM9"},
        ReservedCase{{L"Prn.tar.gz"}, "Prn.tar.gz", "Prn.tar.gz", "PRN"},
        ReservedCase{{L"COM\u00B9.txt"}, "", "COM\xC2\xB9.txt", "COM\xC2\xB9"},
        ReservedCase{{L"overview.txt", L"books\\Aux.txt"}, "", "books\\Aux.txt", "AUX"},
        ReservedCase{{L"--default-file", L"CON.txt"}, "", "CON.txt", "CON"},
        ReservedCase{{L"--plan", L"nul.svg", L"overview.txt"}, "", "--plan nul.svg", "NUL"},
        ReservedCase{{L"--plan", L"aux.svg", L"overview.txt"}, "", "--plan aux.svg", "AUX"},
        ReservedCase{{L"--settings", L"com9.ini", L"overview.txt"}, "", "--settings com9.ini", "COM9"},
        ReservedCase{{L"--settings", L"CON", L"--device", L"berger"}, "", "--settings CON", "CON"},
        ReservedCase{{L"--plugin", L"lpt2.dll", L"overview.txt"}, "", "--plugin lpt2.dll", "LPT2"}),
    [](const ::testing::TestParamInfo<ReservedCase>& info) {
        std::string name;
        for (const char c : info.param.named)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST_F(HostGuard, NamesThatOnlyLookLikeDevicesAreFiles)
{
    for (const char* name : {"com0.txt", "console.txt", "auxiliary.txt", "lpt10.txt", "nul-1.txt"}) {
        folder.Write(name, Book);
        const HostRun run = Run({Text::FromUtf8(name)});
        EXPECT_EQ(0, run.exitCode) << name << ": " << run.err;
        EXPECT_EQ("", run.err) << name;
        EXPECT_NE(std::string::npos, run.out.find("\nFile " + std::string(name) + "\n")) << run.out;
        EXPECT_NE(std::string::npos, run.out.find("\n  Station A1, line 1, instrument height 1.500 m\n")) << run.out;
    }
}

TEST_F(HostGuard, EveryReservedPathIsNamedAndBadOptionsStillComeFirst)
{
    folder.Write("overview.txt", Book);
    const HostRun both = Run({L"aux.txt", L"--plan", L"con.svg"});
    EXPECT_EQ(9, both.exitCode);
    EXPECT_EQ("gts7-import: aux.txt: Windows opens this name as the device AUX" + Rule
                  + "gts7-import: --plan con.svg: Windows opens this name as the device CON" + Rule,
              both.err);

    // 2 before 9: a command line that was not understood says so first.
    const HostRun bad = Run({L"aux.txt", L"--format", L"xml"});
    EXPECT_EQ(2, bad.exitCode);
    EXPECT_EQ("--format: xml not in {text,json}\nRun with --help for more information.\n", bad.err);
    // 9 before 3: the plug-in is not even looked for.
    EXPECT_EQ(9, Run({L"aux.txt", L"--plugin", L"absent.dll"}).exitCode);
}

// The settings file of an earlier run holds Berger: every later run reads
// Topcon books with swapped SD angles, and standard error says so.
TEST_F(HostGuard, ADeviceTypeTheSettingsFileSetIsNamedWithTheFile)
{
    folder.Write("overview.txt", Book);
    const auto settingsHolding = [this](const char* value) {
        folder.Write("settings.ini", std::string("[{285D9577-8A1E-46DB-971D-5598BC65F75B}]\nDeviceType=") + value + "\n");
    };
    settingsHolding("1");
    const HostRun berger = Run({L"overview.txt"});
    EXPECT_EQ(0, berger.exitCode);
    EXPECT_EQ("gts7-import: device type Berger read from the settings file " + Text::ToUtf8(Settings())
                  + " (DeviceType=1, where the plug-in's default is 0); --device chooses another\n",
              berger.err);
    EXPECT_NE(std::string::npos, berger.out.find("\nDevice type Berger, read from the settings file\n")) << berger.out;
    // JSON and the trace go to standard output; the notice stays beside them.
    EXPECT_EQ(berger.err, Run({L"overview.txt", L"--format", L"json"}).err);
    EXPECT_EQ(berger.err, Run({L"overview.txt", L"--trace"}).err);
    EXPECT_EQ(berger.err, Run({}).err);

    // Chosen on this command line, or the default read from the file: no notice.
    EXPECT_EQ("", Run({L"overview.txt", L"--device", L"berger"}).err);
    settingsHolding("0");
    EXPECT_EQ("", Run({L"overview.txt"}).err);
    // A value that is no whole number leaves the plug-in its default.
    settingsHolding("Berger");
    EXPECT_EQ("", Run({L"overview.txt"}).err);
}

TEST_F(HostGuard, ACodePageThatIsNoNumberIsRefusedInWords)
{
    folder.Write("overview.txt", Book);
    const HostRun run = Run({L"overview.txt", L"--code-page", L"abc"});
    EXPECT_EQ(2, run.exitCode);
    EXPECT_EQ("--code-page: 'abc' is no code page number; it takes one of 874, 932, 936, 949, 950, 1250, 1251, "
              "1252, 1253, 1254, 1255, 1256, 1257, 1258\nRun with --help for more information.\n",
              run.err);
}

// The listing is written all the same; the plan's refusal says why.
TEST_F(HostGuard, APlanThatCannotBeWrittenSaysWhy)
{
    folder.Write("overview.txt", Book);
    const HostRun run = Run({L"overview.txt", L"--plan", L"no-such-folder\\plan.svg"});
    EXPECT_EQ(6, run.exitCode);
    EXPECT_EQ("gts7-import: cannot write the plan no-such-folder\\plan.svg: the folder no-such-folder does not exist\n",
              run.err);
    EXPECT_NE(std::string::npos, run.out.find("\nSummary\n")) << run.out;

    folder.Write("taken", "a file where the folder should be");
    const HostRun file = Run({L"overview.txt", L"--plan", L"taken\\plan.svg"});
    EXPECT_EQ(6, file.exitCode);
    EXPECT_EQ("gts7-import: cannot write the plan taken\\plan.svg: taken is a file, not a folder\n", file.err);

    // The runtime says "Permission denied" of a folder.
    folder.MakeFolder("plan.svg");
    const HostRun plan = Run({L"overview.txt", L"--plan", L"plan.svg"});
    EXPECT_EQ(6, plan.exitCode);
    EXPECT_EQ("gts7-import: cannot write the plan plan.svg: it is a folder\n", plan.err);
}

// What the system says, in whichever words the system has: text before
// the number.
void ExpectReasonInWords(const std::string& line, const std::string& head)
{
    ASSERT_EQ(0u, line.find(head)) << line;
    const std::string reason = line.substr(head.size());
    const std::string::size_type number = reason.find(" (error ");
    ASSERT_NE(std::string::npos, number) << line;
    EXPECT_LT(3u, number) << "no words before the number: " << line;
}

TEST_F(HostGuard, UnwritableFilesAreRefusedWithTheSystemsReason)
{
    folder.Write("overview.txt", Book);
    const std::wstring settings = folder.PathOf("no\\such\\settings.ini");
    const HostRun run = Run({L"--device", L"topcon", L"overview.txt", L"--settings", settings});
    EXPECT_EQ(5, run.exitCode);
    ExpectReasonInWords(run.err, "gts7-import: cannot write the settings file " + Text::ToUtf8(settings) + ": ");
    EXPECT_EQ("(error 3)\n", run.err.substr(run.err.size() - 10));
}

// No byte below 0x20 but the line feed, no DEL and no C1 control (C2 80
// to C2 9F) reaches the console.
void ExpectNoControls(const std::string& text)
{
    for (std::string::size_type i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const bool c1 = c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80
            && static_cast<unsigned char>(text[i + 1]) <= 0x9F;
        EXPECT_FALSE((c < 0x20 && c != '\n') || c == 0x7F || c1) << "a control character at " << i << " of\n" << text;
    }
}

TEST_F(HostGuard, ControlCharactersInTheBookShowAsTheirCodes)
{
    // In code page 1252 the byte 81 is the C1 control U+0081.
    folder.Write("controls.txt", "STN A\x1B[31m,1.500,C\x07\nBS B\x7F,1.600,CP\x81\nSD 12.3000,90.1500,100.000\n");
    const HostRun listing = Run({L"controls.txt", L"--code-page", L"1252"});
    EXPECT_EQ(0, listing.exitCode) << listing.err;
    EXPECT_NE(std::string::npos,
              listing.out.find("\n  Station A\\x1B[31m, line 1, instrument height 1.500 m, code C\\x07\n"))
        << listing.out;
    EXPECT_NE(std::string::npos, listing.out.find("\n    Target B\\x7F, line 2, target height 1.600 m, code CP\\x81\n"))
        << listing.out;
    ExpectNoControls(listing.out);

    // JSON escapes them by its own rules, and keeps every text whole.
    const HostRun json = Run({L"controls.txt", L"--code-page", L"1252", L"--format", L"json"});
    ExpectNoControls(json.out);
    const Json station = Json::parse(json.out)["files"][0]["stations"][0];
    EXPECT_EQ("A\x1B[31m", station["name"]);
    EXPECT_EQ("C\x07", station["code"]);
    EXPECT_EQ("B\x7F", station["targets"][0]["name"]);
    EXPECT_EQ("CP\xC2\x81", station["targets"][0]["code"]);
    EXPECT_NE(std::string::npos, json.out.find("\"CP\\u0081\"")) << json.out;

    // A path in a message, on standard error and in the listing.
    const HostRun missing = Run({L"gone\x1B[2J.txt"});
    EXPECT_EQ(1, missing.exitCode);
    EXPECT_EQ("gts7-import: gone\\x1B[2J.txt: [101] " + CannotOpen + " (cannot open the file)\n", missing.err);
    EXPECT_NE(std::string::npos, missing.out.find("\nFile gone\\x1B[2J.txt\n")) << missing.out;
    ExpectNoControls(missing.out);
}

} // namespace
