// The import driver as a host meets it through the DLL: field books written
// byte for byte to a temporary folder, a recording target, a logging file
// list, and the whole call sequence compared.
#include "tests/plugin/DriverCalls.h"
#include "tests/plugin/ImportFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using namespace DriverCalls;

namespace {

typedef std::vector<std::vector<std::string> > LineCalls;

typedef ImportFixture ImportDriver;

// The three-line field book: every call, conversions included, in order.
TEST_F(ImportDriver, ThreeLineExampleCallForCall)
{
    host.options.logConversions = true;
    const std::wstring path =
        folder.Write("example.txt", "STN A1,1.500,\nBS B1,1.600,CP\nSD 12.3000,90.1500,100.000\n");
    Import({path});

    const std::vector<std::string> expected = {
        "files.Reset()",
        "files.IsValid() -> true",
        "files.GetCurrent() -> " + Quoted(path.c_str()),
        "BeginFile(" + Quoted(path.c_str()) + ")",
        // Dry pass: only the conversions reach the host's converters.
        "GetConverterProvider()",
        "provider.GetLinearConverter(0)",
        "provider.GetAngleConverter(1)",
        "SetProgress(0)",
        "SetCurrentLine(0)",
        "linear0.Convert(\"1.500\")",
        "SetProgress(33.333332)",
        "SetCurrentLine(1)",
        "linear0.Convert(\"1.600\")",
        "SetProgress(66.666664)",
        "SetCurrentLine(2)",
        "angle1.Convert(\"12.30.00\")",
        "angle1.Convert(\"90.15.00\")",
        "linear0.Convert(\"100.000\")",
        "SetProgress(100)",
        "SetProgress(100)",
        // Real pass.
        "GetConverterProvider()",
        "provider.GetLinearConverter(0)",
        "provider.GetAngleConverter(1)",
        "SetProgress(0)",
        "SetCurrentLine(0)",
        "BeginStation(\"A1\")",
        "linear0.Convert(\"1.500\")",
        "SetInstrumentHeight(1.5)",
        "SetPointCode(\"\")",
        "SetProgress(33.333332)",
        "SetCurrentLine(1)",
        "BeginTarget(\"B1\")",
        "linear0.Convert(\"1.600\")",
        "SetTargetHeight(1.6)",
        "SetPointCode(\"CP\")",
        "SetProgress(66.666664)",
        "SetCurrentLine(2)",
        "angle1.Convert(\"12.30.00\")",
        "SetHorizontalAngle(12.3)",
        "angle1.Convert(\"90.15.00\")",
        "SetVerticalAngle(90.15)",
        "linear0.Convert(\"100.000\")",
        "SetSlopeDistance(100)",
        "SetProgress(100)",
        "SetProgress(100)",
        "files.MoveNext()",
        "files.IsValid() -> false",
    };
    EXPECT_EQ(expected, host.log.All());
}

TEST_F(ImportDriver, EmptyListIsOnlyWalked)
{
    Import({});
    EXPECT_EQ(std::vector<std::string>({"files.Reset()", "files.IsValid() -> false"}), host.log.All());
}

// One file's bytes and what its lines cause in the real pass.
struct FileCase {
    const char* name;
    std::string bytes;
    LineCalls realCalls;
    bool recognised;
};

void PrintTo(const FileCase& row, std::ostream* out)
{
    *out << row.name;
}

class FileLines : public ImportDriver, public ::testing::WithParamInterface<FileCase> {};

TEST_P(FileLines, ReachTheParserWithTheirIndexes)
{
    const FileCase& row = GetParam();
    const std::wstring path = folder.Write("book.txt", row.bytes);
    Import({path});
    EXPECT_EQ(WholeImport({{path, ReadableFile(path, row.realCalls, row.recognised)}}), host.log.All());
}

const std::vector<std::string> StationA1 = {"BeginStation(\"A1\")"};
const std::vector<std::string> TargetB1 = {"BeginTarget(\"B1\")"};
const std::vector<std::string> Nothing = {};

INSTANTIATE_TEST_SUITE_P(
    Driver, FileLines,
    ::testing::Values(
        // Progress 0 and 100 in each pass, no line, and nothing recognised.
        FileCase{"EmptyFile", "", {}, false},
        FileCase{"OneLineFeedIsOneEmptyLine", "\n", {Nothing}, false},
        FileCase{"BlankLinesKeepTheirIndex", "STN A1\n\n   \nBS B1\n", {StationA1, Nothing, Nothing, TargetB1}, true},
        FileCase{"LineFeedEnds", "STN A1\nBS B1\n", {StationA1, TargetB1}, true},
        FileCase{"CarriageReturnLineFeedEnds", "STN A1\r\nBS B1\r\n", {StationA1, TargetB1}, true},
        FileCase{"LastLineWithoutLineFeedCounts", "STN A1\nBS B1", {StationA1, TargetB1}, true},
        FileCase{"FinalLineFeedAddsNoLine", "STN A1\n", {StationA1}, true},
        // A CR that is no part of a line end stays inside the line.
        FileCase{"LoneCarriageReturnStays", "STN A\rB\n", {{"BeginStation(\"A\\rB\")"}}, true},
        // The height after the NUL is cut off with the rest of the line;
        // the next line is read as usual.
        FileCase{"NulCutsTheLine", std::string("STN A1\0X,1.5\nBS B1\n", 19), {StationA1, TargetB1}, true},
        // 0x1A ends the input, even in the middle of a line.
        FileCase{"SubstituteEndsTheInput", "STN A1\nBS B1\x1A,1.6\nFS C1\n", {StationA1, TargetB1}, true},
        FileCase{"SubstituteAtLineStart", "STN A1\n\x1A" "BS B1\n", {StationA1}, true},
        FileCase{"NoKnownKeyword", "stn A1\nSTN,A1\nHELLO world\n", {Nothing, Nothing, Nothing}, false},
        // A UTF-8 file from a Windows editor: the mark is no part of the
        // first keyword, and the names are UTF-8.
        FileCase{"Utf8MarkIsSkipped", "\xEF\xBB\xBFSTN Пункт1,1.5\nBS Ёлка\n",
                 {{"BeginStation(\"Пункт1\")", "SetInstrumentHeight(1.5)"}, {"BeginTarget(\"Ёлка\")"}}, true},
        FileCase{"Utf8MarkAloneIsAnEmptyFile", "\xEF\xBB\xBF", {}, false},
        FileCase{"Utf8MarkWithCarriageReturns", "\xEF\xBB\xBFSTN A1\r\nBS B1\r\n", {StationA1, TargetB1}, true}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A file that cannot be opened gets BeginFile and message 101 and nothing
// else; the files around it are imported in full.
class UnopenableFile : public ImportDriver, public ::testing::WithParamInterface<bool> {};

TEST_P(UnopenableFile, IsReportedAndSkipped)
{
    const bool directory = GetParam();
    const std::wstring first = folder.Write("first.txt", "STN A1\n");
    const std::wstring middle = directory ? folder.MakeFolder("folder.txt") : folder.PathOf("missing.txt");
    const std::wstring last = folder.Write("last.txt", "BS B1\n");
    Import({first, middle, last});

    EXPECT_EQ(WholeImport({{first, ReadableFile(first, {StationA1}, true)},
                           {middle, {"BeginFile(" + Quoted(middle.c_str()) + ")", CannotOpen}},
                           {last, ReadableFile(last, {TargetB1}, true)}}),
              host.log.All());
}

INSTANTIATE_TEST_SUITE_P(Driver, UnopenableFile, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Directory" : "MissingFile");
                         });

#if defined(_WIN32)
// Field books are written in the ANSI code page of the machine that made
// them; the thread's code page decides, here Russian (1251).
TEST_F(ImportDriver, AnsiBytesUseTheThreadCodePage)
{
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT)));
    // "Пункт" and "Ёлка" in code page 1251.
    const std::wstring path = folder.Write("ansi.txt", "STN \xCF\xF3\xED\xEA\xF2\nBS \xA8\xEB\xEA\xE0\n");
    Import({path});
    SetThreadLocale(previous);

    EXPECT_EQ(WholeImport({{path, ReadableFile(path, {{"BeginStation(\"Пункт\")"}, {"BeginTarget(\"Ёлка\")"}}, true)}}),
              host.log.All());
}
#endif

// An exception out of the host ends the import with message 103; it never
// reaches the host, the files after it are not read, and every converter
// reference taken so far is given back (checked in TearDown).
TEST_F(ImportDriver, ConverterExceptionEndsTheImport)
{
    host.options.throwOn.insert(L"1.600");
    const std::wstring first = folder.Write("first.txt", "STN A1\n");
    const std::wstring failing = folder.Write("failing.txt", "STN B0\nBS B1,1.600,CP\nBS B2\n");
    const std::wstring never = folder.Write("never.txt", "STN C1\n");
    EXPECT_NO_THROW(Import({first, failing, never}));

    std::vector<std::string> expected = {"files.Reset()"};
    Append(expected, FileListed(first));
    Append(expected, ReadableFile(first, {StationA1}, true));
    Append(expected, FileDone());
    Append(expected, FileListed(failing));
    expected.push_back("BeginFile(" + Quoted(failing.c_str()) + ")");
    // The dry pass reaches the conversion of 1.600 on line 1.
    Append(expected, ConverterRequests());
    Append(expected, {"SetProgress(0)", "SetCurrentLine(0)", "SetProgress(33.333332)", "SetCurrentLine(1)"});
    Append(expected, {"SetCurrentLine(-1)", Aborted});
    EXPECT_EQ(expected, host.log.All());
}

// A target that throws from chosen operations, after logging them.
class ThrowingTarget : public HostKit::TargetSink {
public:
    explicit ThrowingTarget(FakeHost& host) : log(host.log), target(*this, host.Provider(), host.options) {}

    void Called(const HostKit::TargetCall& call) override
    {
        log.Called(call);
        if (call.slot == HostKit::Slot::BeginFile && throwOnBeginFile)
            throw std::runtime_error("BeginFile failure");
        if (call.slot == HostKit::Slot::SetCurrentLine && call.integer == -1 && throwWhileTold)
            throw std::runtime_error("SetCurrentLine failure");
        if (call.slot == HostKit::Slot::ReportError && throwWhileTold)
            throw std::runtime_error("ReportError failure");
    }

    bool throwOnBeginFile = false;
    bool throwWhileTold = false;

private:
    CallLog& log;

public:
    HostKit::ImportTarget target;
};

TEST_F(ImportDriver, TargetExceptionEndsTheImport)
{
    ThrowingTarget target(host);
    target.throwOnBeginFile = true;
    const std::wstring first = folder.Write("first.txt", "STN A1\n");
    const std::wstring second = folder.Write("second.txt", "STN B1\n");
    EXPECT_NO_THROW(Import({first, second}, &target.target));

    std::vector<std::string> expected = {"files.Reset()"};
    Append(expected, FileListed(first));
    Append(expected, {"BeginFile(" + Quoted(first.c_str()) + ")", "SetCurrentLine(-1)", Aborted});
    EXPECT_EQ(expected, host.log.All());
}

// The calls that tell the host of the failure may throw as well: both are
// still made, and nothing leaves Import.
TEST_F(ImportDriver, FileListExceptionWhileTheHostThrowsAgain)
{
    ThrowingTarget target(host);
    target.throwWhileTold = true;
    const std::wstring path = folder.Write("first.txt", "STN A1\n");
    HostKit::FileList files(host.log, {path});
    files.throwAt = 0;
    EXPECT_NO_THROW(plugin->Import(&files, &target.target));

    EXPECT_EQ(std::vector<std::string>({"files.Reset()", "files.IsValid() -> true",
                                        "files.GetCurrent() -> " + Quoted(path.c_str()), "SetCurrentLine(-1)",
                                        Aborted}),
              host.log.All());
}

} // namespace
