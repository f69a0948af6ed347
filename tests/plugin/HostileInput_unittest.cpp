// Field books no instrument writes, through the plug-in object as a host
// meets it (the DLL under Wine, the linked-in export natively): random
// bytes, a 4 MiB line, 200,000 held-back observations, commas only, bytes
// that make no character, control characters, and a file that goes away
// before it is opened. Each is read to its ordinary outcome, with every
// reference given back. The inputs are made here, in a temporary folder.
// The CTest entries bound the time each case may take.
#include "tests/plugin/DriverCalls.h"
#include "tests/plugin/ImportFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace DriverCalls;

namespace {

typedef std::vector<std::string> Calls;

// What one import showed the host, apart from line numbers and progress.
struct Outcome {
    // Line indexes each pass reported; -1 marks a pass whose indexes were
    // not 0, 1, 2, ... in order.
    std::vector<long> linesPerPass;
    // Every call but the general ones: the dry pass's declarations, then
    // the real pass's record calls.
    Calls records;
    // The texts of ReportError, in order.
    Calls messages;
};

Outcome Summarise(const Calls& log)
{
    Outcome outcome;
    for (const std::string& entry : log) {
        const std::string op = entry.substr(0, entry.find('('));
        if (op == "GetConverterProvider") {
            outcome.linesPerPass.push_back(0);
        } else if (op == "SetCurrentLine") {
            const std::string number = entry.substr(15, entry.size() - 16);
            long& lines = outcome.linesPerPass.back();
            if (number != "-1" && lines >= 0)
                lines = number == std::to_string(lines) ? lines + 1 : -1;
        } else if (op == "ReportError") {
            outcome.messages.push_back(entry);
        } else if (op != "BeginFile" && op != "SetProgress" && op.find('.') == std::string::npos) {
            outcome.records.push_back(entry);
        }
    }
    return outcome;
}

// The first place where two long call lists part, or "" when they agree;
// a failure then names one call instead of printing millions.
std::string FirstDifference(const Calls& expected, const Calls& actual)
{
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i)
        if (expected[i] != actual[i])
            return "call " + std::to_string(i) + ": expected " + expected[i].substr(0, 200) + ", got " +
                   actual[i].substr(0, 200);
    if (expected.size() != actual.size())
        return std::to_string(expected.size()) + " calls expected, " + std::to_string(actual.size()) + " made";
    return "";
}

// Lines of a file as the driver counts them: one per line feed, and a last
// line without one, up to the 0x1A that ends the input. CR LF folding
// changes no count.
long LineCount(const std::string& bytes)
{
    const std::string read = bytes.substr(0, bytes.find('\x1A'));
    long count = 0;
    for (char byte : read)
        count += byte == '\n';
    return count + (!read.empty() && read.back() != '\n');
}

class HostileInput : public ImportFixture {
protected:
    using ImportFixture::Import;

    Outcome Import(const std::string& bytes)
    {
        Import(std::vector<std::wstring>{folder.Write("book.txt", bytes)});
        const Calls& log = host.log.All();
        EXPECT_EQ("files.IsValid() -> false", log.back()) << "the import ended early";
        return Summarise(log);
    }
};

// A MiB of noise: NUL bytes, lone CRs, bytes of every value. 0x1A is left
// out so that the whole MiB is read; that it ends the input is shown by
// the driver's own tests. No line starts with a keyword, so nothing
// reaches the host but line numbers, progress and message 102.
TEST_F(HostileInput, RandomBinaryBytes)
{
    std::mt19937 random(20240607);
    std::string bytes(1 << 20, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
        if (byte == '\x1A')
            byte = '\x1B';
    }
    const Outcome outcome = Import(bytes);
    EXPECT_EQ(std::vector<long>({LineCount(bytes), LineCount(bytes)}), outcome.linesPerPass);
    EXPECT_EQ(Calls(), outcome.records);
    EXPECT_EQ(Calls({UnknownFormat}), outcome.messages);
}

const std::size_t FourMiB = 4 << 20;

// One line of 4 MiB: a station name of that length reaches the host whole.
TEST_F(HostileInput, SingleLineOfFourMiB)
{
    const std::string name(FourMiB, 'N');
    const Outcome outcome = Import("STN " + name + ",1.500,BP");
    EXPECT_EQ(std::vector<long>({1, 1}), outcome.linesPerPass);
    const Calls expected = {"BeginStation(\"" + name + "\")", "SetInstrumentHeight(1.5)", "MarkStationBP()",
                            "SetPointCode(\"BP\")"};
    EXPECT_EQ("", FirstDifference(expected, outcome.records));
    EXPECT_EQ(Calls(), outcome.messages);
}

// An angle field of 4 MiB digits: the normaliser groups it like any other
// and leaves the verdict to the host's converter (which refuses it here
// without reading it: the test's converter would take minutes to).
TEST_F(HostileInput, AngleFieldOfFourMiB)
{
    host.options.logConversions = true;
    const std::string digits(FourMiB, '7');
    const std::string grouped = "777.77." + digits.substr(5);
    host.options.rejectAlso.insert(Wide(grouped));
    const Outcome outcome = Import("HV " + digits);
    EXPECT_EQ(Calls({"angle1.Convert(\"" + grouped + "\")", "angle1.Convert(\"" + grouped + "\")"}),
              host.log.StartingWith("angle1.Convert"))
        << "one conversion in each pass";
    EXPECT_EQ(Calls(), outcome.records);
}

// A temperature of 4 MiB digits is refused without being read: the
// runtime's conversion of such a text takes time that grows with the
// square of its length. No instrument writes more than a few digits.
TEST_F(HostileInput, TemperatureOfFourMiBDigits)
{
    const Outcome outcome = Import("TEMP 20." + std::string(FourMiB, '5') + ",1013\nTEMP 21,1012\n");
    EXPECT_EQ(Calls({"SetTemperature(21)", "SetPressure(1012)"}), outcome.records);
    EXPECT_EQ(Calls(), outcome.messages);
}

// 200,000 RES_OBS lines and no station: nothing is declared (no STN line
// follows them), and the end of the real pass delivers all of them, in
// file order, after the last line.
TEST_F(HostileInput, TwoHundredThousandResectionObservationsWithoutStation)
{
    const int count = 200000;
    std::string bytes;
    Calls expected;
    for (int i = 0; i < count; ++i) {
        bytes += "RES_OBS R" + std::to_string(i) + ",1.500\n";
        expected.push_back("BeginTarget(\"R" + std::to_string(i) + "\")");
        expected.push_back("SetTargetHeight(1.5)");
    }
    const Outcome outcome = Import(bytes);
    EXPECT_EQ(std::vector<long>({count, count}), outcome.linesPerPass);
    EXPECT_EQ("", FirstDifference(expected, outcome.records));
    EXPECT_EQ(Calls(), outcome.messages);

    const Calls& log = host.log.All();
    const std::string lastLine = "SetCurrentLine(" + std::to_string(count - 1) + ")";
    std::size_t lastLineAt = 0, firstTargetAt = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == lastLine)
            lastLineAt = i;
        if (firstTargetAt == 0 && log[i].compare(0, 12, "BeginTarget(") == 0)
            firstTargetAt = i;
    }
    EXPECT_LT(lastLineAt, firstTargetAt) << "held back until the end of the pass";
}

// Rows of a file and its outcome in the real pass.
struct BookCase {
    const char* name;
    std::string bytes;
    Calls records;
    bool recognised;
};

void PrintTo(const BookCase& row, std::ostream* out)
{
    *out << row.name;
}

class HostileBook : public HostileInput, public ::testing::WithParamInterface<BookCase> {};

TEST_P(HostileBook, IsReadToItsOrdinaryOutcome)
{
    const BookCase& row = GetParam();
    const Outcome outcome = Import(row.bytes);
    EXPECT_EQ(std::vector<long>({LineCount(row.bytes), LineCount(row.bytes)}), outcome.linesPerPass);
    EXPECT_EQ("", FirstDifference(row.records, outcome.records));
    EXPECT_EQ(row.recognised ? Calls() : Calls({UnknownFormat}), outcome.messages);
}

const std::string MiBOfCommas(1 << 20, ',');

INSTANTIATE_TEST_SUITE_P(
    CommasOnly, HostileBook,
    ::testing::Values(
        // The whole run of commas is one keyword nobody knows.
        BookCase{"CommaLines", MiBOfCommas + "\n" + MiBOfCommas + "\n,\n", {}, false},
        // A million empty fields: every conversion is refused, no call.
        BookCase{"SlopeObservationOfEmptyFields", "SD " + MiBOfCommas, {}, true},
        BookCase{"StationOfEmptyFields", "STN " + MiBOfCommas, {}, true},
        // An empty name is still a resection observation, delivered at the end.
        BookCase{"ResectionOfEmptyFields", "RES_OBS " + MiBOfCommas, {"BeginTarget(\"\")"}, true}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

// A UTF-8 file whose bytes break the encoding: each broken piece becomes
// U+FFFD and the record is read all the same.
INSTANTIATE_TEST_SUITE_P(
    InvalidBytes, HostileBook,
    ::testing::Values(
        BookCase{"Utf8WithBrokenSequences", "\xEF\xBB\xBFSTN A\xFF" "B,1.5\nBS \xC3\nSS \x80\x80,x\n",
                 {"BeginStation(\"A\xEF\xBF\xBD" "B\")", "SetInstrumentHeight(1.5)", "BeginTarget(\"\xEF\xBF\xBD\")",
                  "BeginTarget(\"\xEF\xBF\xBD\xEF\xBF\xBD\")"},
                 true}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

#if defined(_WIN32)
// A double-byte code page (Japanese, 932) and a lead byte with no second
// byte before the line ends: the conversion makes a stand-in character of
// it and the record is read all the same. Which character stands in is
// the system's choice.
TEST_F(HostileInput, LeadByteWithoutTrailByteInADoubleByteCodePage)
{
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT)));
    const Outcome outcome = Import("STN A\x81\nBS B1\n");
    SetThreadLocale(previous);
    ASSERT_EQ(2u, outcome.records.size());
    EXPECT_EQ(0u, outcome.records[0].find("BeginStation(\"A")) << outcome.records[0];
    EXPECT_NE("BeginStation(\"A\")", outcome.records[0]) << "the byte is not dropped";
    EXPECT_EQ("BeginTarget(\"B1\")", outcome.records[1]);
    EXPECT_EQ(Calls(), outcome.messages);
}
#endif

// Control characters in every place. Tab, line feed, vertical tab, form
// feed and carriage return are white space; the others are ordinary text;
// NUL ends its line and 0x1A the file.
INSTANTIATE_TEST_SUITE_P(
    ControlCharacters, HostileBook,
    ::testing::Values(BookCase{
        "Everywhere",
        std::string("\x0B\x0C STN\tA\x07" "1\x0B,\x0C" "1.5\x0B,\x01" "BP\x7F\r\n"
                    "S\x01TN B1\n"
                    "BS\x0BT\x08" "1,\x0E" "1.6\n"
                    "HV \x01" "12.3000,90.1500\x02\n"
                    "\x1B[31mSTN C1\n"
                    "DATE 23\x07" "10\x07" "98\n"
                    "TEMP 20") + '\0' + ",1013\n"
            "STN D1\x1A,1.5\nBS E1\n",
        {"BeginStation(\"A\\x07" "1\")", "SetInstrumentHeight(1.5)", "SetPointCode(\"\\x01" "BP\\x7F\")",
         "BeginTarget(\"T\\x08" "1\")", "SetDate(\"19981023\")", "SetTemperature(20)", "BeginStation(\"D1\")"},
        true}),
    [](const ::testing::TestParamInfo<BookCase>& info) { return std::string(info.param.name); });

// The host listed the file, but it is gone by the time the module opens
// it: message 101, and the next file is read as usual.
class VanishingFileList : public HostKit::FileList {
public:
    VanishingFileList(CallLog& log, const std::vector<std::wstring>& paths) : HostKit::FileList(log, paths) {}
    const wchar_t* PLUGIN_CALL GetCurrent() override
    {
        const wchar_t* path = HostKit::FileList::GetCurrent();
        if (!removed) {
            std::filesystem::remove(path);
            removed = true;
        }
        return path;
    }

private:
    bool removed = false;
};

// The same, with the file removed at the very last moment: while the host
// hears of it in BeginFile, just before the open.
class VanishingTarget : public HostKit::TargetSink {
public:
    explicit VanishingTarget(FakeHost& host) : log(host.log), target(*this, host.Provider(), host.options) {}
    void Called(const HostKit::TargetCall& call) override
    {
        log.Called(call);
        if (call.slot == HostKit::Slot::BeginFile && !removed) {
            std::filesystem::remove(call.text);
            removed = true;
        }
    }

private:
    CallLog& log;
    bool removed = false;

public:
    HostKit::ImportTarget target;
};

TEST_F(HostileInput, FileDisappearsBetweenTheListAndTheOpen)
{
    for (const bool atBeginFile : {false, true}) {
        SCOPED_TRACE(atBeginFile ? "removed in BeginFile" : "removed after the list gave it");
        host.log.Clear();
        const std::wstring gone = folder.Write("gone.txt", "STN A1\n");
        const std::wstring next = folder.Write("next.txt", "BS B1\n");
        VanishingFileList vanishingList(host.log, {gone, next});
        HostKit::FileList plainList(host.log, {gone, next});
        VanishingTarget vanishingTarget(host);
        if (atBeginFile)
            plugin->Import(&plainList, &vanishingTarget.target);
        else
            plugin->Import(&vanishingList, &host.target);

        EXPECT_EQ(WholeImport({{gone, {"BeginFile(" + Quoted(gone.c_str()) + ")", CannotOpen}},
                               {next, ReadableFile(next, {{"BeginTarget(\"B1\")"}}, true)}}),
                  host.log.All());
    }
}

} // namespace
