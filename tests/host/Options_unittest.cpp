// The command line of gts7-import as a shell hands it over.
#include "host/program/Options.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Collects the parser's return code, the options it filled and its error text; the output text is
// dropped.
struct Parsed {
    int code;
    Host::Options options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& arguments)
{
    Parsed parsed;
    std::string output;
    // In these tests -1 means parsing succeeded and the run goes on; refusals return an exit code
    // such as Host::ExitUsage.
    parsed.code = Host::ParseOptions(arguments, &parsed.options, &output, &parsed.error);
    return parsed;
}

TEST(Options, PathsThatBeginWithASlashAreFilesNotOptions)
{
    // A leading slash is not an option prefix here, so /tmp/... paths stay plain file or value
    // arguments.
    const Parsed parsed = Parse({"/tmp/x/closed-traverse.txt", "--settings", "/tmp/s.ini", "--plan", "/tmp/p.svg"});
    ASSERT_EQ(-1, parsed.code) << parsed.error;
    EXPECT_EQ(std::vector<std::string>{"/tmp/x/closed-traverse.txt"}, parsed.options.files);
    EXPECT_EQ("/tmp/s.ini", parsed.options.settings);
    EXPECT_EQ("/tmp/p.svg", parsed.options.plan);
}

TEST(Options, AnEmptyDeviceIsAChoiceToo)
{
    // The page then refuses it, as any text it does not offer.
    const Parsed empty = Parse({"--device", "", "a.txt"});
    // An empty device is kept as a present but empty value, unlike an absent --device, which
    // leaves it unset.
    ASSERT_EQ(-1, empty.code);
    ASSERT_TRUE(empty.options.device.has_value());
    EXPECT_EQ("", *empty.options.device);
    EXPECT_FALSE(Parse({"a.txt"}).options.device.has_value());
}

TEST(Options, CodePagesAreTheAnsiOnesOfWindowsLocales)
{
    const Parsed cyrillic = Parse({"--code-page", "1251", "a.txt"});
    ASSERT_EQ(-1, cyrillic.code);
    EXPECT_EQ(1251, cyrillic.options.codePage);
    EXPECT_EQ(0, Parse({"a.txt"}).options.codePage);
    // 866 and 65001 are refused because only the listed ANSI pages count. 1249 lies between listed
    // numbers but is not one of them, and x is no number at all.
    for (const char* refused : {"866", "65001", "1249", "x"})
        EXPECT_EQ(Host::ExitUsage, Parse({"--code-page", refused, "a.txt"}).code) << refused;
}

// CLI11's own texts were "--code-page: abc" and a range up to 1.8e308
// written out in full.
TEST(Options, NumbersRefusedSayWhatIsWanted)
{
    // The order and separators of this list are part of every expected code page message.
    const std::string pages = "874, 932, 936, 949, 950, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258";
    const struct {
        std::vector<std::string> arguments;
        std::string error;
    } rows[] = {
        {{"--code-page", "abc", "a.txt"}, "--code-page: 'abc' is no code page number; it takes one of " + pages},
        {{"--code-page", "", "a.txt"}, "--code-page: '' is no code page number; it takes one of " + pages},
        {{"--code-page", "1251x", "a.txt"}, "--code-page: '1251x' is no code page number; it takes one of " + pages},
        {{"--code-page", "866", "a.txt"}, "--code-page: 866 is no Windows locale's ANSI code page; it takes one of " + pages},
        {{"a.txt", "--plan", "p.svg", "--gross-ratio", "abc"}, "--gross-ratio: 'abc' is no number"},
        {{"a.txt", "--plan", "p.svg", "--gross-ratio", "0"}, "--gross-ratio: 0 is not above 0"},
        {{"a.txt", "--plan", "p.svg", "--gross-angle", "-1"}, "--gross-angle: -1 is not above 0"},
        {{"a.txt", "--plan", "p.svg", "--gross-angle", "inf"}, "--gross-angle: 'inf' is no number"},
        {{"a.txt", "--plan", "p.svg", "--spread-angle", "0"}, "--spread-angle: 0 is not above 0"},
        {{"a.txt", "--plan", "p.svg", "--spread-distance", "5cm"}, "--spread-distance: '5cm' is no number"},
    };
    for (const auto& row : rows) {
        const Parsed parsed = Parse(row.arguments);
        EXPECT_EQ(Host::ExitUsage, parsed.code) << row.error;
        // Every refusal ends with the same help hint line and a newline.
        EXPECT_EQ(row.error + "\nRun with --help for more information.\n", parsed.error);
    }
}

TEST(Options, StrictIsAFlag)
{
    EXPECT_TRUE(Parse({"--strict", "a.txt"}).options.strict);
    EXPECT_FALSE(Parse({"a.txt"}).options.strict);
}

TEST(Options, GrossLimitsArePositiveNumbersForThePlan)
{
    // With --plan and no limits given, the defaults are ratio 1000, gross angle 300, spread angle
    // 60 and spread distance 0.05.
    const Parsed defaults = Parse({"a.txt", "--plan", "p.svg"});
    ASSERT_EQ(-1, defaults.code);
    EXPECT_EQ(1000, defaults.options.grossRatio);
    EXPECT_EQ(300, defaults.options.grossAngle);
    EXPECT_EQ(60, defaults.options.spreadAngle);
    EXPECT_EQ(0.05, defaults.options.spreadDistance);
    const Parsed set = Parse({"a.txt", "--plan", "p.svg", "--gross-ratio", "5000", "--gross-angle", "12.5",
                              "--spread-angle", "20", "--spread-distance", "0.01"});
    ASSERT_EQ(-1, set.code) << set.error;
    EXPECT_EQ(5000, set.options.grossRatio);
    EXPECT_EQ(12.5, set.options.grossAngle);
    EXPECT_EQ(20, set.options.spreadAngle);
    EXPECT_EQ(0.01, set.options.spreadDistance);
    // These are refused for three reasons: a limit given without --plan, a value not above 0, or
    // text that is no number.
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"a.txt", "--gross-ratio", "5000"},
          std::vector<std::string>{"a.txt", "--spread-angle", "20"},
          std::vector<std::string>{"a.txt", "--spread-distance", "0.01"},
          std::vector<std::string>{"a.txt", "--plan", "p.svg", "--gross-ratio", "0"},
          std::vector<std::string>{"a.txt", "--plan", "p.svg", "--gross-angle", "-1"},
          std::vector<std::string>{"a.txt", "--plan", "p.svg", "--gross-angle", "x"}})
        EXPECT_EQ(Host::ExitUsage, Parse(refused).code) << refused.back();
}

// A wrapper names a settings file of its own first; one its caller names
// after it counts instead.
TEST(Options, TheLastSettingsFileCounts)
{
    // Repeated settings options overwrite each other, in the long, short and --settings= forms
    // alike. Without a file, the last one still counts.
    EXPECT_EQ("s.ini", Parse({"--settings", "/tmp/run/settings.ini", "a.txt", "--settings", "s.ini"}).options.settings);
    EXPECT_EQ("s.ini", Parse({"-s", "/tmp/run/settings.ini", "--settings=s.ini"}).options.settings);
    EXPECT_EQ("/tmp/run/settings.ini", Parse({"--settings", "/tmp/run/settings.ini", "a.txt"}).options.settings);
}

TEST(Options, TheDefaultFileStandsInOnlyForNoFiles)
{
    // With no file named, the default file becomes the only file, and other options such as
    // --device are kept.
    const Parsed none = Parse({"--default-file", "closed-traverse.txt", "--device", "berger"});
    ASSERT_EQ(-1, none.code) << none.error;
    EXPECT_EQ(std::vector<std::string>{"closed-traverse.txt"}, none.options.files);
    EXPECT_EQ("berger", none.options.device.value_or(""));

    EXPECT_EQ(std::vector<std::string>{"a.txt"}, Parse({"--default-file", "closed-traverse.txt", "a.txt"}).options.files);
    // With no file and no default file, the file list stays empty.
    EXPECT_TRUE(Parse({"--device", "berger"}).options.files.empty());
}

TEST(Options, APlanNeedsAFileOrTheDefaultOne)
{
    // A plan with no files is refused, and the error starts with the reason.
    const Parsed alone = Parse({"--plan", "p.svg"});
    EXPECT_EQ(Host::ExitUsage, alone.code);
    EXPECT_EQ(0u, alone.error.find("--plan requires files\n")) << alone.error;

    const Parsed defaulted = Parse({"--default-file", "closed-traverse.txt", "--plan", "p.svg"});
    ASSERT_EQ(-1, defaulted.code) << defaulted.error;
    EXPECT_EQ(std::vector<std::string>{"closed-traverse.txt"}, defaulted.options.files);
}

TEST(Options, PointFilesRepeatAndLeaveTheBooksThatFollowThemAlone)
{
    // Each --points takes only its one value, so books named after it remain books, in their
    // order.
    const Parsed parsed = Parse({"a.txt", "--points", "p.csv", "b.txt", "--points", "out/P.DXF", "c.txt"});
    ASSERT_EQ(-1, parsed.code) << parsed.error;
    EXPECT_EQ((std::vector<std::string>{"a.txt", "b.txt", "c.txt"}), parsed.options.files);
    EXPECT_EQ((std::vector<std::string>{"p.csv", "out/P.DXF"}), parsed.options.points);
    EXPECT_TRUE(Parse({"a.txt"}).options.points.empty());
}

TEST(Options, APointFileNamesItsFormatByItsExtension)
{
    // The refused names fail for different reasons: a wrong extension, none at all, a name that is
    // only an extension, an extension that is not last, or .dxf on a folder. The accepted
    // out/P.DXF shows that case does not matter.
    for (const char* refused : {"p.txt", "p", ".csv", "p.csv.bak", "out.dxf/p"}) {
        const Parsed parsed = Parse({"a.txt", "--points", "p.csv", "--points", refused});
        EXPECT_EQ(Host::ExitUsage, parsed.code) << refused;
        EXPECT_EQ(std::string("--points: '") + refused
                      + "' names no point file format; the extension chooses one: .csv or .dxf\n"
                        "Run with --help for more information.\n",
                  parsed.error);
    }
}

TEST(Options, PointFilesNeedAFileOrTheDefaultOne)
{
    const Parsed alone = Parse({"--points", "p.csv"});
    EXPECT_EQ(Host::ExitUsage, alone.code);
    EXPECT_EQ(0u, alone.error.find("--points requires files\n")) << alone.error;
    EXPECT_EQ(-1, Parse({"--default-file", "closed-traverse.txt", "--points", "p.csv"}).code);
}

// The plan's reduction serves the plan and the points alike: what shapes
// it needs one of the two.
TEST(Options, WhatShapesTheReductionNeedsAPlanOrPoints)
{
    // Each option shapes the reduction, so each is refused alone and accepted once either --plan
    // or --points is present.
    const std::vector<std::vector<std::string>> shaping = {
        {"--north", "Y"},         {"--plan-codes"},          {"--gross-ratio", "5000"},
        {"--gross-angle", "20"}, {"--spread-angle", "30"}, {"--spread-distance", "0.02"}};
    for (const std::vector<std::string>& option : shaping) {
        std::vector<std::string> arguments = {"a.txt"};
        arguments.insert(arguments.end(), option.begin(), option.end());
        const Parsed alone = Parse(arguments);
        EXPECT_EQ(Host::ExitUsage, alone.code) << option[0];
        EXPECT_EQ(0u, alone.error.find(option[0] + " requires --plan or --points\n")) << alone.error;
        for (const std::vector<std::string>& output :
             {std::vector<std::string>{"--plan", "p.svg"}, std::vector<std::string>{"--points", "p.dxf"}}) {
            std::vector<std::string> with = arguments;
            with.insert(with.end(), output.begin(), output.end());
            const Parsed parsed = Parse(with);
            EXPECT_EQ(-1, parsed.code) << option[0] << " " << output[0] << ": " << parsed.error;
        }
    }
    // The north letter is stored in upper case, so y reads as Y.
    const Parsed north = Parse({"a.txt", "--points", "p.csv", "--north", "y", "--plan-codes"});
    EXPECT_EQ("Y", north.options.north);
    EXPECT_TRUE(north.options.planCodes);
}

// Where a named field book is read from: the current folder holds
// berger.txt, the samples folder resection.txt, berger.txt, sub\x.txt and
// "съёмка 1.txt".
TEST(Options, BareNamesThatAreNoFileHereAreSamples)
{
    const std::set<std::wstring> files = {L"berger.txt", L"Z:\\r\\samples\\resection.txt",
                                          L"Z:\\r\\samples\\berger.txt", L"Z:\\r\\samples\\sub\\x.txt",
                                          L"Z:\\r\\samples\\\x0441\x044A\x0451\x043C\x043A\x0430 1.txt"};
    const auto exists = [&files](const std::wstring& path) { return files.count(path) > 0; };
    // A bare name that exists in the current folder is read there. Otherwise it is looked for in
    // the samples folder, with or without a trailing separator. A name with a separator or a drive
    // prefix, a name missing everywhere, or an empty samples folder leaves the name as given.
    const struct {
        const wchar_t* file;
        const wchar_t* samples;
        const wchar_t* read;
    } rows[] = {
        {L"resection.txt", L"Z:\\r\\samples", L"Z:\\r\\samples\\resection.txt"},
        {L"resection.txt", L"Z:\\r\\samples\\", L"Z:\\r\\samples\\resection.txt"},
        {L"berger.txt", L"Z:\\r\\samples", L"berger.txt"},      // a file here wins over the sample
        {L"absent.txt", L"Z:\\r\\samples", L"absent.txt"},      // missing everywhere: named as given
        {L"resection.txt", L"", L"resection.txt"},                // no samples folder
        {L"sub\\x.txt", L"Z:\\r\\samples", L"sub\\x.txt"},      // a path, not a bare name
        {L"sub/x.txt", L"Z:\\r\\samples", L"sub/x.txt"},
        {L"C:resection.txt", L"Z:\\r\\samples", L"C:resection.txt"},
        {L"\x0441\x044A\x0451\x043C\x043A\x0430 1.txt", L"Z:\\r\\samples", // "съёмка 1.txt"
         L"Z:\\r\\samples\\\x0441\x044A\x0451\x043C\x043A\x0430 1.txt"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(std::wstring(row.read), Host::BookPath(row.file, row.samples, exists))
            << row.file << " in " << row.samples;
}

} // namespace
