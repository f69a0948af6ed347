// The host's small rules for what it tells people: dates, system message
// inserts, the plug-in's message numbers, what a file's Summary says of
// its lines, which exit code wins, and the UTF-8 it reads.
#include "host/text/ValueText.h"
#include "host/listing/MessageText.h"
#include "host/listing/TextListing.h"
#include "host/session/MessageCatalog.h"
#include "host/program/Options.h"
#include "host/session/SettingsStore.h"
#include "host/program/SystemMessage.h"
#include "host/text/WideText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <iterator>

namespace {

TEST(IsoDate, OnlyEightDigitsThatFormACalendarDate)
{
    const struct {
        const char* text;
        const char* iso;
    } rows[] = {
        {"19981023", "1998-10-23"}, {"20240229", "2024-02-29"}, {"20000229", "2000-02-29"},
        {"38981023", "3898-10-23"}, // DATE 23.10.1998 as the module reads it: a date all the same
        {"19000229", ""},           // 1900 was no leap year
        {"20230229", ""},           {"19981323", ""}, {"19981000", ""}, {"19980431", ""},
        {"199835", ""},             // DATE 5.3.98: parts are not widened
        {"1998102", ""},            {"199810233", ""}, {"1998-10-", ""}, {"", ""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.iso, Host::IsoDate(row.text)) << row.text;
    EXPECT_EQ("199835", Host::FormatDate("199835"));
}

TEST(FormatNumber, ShortestDigitsWithAnExponentOnlyWhenPrintfWouldUseOne)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {{100000, "100000"}, {1013.2, "1013.2"}, {-5.5, "-5.5"}, {0.30000000000000004, "0.30000000000000004"},
                {0.0001, "0.0001"}, {1e-5, "1e-05"}, {1e15, "1e+15"}, {123456789012345, "123456789012345"},
                {0, "0"}};
    for (const auto& row : rows)
        EXPECT_EQ(row.text, Host::FormatNumber(row.value));
}

#if defined(_WIN32)
// Texts formatted by the system's FormatMessageW, as its own messages are.
TEST(SystemMessage, InsertsAreFilledOrDropped)
{
    const struct {
        const wchar_t* text;
        const wchar_t* filled;
    } rows[] = {
        {L"Bad EXE format for %1.\r\n", L"Bad EXE format for C:\\x.dll."},
        {L"%1 is not a valid Win32 application. ", L"C:\\x.dll is not a valid Win32 application."},
        {L"File %1!s! not found (%2).", L"File C:\\x.dll not found ()."},
        {L"100%% done%0 and more", L"100% done"},
        {L"one%ntwo", L"one\ntwo"},
        {L"no inserts", L"no inserts"},
        {L"%12 and %1", L" and C:\\x.dll"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.filled, Host::FormatMessageText(row.text, L"C:\\x.dll"));
}

TEST(SystemMessage, TheSystemsTextWithTheFileAndTheNumber)
{
    // Wine's wording, and that of Windows.
    EXPECT_THAT(Host::SystemMessage(193, L"C:\\x.dll"),
                ::testing::AnyOf("Bad EXE format for C:\\x.dll. (error 193)",
                                 "C:\\x.dll is not a valid Win32 application. (error 193)"));
    // A number the system has no text for.
    EXPECT_EQ("(error 3758096383)", Host::SystemMessage(0xDFFFFFFFul, L"C:\\x.dll"));
}
#endif

// What the Summary says of a file's lines: a file with no line that
// could deliver anything has none that delivered everything.
TEST(FileSummary, SaysWhatTheLinesDelivered)
{
    const struct {
        const char* name;
        bool read;
        std::size_t lines, delivered, resectionSet, blank, skipped;
        const char* said;
    } rows[] = {
        {"not read", false, 0, 0, 0, 0, 0, "lines not read"},
        {"empty", true, 0, 0, 0, 0, 0, "no lines"},
        {"blank lines only", true, 3, 0, 0, 3, 0, "only blank lines"},
        {"all delivered", true, 4, 3, 0, 1, 0, "every non-blank line delivered"},
        {"a resection set only", true, 2, 0, 2, 0, 0, "every non-blank line delivered"},
        {"some delivered nothing", true, 5, 2, 0, 1, 2, "2 lines delivered nothing"},
        {"none delivered", true, 1, 0, 0, 0, 1, "1 line delivered nothing"},
    };
    const Host::FileRecord file;
    for (const auto& row : rows) {
        Host::LineReport report;
        report.read = row.read;
        report.lines = row.lines;
        report.delivered = row.delivered;
        report.resectionSet = row.resectionSet;
        report.blank = row.blank;
        report.skipped = row.skipped;
        EXPECT_EQ(std::string("no stations, no targets, no observations, no messages, ") + row.said
                      + ", no rejected values",
                  Host::FileSummary(file, report))
            << row.name;
    }
}

TEST(MessageCatalog, KnownTextsGetTheirNumberAndGloss)
{
    Host::MessageCatalog catalog;
    catalog.Add(101, L"Не удается открыть файл");
    catalog.Add(102, L"Файл содержит данные в неизвестном формате");
    catalog.Add(103, L""); // missing from the string table

    const Host::Message open = catalog.Describe(-1, L"Не удается открыть файл", false);
    EXPECT_EQ(101, open.id);
    EXPECT_EQ("cannot open the file", open.gloss);
    EXPECT_EQ("[101] \xD0\x9D\xD0\xB5 \xD1\x83\xD0\xB4\xD0\xB0\xD0\xB5\xD1\x82\xD1\x81\xD1\x8F "
              "\xD0\xBE\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C \xD1\x84\xD0\xB0\xD0\xB9\xD0\xBB "
              "(cannot open the file)",
              Host::DescribeMessage(open));
    EXPECT_EQ("cannot open the file: the path is a folder",
              catalog.Describe(-1, L"Не удается открыть файл", true).gloss);
    const Host::Message unknown = catalog.Describe(-1, L"Файл содержит данные в неизвестном формате", true);
    EXPECT_EQ(102, unknown.id);
    EXPECT_EQ("the file holds data in an unknown format", unknown.gloss);

    // Neither another text nor an empty one (the missing string) gets a number.
    const Host::Message other = catalog.Describe(3, L"something else", false);
    EXPECT_EQ(0, other.id);
    EXPECT_EQ("something else", Host::DescribeMessage(other));
    EXPECT_EQ(0, catalog.Describe(-1, L"", false).id);
}

TEST(ExitCodes, TheMoreSeriousWins)
{
    using namespace Host;
    // The order the README gives: usage, a reserved device name, the
    // plug-in unusable, its contract broken, settings unsaved, a plan
    // unwritten, a value not imported, a gross misclosure, a message.
    const int order[] = {2, 9, 3, 4, 5, 6, 7, 8, 1, 0};
    EXPECT_EQ(9, ExitReservedName);
    EXPECT_EQ(8, ExitGross);
    EXPECT_EQ(7, ExitNotImported);
    for (std::size_t i = 0; i < std::size(order); ++i)
        for (std::size_t j = i; j < std::size(order); ++j) {
            EXPECT_EQ(order[i], MoreSerious(order[i], order[j])) << order[i] << " and " << order[j];
            EXPECT_EQ(order[i], MoreSerious(order[j], order[i])) << order[j] << " and " << order[i];
        }
}

// The host reads UTF-8 from its settings file: ill-formed bytes become
// U+FFFD, never another character.
TEST(HostUtf8, IllFormedBytesBecomeReplacementCharacters)
{
    EXPECT_EQ(std::wstring(3, L'\xFFFD'), Host::FromUtf8("\xF8\x80\x80"));
    EXPECT_EQ(std::wstring(3, L'\xFFFD'), Host::FromUtf8("\xE0\x80\x80"));

    Host::SettingsStore store;
    store.Parse("[S]\nName=\xE0\x80\x80x\n");
    EXPECT_EQ(std::wstring(3, L'\xFFFD') + L"x", store.Get(L"S", L"Name"));
}

} // namespace
