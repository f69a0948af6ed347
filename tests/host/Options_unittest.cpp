// The command line of gts7-import as a shell hands it over.
#include "host/Options.h"

#include <gtest/gtest.h>

namespace {

struct Parsed {
    int code;
    Host::Options options;
    std::string error;
};

Parsed Parse(const std::vector<std::string>& arguments)
{
    Parsed parsed;
    std::string output;
    parsed.code = Host::ParseOptions(arguments, &parsed.options, &output, &parsed.error);
    return parsed;
}

TEST(Options, PathsThatBeginWithASlashAreFilesNotOptions)
{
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
    for (const char* refused : {"866", "65001", "1249", "x"})
        EXPECT_EQ(Host::ExitUsage, Parse({"--code-page", refused, "a.txt"}).code) << refused;
}

TEST(Options, StrictIsAFlag)
{
    EXPECT_TRUE(Parse({"--strict", "a.txt"}).options.strict);
    EXPECT_FALSE(Parse({"a.txt"}).options.strict);
}

TEST(Options, GrossLimitsArePositiveNumbersForThePlan)
{
    const Parsed defaults = Parse({"a.txt", "--plan", "p.svg"});
    ASSERT_EQ(-1, defaults.code);
    EXPECT_EQ(1000, defaults.options.grossRatio);
    EXPECT_EQ(300, defaults.options.grossAngle);
    const Parsed set = Parse({"a.txt", "--plan", "p.svg", "--gross-ratio", "5000", "--gross-angle", "12.5"});
    ASSERT_EQ(-1, set.code) << set.error;
    EXPECT_EQ(5000, set.options.grossRatio);
    EXPECT_EQ(12.5, set.options.grossAngle);
    for (const std::vector<std::string>& refused :
         {std::vector<std::string>{"a.txt", "--gross-ratio", "5000"},
          std::vector<std::string>{"a.txt", "--plan", "p.svg", "--gross-ratio", "0"},
          std::vector<std::string>{"a.txt", "--plan", "p.svg", "--gross-angle", "-1"},
          std::vector<std::string>{"a.txt", "--plan", "p.svg", "--gross-angle", "x"}})
        EXPECT_EQ(Host::ExitUsage, Parse(refused).code) << refused.back();
}

} // namespace
