// A host that breaks the rules the module relies on, through the DLL under
// Wine and the linked-in export natively: converters that answer NaN or an
// infinity, a provider that hands out one converter object again and
// again, a file list that answers a null path or rewrites the path it
// handed out. Each has a defined outcome, and none may crash.
#include "tests/plugin/DriverCalls.h"
#include "tests/plugin/ImportFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace DriverCalls;

namespace {

typedef std::vector<std::pair<std::string, std::uint64_t> > Values;

std::uint64_t Bits(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Keeps every number the module hands over, bit for bit, as well as
// logging it.
class ValueSink : public HostKit::TargetSink {
public:
    explicit ValueSink(CallLog& log) : log(log) {}

    void Called(const HostKit::TargetCall& call) override
    {
        log.Called(call);
        using HostKit::Slot;
        switch (call.slot) {
        case Slot::SetCoordinateX: case Slot::SetCoordinateY: case Slot::SetCoordinateZ:
        case Slot::SetBacksightAngle: case Slot::SetInstrumentHeight: case Slot::SetVerticalAngle:
        case Slot::SetHorizontalAngle: case Slot::SetTargetHeight: case Slot::SetSlopeDistance:
        case Slot::SetHorizontalDistance: case Slot::SetHeightDifference:
            values.push_back(std::make_pair(HostKit::SlotName(call.slot), Bits(call.number)));
            break;
        default:
            break;
        }
    }

    Values values;

private:
    CallLog& log;
};

// Every converted field: heights, coordinates, backsight, angles and
// distances through the default converters and the DMS normaliser, a
// resection observation held back and delivered at the next station, and
// the feet and gon converters.
const char* const ConvertedFields =
    "STN S1,1.500,BP\n"
    "XYZ 1.0,2.0,3.0\n"
    "BKB S0,0.0000,45.0000\n"
    "BS S0,1.300,CP\n"
    "HV 10.0000,90.0000\n"
    "SD 10.0000,90.0000,25.000\n"
    "HD 10.0000,25.000,1.000\n"
    "RES_OBS R1,1.600\n"
    "SD 20.0000,91.0000,30.000\n"
    "UNITS F,G\n"
    "STN S2,1.500\n"
    "SD 30.0000,92.0000,35.000\n";

typedef ImportFixture HostMisbehaviour;

class NonFiniteAnswer : public HostMisbehaviour, public ::testing::WithParamInterface<double> {};

// A converter that answers true with NaN or an infinity: the module passes
// the value on bit for bit, in the calls a finite value gets; only the
// host judges it.
TEST_P(NonFiniteAnswer, IsPassedOnUnchanged)
{
    const std::wstring path = folder.Write("book.txt", ConvertedFields);

    FakeHost finite;
    finite.options.answerEveryText = 1.25;
    ValueSink finiteValues(finite.log);
    HostKit::ImportTarget finiteTarget(finiteValues, finite.Provider(), finite.options);
    {
        HostKit::FileList files(finite.log, {path});
        plugin->Import(&files, &finiteTarget);
    }
    ASSERT_EQ(22u, finiteValues.values.size()) << "every converted field of the book arrives";

    host.options.answerEveryText = GetParam();
    ValueSink values(host.log);
    HostKit::ImportTarget target(values, host.Provider(), host.options);
    Import({path}, &target);
    ASSERT_EQ(finiteValues.values.size(), values.values.size());
    for (std::size_t i = 0; i < values.values.size(); ++i) {
        EXPECT_EQ(finiteValues.values[i].first, values.values[i].first) << i;
        EXPECT_EQ(Bits(GetParam()), values.values[i].second) << values.values[i].first;
    }
    EXPECT_EQ("", finite.Unbalanced());
}

// A quiet NaN with a payload of its own, a negative one, and both
// infinities.
INSTANTIATE_TEST_SUITE_P(Values, NonFiniteAnswer,
                         ::testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                           -std::numeric_limits<double>::quiet_NaN(),
                                           [] {
                                               const std::uint64_t bits = 0x7FF800000000BEEFull;
                                               double value;
                                               std::memcpy(&value, &bits, sizeof value);
                                               return value;
                                           }(),
                                           std::numeric_limits<double>::infinity(),
                                           -std::numeric_limits<double>::infinity()));

// A provider that hands out the same converter object for every request,
// of every kind and in both passes, each time with a reference of its own:
// the module gives back each reference exactly once, never uses the object
// without holding one, and makes the calls distinct converters get. The
// book switches units there and back twice.
TEST_F(HostMisbehaviour, RepeatedConverterIsCountedRight)
{
    const std::wstring path = folder.Write(
        "book.txt", std::string(ConvertedFields) + "UNITS M,D\nSD 40.0000,93.0000,45.000\n"
                                                   "UNITS F,G\nHD 50.0000,55.000\nUNITS M,D\nHV 60.0000\n");
    FakeHost distinct;
    distinct.options.logCounting = false;
    distinct.options.logConversions = false;
    {
        HostKit::FileList files(distinct.log, {path});
        plugin->Import(&files, &distinct.target);
    }

    host.options.oneConverterOfEachInterface = true;
    Import({path});
    EXPECT_EQ(distinct.log.All(), host.log.All());
    EXPECT_EQ("", distinct.Unbalanced());
    // The provider and one converter of each interface: the same three
    // objects throughout.
    ASSERT_EQ(3u, host.Objects().size());
    for (const HostKit::Counted* object : host.Objects())
        EXPECT_LT(1, object->AddRefs()) << object->Name() << " was handed out more than once";
}

// A host whose Release throws, on one reference the module gives back. Where
// the import can stop, it stops as for any host exception: line -1 and
// message 103, and no later file is read. A Release made by a destructor
// (a parser at the end of its pass, the DMS normaliser when it goes) has
// no way to stop: the exception is dropped and the import goes on as if
// nothing had happened. Either way every reference taken comes back
// (TearDown).
struct ReleaseFault {
    const char* name;
    std::string book;
    std::string object; // whose Release throws
    int passing;        // Releases of that name before the one that throws
    // The calls of the book after BeginFile up to the failure, when the
    // import stops; none when it goes on.
    std::vector<std::string> untilStopped;
    std::wstring convertThrows = L""; // a field whose conversion throws too
};

void PrintTo(const ReleaseFault& row, std::ostream* out)
{
    *out << row.name;
}

class ThrowingRelease : public HostMisbehaviour, public ::testing::WithParamInterface<ReleaseFault> {};

TEST_P(ThrowingRelease, NeverEndsTheProcess)
{
    const ReleaseFault& row = GetParam();
    const std::wstring path = folder.Write("book.txt", row.book);
    const std::wstring next = folder.Write("next.txt", "STN B1,1.4\nSS C1,1.6\n");

    FakeHost faultless;
    faultless.options.logCounting = false;
    faultless.options.logConversions = false;
    {
        HostKit::FileList files(faultless.log, {path, next});
        plugin->Import(&files, &faultless.target);
    }

    host.options.throwOnRelease[row.object] = row.passing;
    if (!row.convertThrows.empty())
        host.options.throwOn.insert(row.convertThrows);
    EXPECT_NO_THROW(Import({path, next}));
    EXPECT_EQ(-1, host.options.throwOnRelease[row.object]) << "the Release that throws was made";

    if (row.untilStopped.empty()) {
        EXPECT_EQ(faultless.log.All(), host.log.All());
        return;
    }
    std::vector<std::string> expected = {"files.Reset()"};
    Append(expected, FileListed(path));
    expected.push_back("BeginFile(" + Quoted(path.c_str()) + ")");
    Append(expected, row.untilStopped);
    Append(expected, {"SetCurrentLine(-1)", Aborted});
    EXPECT_EQ(expected, host.log.All());
}

// The dry pass up to line `line`, whose calls are `lineCalls`; the lines
// before it make none but the provider requests given for them.
std::vector<std::string> DryPassUntil(const std::vector<std::vector<std::string> >& lineCalls, std::size_t lines)
{
    std::vector<std::string> calls = ConverterRequests();
    calls.push_back("SetProgress(0)");
    for (std::size_t i = 0; i < lineCalls.size(); ++i) {
        if (i != 0)
            calls.push_back("SetProgress(" +
                            FormatFloat(static_cast<float>(100 * i) / static_cast<float>(lines)) + ")");
        calls.push_back("SetCurrentLine(" + std::to_string(i) + ")");
        Append(calls, lineCalls[i]);
    }
    return calls;
}

const std::string Metres = "STN A1,1.5\nSS T1,1.6\nSD 12.3000,90.1500,100.0\n";

INSTANTIATE_TEST_SUITE_P(
    HostMisbehaviour, ThrowingRelease,
    ::testing::Values(
        // UNITS replaces a converter: the replaced one's Release throws.
        ReleaseFault{"FeetReplaceMetres", "UNITS F\n" + Metres, "linear0", 0,
                     DryPassUntil({{"provider.GetLinearConverter(1)"}}, 4)},
        ReleaseFault{"MetresReplaceFeet", "UNITS F\nUNITS M\n" + Metres, "linear1", 0,
                     DryPassUntil({{"provider.GetLinearConverter(1)"}, {"provider.GetLinearConverter(0)"}}, 5)},
        ReleaseFault{"DegreesReplaceGon", "UNITS ,G\nUNITS ,D\n" + Metres, "angle4", 0,
                     DryPassUntil({{"provider.GetAngleConverter(4)"}, {"provider.GetAngleConverter(1)"}}, 5)},
        // The parser lets go of its own reference to the DMS converter once
        // the normaliser holds one: when the pass begins, and after UNITS ,D.
        ReleaseFault{"DmsConverterLetGoWhenThePassBegins", Metres, "angle1", 0, ConverterRequests()},
        ReleaseFault{"DmsConverterLetGoAfterDegrees", "UNITS ,G\nUNITS ,D\n" + Metres, "angle1", 2,
                     DryPassUntil({{"provider.GetAngleConverter(4)"}, {"provider.GetAngleConverter(1)"}}, 5)},
        // UNITS ,G drops the normaliser, whose destructor gives back the
        // DMS converter; the first Release of angle1 is the parser's own.
        ReleaseFault{"GonDropsTheNormaliser", "UNITS ,G\n" + Metres, "angle1", 1, {}},
        // The parser's destructor at the end of the dry pass.
        ReleaseFault{"LinearConverterAtTheEndOfThePass", Metres, "linear0", 0, {}},
        ReleaseFault{"NormalisersConverterAtTheEndOfThePass", Metres, "angle1", 1, {}},
        ReleaseFault{"FeetConverterAtTheEndOfThePass", "UNITS F\n" + Metres, "linear1", 0, {}},
        ReleaseFault{"ProviderAtTheEndOfThePass", Metres, "provider", 0, {}},
        // A conversion throws, and the parser destroyed on the way out
        // meets a Release that throws as well.
        ReleaseFault{"WhileAnotherExceptionUnwinds", Metres, "linear0", 0,
                     DryPassUntil({{}}, 3), L"1.5"}),
    [](const ::testing::TestParamInfo<ReleaseFault>& info) { return std::string(info.param.name); });

// A file list that answers null instead of a path: a file that cannot be
// opened, announced with an empty path; the files around it are imported.
TEST_F(HostMisbehaviour, NullPathIsAFileThatCannotBeOpened)
{
    const std::wstring first = folder.Write("first.txt", "STN A1\n");
    const std::wstring last = folder.Write("last.txt", "BS B1\n");
    HostKit::FileList files(host.log, {first, L"unused", last});
    files.nullAt = 1;
    plugin->Import(&files, &host.target);

    std::vector<std::string> expected = {"files.Reset()"};
    Append(expected, FileListed(first));
    Append(expected, ReadableFile(first, {{"BeginStation(\"A1\")"}}, true));
    Append(expected, FileDone());
    Append(expected, {"files.IsValid() -> true", "files.GetCurrent() -> null", "BeginFile(\"\")", CannotOpen});
    Append(expected, FileDone());
    Append(expected, FileListed(last));
    Append(expected, ReadableFile(last, {{"BeginTarget(\"B1\")"}}, true));
    Append(expected, FileDone());
    expected.push_back("files.IsValid() -> false");
    EXPECT_EQ(expected, host.log.All());
}

// A file list that hands out every path in one buffer of its own, and
// writes another path into it while the file is being read.
class ReusedBufferList : public Plugin::IEnumerator<const wchar_t*> {
public:
    explicit ReusedBufferList(const std::wstring& path) : path(path) {}

    bool PLUGIN_CALL IsValid() override { return !done; }
    void PLUGIN_CALL MoveNext() override { done = true; }
    const wchar_t* PLUGIN_CALL GetCurrent() override
    {
        Write(path);
        return buffer;
    }
    void PLUGIN_CALL Reset() override { done = false; }

    void Write(const std::wstring& text)
    {
        const std::size_t length = std::min(text.size(), Capacity - 1);
        std::wmemcpy(buffer, text.c_str(), length);
        buffer[length] = L'\0';
    }

private:
    static const std::size_t Capacity = 4096;
    std::wstring path;
    wchar_t buffer[Capacity] = {};
    bool done = true;
};

// The path changes under the module as soon as the host hears of the file:
// the module opens and names the file it was given, from its own copy.
TEST_F(HostMisbehaviour, PathChangedAfterItWasHandedOut)
{
    const std::wstring path = folder.Write("book.txt", "STN GIVEN\n");
    const std::wstring other = folder.Write("other.txt", "STN OTHER\n");
    ReusedBufferList files(path);

    class Rewriting : public HostKit::TargetSink {
    public:
        Rewriting(CallLog& log, ReusedBufferList& files, const std::wstring& other)
            : log(log), files(files), other(other)
        {
        }
        void Called(const HostKit::TargetCall& call) override
        {
            log.Called(call);
            if (call.slot == HostKit::Slot::BeginFile)
                files.Write(other);
        }

    private:
        CallLog& log;
        ReusedBufferList& files;
        std::wstring other;
    } rewriting(host.log, files, other);
    HostKit::ImportTarget target(rewriting, host.Provider(), host.options);

    plugin->Import(&files, &target);
    EXPECT_EQ(ReadableFile(path, {{"BeginStation(\"GIVEN\")"}}, true), host.log.All());
}

} // namespace
