// Field books written by other tools (the folder GTS7_REALWORLD_DIR names,
// read in place): every record this reader knows must reach the host
// whole, and nothing else.
#include "tests/gts7/ParserPass.h"

#include "tests/support/Fixtures.h"

#include "gts7/RecordSplitter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// The files are ASCII with LF line ends; a CR would be trimmed as blank.
Lines ReadLines(const std::filesystem::path& path)
{
    // Binary mode keeps every byte as it is, so no line-end translation happens, and any CR stays
    // in the line for the splitter to treat as a blank.
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Starts with one empty line, and each LF opens the next one. A book ending in LF therefore
    // gets a trailing empty line, and an empty file gives one empty line. Each byte goes through
    // unsigned char, so bytes above 127 widen to code points 128 to 255 rather than to negative
    // values.
    Lines lines(1);
    for (const char byte : bytes) {
        if (byte == '\n')
            lines.emplace_back();
        else
            lines.back() += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    }
    return lines;
}

// Keys each call by the text before its first '(': "SetHorizontalAngle(74.3901)" counts under
// "SetHorizontalAngle". A call with no '(' makes find return npos, so substr keeps the whole call
// as its key.
std::map<std::string, int> Count(const Calls& calls)
{
    std::map<std::string, int> count;
    for (const std::string& call : calls)
        ++count[call.substr(0, call.find('('))];
    return count;
}

// Adds the counts of the named keys; a name that never occurred adds 0, so keywords or calls
// absent from a book need no special case.
int Sum(const std::map<std::string, int>& count, std::initializer_list<const char*> names)
{
    int sum = 0;
    for (const char* name : names) {
        const auto found = count.find(name);
        sum += found == count.end() ? 0 : found->second;
    }
    return sum;
}

// Counts the book's records per keyword with the same splitter the parser uses. It then runs a dry
// pass and a real pass on one host and checks that each record kind produced its matching host
// calls.
void CheckBook(const std::filesystem::path& path)
{
    const Lines lines = ReadLines(path);
    std::map<std::string, int> records;
    // Stations and targets with a code field, and stations marked "BP".
    int codes = 0;
    int basePoints = 0;
    const CRecordSplitter splitter;
    for (const std::wstring& line : lines) {
        std::wstring_view keyword;
        std::vector<std::wstring> fields;
        // Blank lines are not records and add to no count.
        if (!splitter.Split(line, keyword, fields))
            continue;
        ++records[Utf8(std::wstring(keyword))];
        // A third field counts as a code even when it is empty, matching "STN P1,1.550," giving
        // SetPointCode("").
        const bool point = keyword == L"STN" || keyword == L"BS" || keyword == L"FS" || keyword == L"SS";
        if (point && fields.size() >= 3)
            ++codes;
        // Only an exact upper-case "BP" in the third field of a station counts, because "bp" and
        // "BPX" become plain codes without MarkStationBP.
        if (keyword == L"STN" && fields.size() >= 3 && fields[2] == L"BP")
            ++basePoints;
    }

    FakeHost host;
    // Expecting no target calls from the dry pass assumes the books hold no resection observation
    // followed by a station, since such records are declared in the dry pass.
    const PassOutcome dry = RunPass(host, lines, true);
    EXPECT_EQ(Calls(), dry.log.TargetCalls()) << "no resection points, nothing for the host";
    const PassOutcome real = RunPass(host, lines, false);
    EXPECT_TRUE(real.recognised);
    // Runs after both passes on the same host, so references from the dry pass are checked too.
    EXPECT_EQ("", host.Unbalanced());

    // Every field handed to a converter was accepted and delivered: one
    // value call per conversion (temperature and pressure need none).
    const std::map<std::string, int> calls = Count(real.log.TargetCalls());
    // A field the converter rejects would be converted but never delivered, making this count
    // exceed the delivered one.
    const int converted = static_cast<int>(Conversions(real.log).size());
    const int delivered = Sum(calls, {"SetInstrumentHeight", "SetCoordinateX", "SetCoordinateY",
                                      "SetCoordinateZ", "SetBacksightAngle", "SetTargetHeight",
                                      "SetHorizontalAngle", "SetVerticalAngle", "SetSlopeDistance",
                                      "SetHorizontalDistance", "SetHeightDifference"});
    EXPECT_EQ(converted, delivered);

    // And every record was read with all its fields.
    const int targets = Sum(records, {"BS", "FS", "SS", "RES_OBS"});
    const int coordinates = Sum(records, {"XYZ", "XYH", "YXZ", "YXH"});
    const int atmosphere = Sum(records, {"TEMP", "ATMOS"});
    EXPECT_EQ(Sum(records, {"STN"}), Sum(calls, {"BeginStation"}));
    EXPECT_EQ(Sum(records, {"STN"}), Sum(calls, {"SetInstrumentHeight"}));
    EXPECT_EQ(basePoints, Sum(calls, {"MarkStationBP"}));
    EXPECT_EQ(codes, Sum(calls, {"SetPointCode"}));
    EXPECT_EQ(coordinates, Sum(calls, {"SetCoordinateY"}));
    EXPECT_EQ(coordinates, Sum(calls, {"SetCoordinateX"}));
    EXPECT_EQ(coordinates, Sum(calls, {"SetCoordinateZ"}));
    EXPECT_EQ(Sum(records, {"BKB"}), Sum(calls, {"SetBacksightPoint"}));
    EXPECT_EQ(Sum(records, {"BKB"}), Sum(calls, {"SetBacksightAngle"}));
    EXPECT_EQ(targets, Sum(calls, {"BeginTarget"}));
    EXPECT_EQ(targets, Sum(calls, {"SetTargetHeight"}));
    // These equalities hold only when every HV, SD and HD line carries all its fields. HV, SD and
    // HD each give a horizontal angle, HV and SD a vertical angle, and HD both a horizontal
    // distance and a height difference.
    EXPECT_EQ(Sum(records, {"HV", "SD", "HD"}), Sum(calls, {"SetHorizontalAngle"}));
    EXPECT_EQ(Sum(records, {"HV", "SD"}), Sum(calls, {"SetVerticalAngle"}));
    EXPECT_EQ(Sum(records, {"SD"}), Sum(calls, {"SetSlopeDistance"}));
    EXPECT_EQ(Sum(records, {"HD"}), Sum(calls, {"SetHorizontalDistance"}));
    EXPECT_EQ(Sum(records, {"HD"}), Sum(calls, {"SetHeightDifference"}));
    EXPECT_EQ(Sum(records, {"DATE"}), Sum(calls, {"SetDate"}));
    // TEMP and ATMOS each give one temperature and one pressure.
    EXPECT_EQ(atmosphere, Sum(calls, {"SetTemperature"}));
    EXPECT_EQ(atmosphere, Sum(calls, {"SetPressure"}));
}

TEST(RealWorld, EveryKnownRecordIsDelivered)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << RealWorldAbsent();
    int books = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(folder))) {
        // Markdown notes in the folder are not field books.
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        // Adds the book's file name to every failure message raised inside CheckBook.
        SCOPED_TRACE(entry.path().filename().string());
        CheckBook(entry.path());
        ++books;
    }
    // Guards against a folder that is set but holds only notes or subfolders, which would
    // otherwise pass vacuously.
    EXPECT_LT(0, books) << "the folder holds no field book";
}

// What the books look like at the host, one line each from the three
// sources: column-padded keywords, dates with times, tenths of seconds,
// gon after UNITS M,G.
TEST(RealWorld, SampleRecordsAsTheHostSeesThem)
{
    FakeHost host;
    host.options.logCounting = false;
    EXPECT_EQ(Calls({"SetDate(\"20070315\")", "SetTemperature(20)", "SetPressure(1013.3)",
                     "angle1.Convert(\"74.39.01.0\")", "SetHorizontalAngle(74.3901)",
                     "angle1.Convert(\"87.47.00.0\")", "SetVerticalAngle(87.47)",
                     "linear0.Convert(\"2.1650\")", "SetSlopeDistance(2.165)",
                     "angle1.Convert(\"-90.30.30.0\")", "SetHorizontalAngle(-90.303)",
                     "provider.GetAngleConverter(4)", "angle4.Convert(\"99.8765\")",
                     "SetHorizontalAngle(99.8765)"}),
              RunPass(host, {L"TopSURV v6.04(OnBoard)", L"DATE    15/03/07,09:44:26",
                             L"TEMP    20.0,1013.3", L"SD      74.39010,87.47000,2.1650",
                             L"SD            -90.30300", L"UNITS       M,G", L"HV 99.8765"})
                  .log.All());
}

} // namespace
