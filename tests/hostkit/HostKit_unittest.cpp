// The host kit on its own: every slot of its target reaches the sink as
// one call in the one text form, a sink hears only the slots it names
// while the answers stay, converters take the options in force when they
// are handed out, and the trace indents what the log holds.
#include "tests/support/CallLog.h"

#include "host/session/CallTrace.h"

#include "hostkit/CallText.h"
#include "hostkit/Converters.h"
#include "hostkit/ImportTarget.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using Strings = std::vector<std::string>;

// Reads "1" as 1 and turns everything else down.
class OneNotation : public HostKit::Notation {
public:
    bool Knows(HostKit::Quantity, int) const override { return true; }
    bool Read(HostKit::ConverterKind, const wchar_t* text, double* value) const override
    {
        if (std::wstring(text) != L"1")
            return false;
        *value = 1;
        return true;
    }
};

struct Kit {
    CallLog log;
    HostKit::Options options;
    OneNotation notation;
    HostKit::Registry registry{log, options};
    HostKit::ConverterProvider* provider = registry.Make<HostKit::ConverterProvider>(notation);
};

TEST(HostKitTarget, EverySlotIsOneCallInItsTextForm)
{
    Kit kit;
    HostKit::ImportTarget target(kit.log, kit.provider, kit.options);
    Plugin::IImportTarget& t = target;
    const std::vector<std::function<void()>> slots = {
        [&] { t.GetConverterProvider()->Release(); }, [&] { t.BeginFile(L"C:\\a \"b\".txt"); },
        [&] { t.SetCurrentLine(-1); },                [&] { t.IsCancelled(); },
        [&] { t.ReportWarning(L"w"); },               [&] { t.ReportError(nullptr); },
        [&] { t.SetProgress(100.0f / 3.0f); },        [&] { t.GetOption(L"o", 3); },
        [&] { t.DeclareResectionPoint(L"R1"); },      [&] { t.SetCoordinateX(0.1); },
        [&] { t.SetCoordinateY(-2); },                [&] { t.SetCoordinateZ(1e-5); },
        [&] { t.MarkStationBP(); },                   [&] { t.Reserved13(); },
        [&] { t.Reserved14(); },                      [&] { t.Reserved15(); },
        [&] { t.SetPointCode(L"A\tB"); },             [&] { t.BeginStation(L"S1"); },
        [&] { t.SetBacksightPoint(L"B"); },           [&] { t.SetBacksightAngle(45); },
        [&] { t.SetDate(L"19981023"); },              [&] { t.SetInstrumentHeight(1.5); },
        [&] { t.Reserved22(); },                      [&] { t.Reserved23(); },
        [&] { t.BeginTarget(L"Т1"); },                [&] { t.SetPressure(1013.2); },
        [&] { t.SetTemperature(20); },                [&] { t.Reserved27(); },
        [&] { t.SetVerticalAngle(90.25); },           [&] { t.SetHorizontalAngle(12.5); },
        [&] { t.SetTargetHeight(1.6); },              [&] { t.SetSlopeDistance(100); },
        [&] { t.Reserved32(); },                      [&] { t.Reserved33(); },
        [&] { t.Reserved34(); },                      [&] { t.SetHorizontalDistance(99.5); },
        [&] { t.SetHeightDifference(-1.25); },        [&] { t.Reserved37(); },
    };
    ASSERT_EQ(std::size_t(HostKit::SlotCount), slots.size());
    kit.options.logCounting = false;
    for (const auto& call : slots)
        call();
    EXPECT_EQ(Strings({"GetConverterProvider()", "BeginFile(\"C:\\\\a \\\"b\\\".txt\")", "SetCurrentLine(-1)",
                       "IsCancelled()", "ReportWarning(\"w\")", "ReportError(null)", "SetProgress(33.333332)",
                       "GetOption(\"o\", 3)", "DeclareResectionPoint(\"R1\")", "SetCoordinateX(0.1)",
                       "SetCoordinateY(-2)", "SetCoordinateZ(1e-05)", "MarkStationBP()", "Reserved13()",
                       "Reserved14()", "Reserved15()", "SetPointCode(\"A\\tB\")", "BeginStation(\"S1\")",
                       "SetBacksightPoint(\"B\")", "SetBacksightAngle(45)", "SetDate(\"19981023\")",
                       "SetInstrumentHeight(1.5)", "Reserved22()", "Reserved23()", "BeginTarget(\"Т1\")",
                       "SetPressure(1013.2)", "SetTemperature(20)", "Reserved27()", "SetVerticalAngle(90.25)",
                       "SetHorizontalAngle(12.5)", "SetTargetHeight(1.6)", "SetSlopeDistance(100)",
                       "Reserved32()", "Reserved33()", "Reserved34()", "SetHorizontalDistance(99.5)",
                       "SetHeightDifference(-1.25)", "Reserved37()"}),
              kit.log.All());
    // The answers, as the trace shows them.
    EXPECT_EQ(Strings({"GetConverterProvider() -> provider", "IsCancelled() -> false",
                       "ReportWarning(\"w\") -> true", "GetOption(\"o\", 3) -> 3"}),
              Strings({Host::TraceLines(kit.log)[0], Host::TraceLines(kit.log)[3], Host::TraceLines(kit.log)[4],
                       Host::TraceLines(kit.log)[7]}));
}

// A sink that names its slots hears those alone; the target answers the
// others all the same, and hands the provider out with its reference.
TEST(HostKitTarget, ASinkHearsOnlyTheSlotsItNames)
{
    Kit kit;
    kit.options.cancelledAnswer = true;
    kit.options.optionAnswer = 7;
    CallLog heard;
    HostKit::ImportTarget target(heard, kit.provider, kit.options,
                                 HostKit::SlotsOf({HostKit::Slot::SetCurrentLine, HostKit::Slot::BeginStation}));
    Plugin::IConverterProvider* provider = target.GetConverterProvider();
    EXPECT_EQ(static_cast<Plugin::IConverterProvider*>(kit.provider), provider);
    EXPECT_TRUE(target.IsCancelled());
    EXPECT_EQ(7, target.GetOption(L"o", 3));
    target.SetProgress(50);
    target.SetCurrentLine(4);
    target.BeginTarget(L"T1");
    target.BeginStation(L"S1");
    target.SetSlopeDistance(100);
    EXPECT_EQ(Strings({"SetCurrentLine(4)", "BeginStation(\"S1\")"}), heard.All());
    EXPECT_EQ(1, kit.provider->Count());
    provider->Release();
    EXPECT_EQ("", kit.registry.Unbalanced());
}

// A converter logs, and acts the faults, as the options stood when it was
// handed out; a use after its last reference is counted.
TEST(HostKitConverters, TakeTheOptionsOfTheirHandingOut)
{
    Kit kit;
    kit.options.logCounting = false;
    kit.options.logConversions = false;
    kit.provider->AddRef();
    Plugin::ILinearConverter* quiet = kit.provider->GetLinearConverter(0);
    kit.options.logConversions = true;
    kit.options.rejectAlso.insert(L"1");
    Plugin::ILinearConverter* logged = kit.provider->GetLinearConverter(0);
    double value = 0;
    EXPECT_TRUE(quiet->Convert(L"1", &value));
    EXPECT_EQ(1, value);
    EXPECT_FALSE(logged->Convert(L"1", &value));
    EXPECT_FALSE(logged->Convert(L"2", &value));
    EXPECT_EQ(Strings({"provider.GetLinearConverter(0)", "provider.GetLinearConverter(0)", "linear0.Convert(\"1\")",
                       "linear0.Convert(\"2\")"}),
              kit.log.All());
    quiet->Release();
    logged->Release();
    kit.provider->Release();
    EXPECT_EQ("", kit.registry.Unbalanced());
    quiet->Convert(L"1", &value);
    EXPECT_EQ("linear0 used 1 times without a reference", kit.registry.Unbalanced());
}

// The trace: each call under the one it came during; a result after
// nested calls on a line of its own; the host's own references left out.
TEST(HostKitTrace, IndentsNestedCallsAndPlacesTheirResults)
{
    CallLog log;
    {
        CallLog::Scope outer(log, "plugin.Import(files, target)");
        log.AddOwn("provider.AddRef()");
        log.Add("GetConverterProvider()", "provider");
        {
            CallLog::Scope inner(log, "list.AddComboField(0, items)");
            log.Add("items.IsValid() -> false");
            inner.Result("true");
        }
        CallLog::Scope quiet(log, "item0.Release()");
        quiet.Result("true");
    }
    log.Add("plugin.Release()", "true");
    EXPECT_EQ(Strings({"plugin.Import(files, target)", "  GetConverterProvider() -> provider",
                       "  list.AddComboField(0, items)", "    items.IsValid() -> false", "  -> true",
                       "  item0.Release() -> true", "plugin.Release() -> true"}),
              Host::TraceLines(log));
    EXPECT_EQ(7u, log.All().size()) << "the log keeps the host's own reference";
}

} // namespace

// A text in a call is shown quoted; a control character in it is shown by
// its code, so that a trace of a book holding ESC or a C1 byte cannot move
// the cursor or colour the terminal.
TEST(HostKitTrace, QuotesTextsWithControlCharactersAsCodes)
{
    const struct {
        const wchar_t* text;
        const char* shown;
    } cases[] = {
        {L"P1", "\"P1\""},
        {L"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {L"a\tb\r\n", "\"a\\tb\\r\\n\""},
        {L"\x1B[2J", "\"\\x1B[2J\""},
        {L"del\x7F", "\"del\\x7F\""},
        {L"c1\x85\x9F", "\"c1\\x85\\x9F\""},
        {L"\x00A0\x0410\x042F", "\"\xC2\xA0\xD0\x90\xD0\xAF\""},
        // Beyond U+FFFF: one character, however wide text holds it.
        {L"\U0001F600", "\"\xF0\x9F\x98\x80\""},
        // A surrogate on its own, or parted from its partner by an
        // escaped character, is no character.
        {L"a\xD800", "\"a\xEF\xBF\xBD\""},
        {L"\xD83D\"\xDE00", "\"\xEF\xBF\xBD\\\"\xEF\xBF\xBD\""},
        {nullptr, "null"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostKit::Quote(c.text), c.shown) << (c.text ? Text::ToUtf8(c.text) : "null");
    // Plain texts longer than a short one, and a character to escape or
    // encode after many plain ones.
    const std::wstring plain(150, L'a');
    const std::string shown(150, 'a');
    EXPECT_EQ("\"" + shown + "\"", HostKit::Quote(plain));
    for (std::size_t at : {61u, 62u, 63u, 64u, 100u}) {
        EXPECT_EQ("\"" + shown.substr(0, at) + "\\t" + shown.substr(at) + "\"",
                  HostKit::Quote(plain.substr(0, at) + L"\t" + plain.substr(at)))
            << at;
        EXPECT_EQ("\"" + shown.substr(0, at) + "\xD0\x90\"", HostKit::Quote(plain.substr(0, at) + L"\x0410")) << at;
    }
}

// A number written twice running reads the same as the first time; one
// that differs only in its sign, or not at all in value, is its own.
TEST(HostKitTrace, ANumberWrittenTwiceRunningReadsTheSame)
{
    HostKit::NumberWriter numbers;
    std::string text;
    for (const double value : {1.5544799999999999, 1.5544799999999999, 2.0, -0.0, 0.0, 0.0, -0.0, 1e300, 1e300}) {
        text += ' ';
        numbers.Append(text, value);
    }
    EXPECT_EQ(" 1.5544799999999999 1.5544799999999999 2 -0 0 0 -0 1e+300 1e+300", text);
}

// A single-precision value, SetProgress's, is written as printf's %.8g
// writes it; a NaN as the Windows printf writes it, without a sign.
TEST(HostKitTrace, FloatsReadAsPrintfWritesThem)
{
    std::vector<float> values = {0.0f, -0.0f, 100.0f / 3.0f, 100.0f / 21.0f, 100.0f, 1e-5f, 1e-4f, 99999999.0f,
                                 1e8f, 123456789.0f, std::numeric_limits<float>::denorm_min(),
                                 std::numeric_limits<float>::max(), std::numeric_limits<float>::infinity(),
                                 -std::numeric_limits<float>::infinity()};
    // A spread of every exponent and sign.
    for (std::uint32_t bits = 0; bits < 0xFF000000u; bits += 0x9E3779u) {
        float value;
        std::memcpy(&value, &bits, sizeof value);
        if (!std::isnan(value))
            values.push_back(value);
    }
    for (const float value : values) {
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.8g", static_cast<double>(value));
        EXPECT_EQ(printed, HostKit::FormatFloat(value));
    }
    EXPECT_EQ("nan", HostKit::FormatFloat(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ("nan", HostKit::FormatFloat(-std::numeric_limits<float>::quiet_NaN()));
}

// A double is written in the shortest form that reads back as it, as the
// general algorithm finds it (with an exponent where printf's %g would
// write one); most values of a field book take a short cut to it, which
// must find the same digits, also for the neighbours of a short decimal
// and at the edges of the cut.
TEST(HostKitTrace, NumbersAreTheShortestFormThatReadsBack)
{
    EXPECT_EQ("0", HostKit::FormatNumber(0.0));
    EXPECT_EQ("-0", HostKit::FormatNumber(-0.0));
    EXPECT_EQ("1.5", HostKit::FormatNumber(1.5));
    EXPECT_EQ("-0.3863", HostKit::FormatNumber(-0.3863));
    EXPECT_EQ("100000", HostKit::FormatNumber(100000));
    EXPECT_EQ("0.0001", HostKit::FormatNumber(0.0001));
    EXPECT_EQ("1e-05", HostKit::FormatNumber(0.00001));
    EXPECT_EQ("1e+15", HostKit::FormatNumber(1e15));
    EXPECT_EQ("0.30000000000000004", HostKit::FormatNumber(0.1 + 0.2));
    EXPECT_EQ("1.5544799999999999", HostKit::FormatNumber(5.1 * 0.3048));

    const auto general = [](double value) {
        char buffer[400];
        const double size = std::fabs(value);
        const std::chars_format form = size != 0 && (size < 1e-4 || size >= 1e15) ? std::chars_format::scientific
                                                                                 : std::chars_format::fixed;
        return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value, form).ptr);
    };
    std::vector<double> values = {1e-4, 1e5, 1e9, 1e13, 99999.99999999, 999999999.9999, 9999999999999.0};
    std::uint64_t state = 12345;
    for (int i = 0; i < 4000; ++i) {
        state = state * 6364136223846793005u + 1442695040888963407u;
        const double decimal = static_cast<double>(state >> 24 >> (i % 40)) / std::pow(10.0, i % 14);
        values.push_back(decimal);
        values.push_back(decimal * 0.3048);
    }
    for (const double decimal : std::vector<double>(values)) {
        double up = decimal;
        double down = decimal;
        for (int step = 0; step < 2; ++step) {
            up = std::nextafter(up, 1e300);
            down = std::nextafter(down, 0.0);
            values.push_back(up);
            values.push_back(down);
        }
    }
    for (const double value : values)
        for (const double number : {value, -value}) {
            const std::string text = HostKit::FormatNumber(number);
            ASSERT_EQ(general(number), text) << std::hexfloat << number;
            ASSERT_EQ(number, std::strtod(text.c_str(), nullptr)) << text;
        }
}
