// Every allocation the module makes fails in turn: for N = 1, 2, 3, ...
// the Nth allocation of an operation fails and all the others succeed,
// until an operation ends without reaching its Nth. Each run must end as
// the operation's answer to a failure says (plugin/BoundaryGuard.h): no
// crash, every byte and every host reference given back, the host told
// what it must hear, and the same object working normally afterwards.
// The fake host's own allocations are not counted (hostkit/HostCall.h).
#include "tests/faults/AllocationFaults.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakePropertyList.h"
#include "tests/support/PluginDll.h"
#include "tests/support/ReportedMessages.h"
#include "tests/support/TempFolder.h"

#include "hostkit/Bstr.h"
#include "hostkit/FileList.h"
#include "hostkit/Settings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

typedef std::vector<std::string> Calls;

// Runs `run` with allocation 1, 2, 3, ... failing, until a run does not
// reach the allocation that was to fail. The first run that breaks a rule
// ends the sweep, so that one fault is not reported a thousand times.
template <class Run>
void Sweep(const std::string& operation, Run run)
{
    std::size_t failAt = 1;
    for (;; ++failAt) {
        SCOPED_TRACE(operation + " with allocation " + std::to_string(failAt) + " failing");
        const AllocationFaults::Tally tally = run(failAt);
        if (::testing::Test::HasFailure() || !tally.failed)
            break;
    }
    std::printf("%s: %zu runs, %zu allocations failed in turn\n", operation.c_str(), failAt, failAt - 1);
}

// Made first in a run and checked when everything else of it has gone:
// the run gave back every byte it took. GoogleTest keeps the text of a
// failure, so only a run without one is measured.
class MemoryGivenBack {
public:
    MemoryGivenBack() : before(AllocationFaults::BytesInUse()) {}
    ~MemoryGivenBack()
    {
        const std::size_t after = AllocationFaults::BytesInUse();
        if (!::testing::Test::HasFailure())
            EXPECT_EQ(before, after) << "bytes the run did not give back";
    }

private:
    std::size_t before;
};

// A plug-in object made with memory to spare; the test's reference must be
// its last.
class OwnedPlugin {
public:
    explicit OwnedPlugin(const PluginDll& dll) : plugin(dll.NewPlugin()) {}
    ~OwnedPlugin()
    {
        if (plugin) {
            EXPECT_TRUE(plugin->Release()) << "a reference to the plug-in object was kept";
        }
    }
    Plugin::IGroundBasedMIP* operator->() const { return plugin; }
    Plugin::IGroundBasedMIP* Get() const { return plugin; }

private:
    OwnedPlugin(const OwnedPlugin&) = delete;
    OwnedPlugin& operator=(const OwnedPlugin&) = delete;

    Plugin::IGroundBasedMIP* plugin;
};

int SavedDeviceType(Plugin::IGroundBasedMIP* plugin)
{
    CallLog log;
    HostKit::Settings settings(log);
    plugin->SaveSettings(&settings);
    return settings.Int(L"DeviceType").value_or(-999);
}

void LoadDeviceType(Plugin::IGroundBasedMIP* plugin, int value)
{
    CallLog log;
    HostKit::Settings settings(log);
    settings.SetInt(L"DeviceType", value);
    plugin->LoadSettings(&settings);
}

class AllocationFailure : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dll.Loaded()) << dll.Error(); }

    PluginDll dll;
};

// No memory for the object: the host receives null, and the next call,
// with memory to spare, makes a working object.
TEST_F(AllocationFailure, CreatePluginAnswersNull)
{
    Sweep("CreatePlugin", [&](std::size_t failAt) {
        const MemoryGivenBack memory;
        AllocationFaults::Start(failAt);
        Plugin::IPlugin* plugin = dll.Create()();
        const AllocationFaults::Tally tally = AllocationFaults::Stop();
        if (tally.failed) {
            EXPECT_EQ(nullptr, plugin);
            plugin = dll.Create()();
        }
        EXPECT_NE(nullptr, plugin);
        if (plugin) {
            EXPECT_EQ(L"Topcon GTS-7", HostKit::TakeSystemString(plugin->GetName()));
            EXPECT_TRUE(plugin->Release());
        }
        return tally;
    });
}

// The texts a host asks for are new system strings: null when there is no
// memory for one, as SysAllocString answers.
TEST_F(AllocationFailure, IdentityTextsAnswerNull)
{
    const struct {
        const char* name;
        BSTR (PLUGIN_CALL Plugin::IGroundBasedMIP::*get)();
        const wchar_t* text;
    } texts[] = {
        {"GetName", &Plugin::IGroundBasedMIP::GetName, L"Topcon GTS-7"},
        {"GetFormatName", &Plugin::IGroundBasedMIP::GetFormatName, L"Topcon GTS-7"},
        {"GetFileFilter", &Plugin::IGroundBasedMIP::GetFileFilter, L"*.txt"},
    };
    for (const auto& row : texts) {
        Sweep(row.name, [&](std::size_t failAt) {
            const MemoryGivenBack memory;
            const OwnedPlugin plugin(dll);
            AllocationFaults::Start(failAt);
            BSTR text = (plugin.Get()->*row.get)();
            const AllocationFaults::Tally tally = AllocationFaults::Stop();
            if (tally.failed)
                EXPECT_EQ(nullptr, text);
            else
                EXPECT_EQ(row.text, HostKit::TakeSystemString(text));
            EXPECT_EQ(row.text, HostKit::TakeSystemString((plugin.Get()->*row.get)()));
            return tally;
        });
    }
}

// The fill with device type 1, the host keeping a reference on the items
// or not.
Calls CompleteFill(bool keeping)
{
    Calls calls = {"list.SetTitle(\"Выбор типа прибора\")", "list.AddComboField(0, true, \"Тип прибора\", items, 1)"};
    const char* const texts[] = {"\"Topcon\"", "\"Berger\""};
    for (int value : {0, 1}) {
        const std::string item = "item" + std::to_string(value);
        for (const std::string& call : {std::string("items.IsValid() -> true"), "items.GetCurrent() -> " + item,
                                        item + ".GetValue() -> " + std::to_string(value),
                                        item + ".GetText() -> " + texts[value]})
            calls.push_back(call);
        if (keeping)
            calls.push_back(item + ".AddRef()");
        calls.push_back("items.MoveNext()");
    }
    calls.push_back("items.IsValid() -> false");
    return calls;
}

bool StartsWith(const Calls& whole, const Calls& part)
{
    return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

// A fill that fails leaves the host's list with what it had received, the
// page holding no item and the device type as it was; a later fill and
// read-back work.
TEST_F(AllocationFailure, PropertyPageFillGivesBackEveryItem)
{
    Sweep("FillPropertyList", [&](std::size_t failAt) {
        const MemoryGivenBack memory;
        const OwnedPlugin plugin(dll);
        LoadDeviceType(plugin.Get(), 1);
        Plugin::IPropertyListViewController* controller = plugin->GetPropertyController();
        CallLog log;
        // The host keeps both items, so that the page's own references show.
        FakePropertyList list(log);
        list.keepValues = {0, 1};
        AllocationFaults::Start(failAt);
        controller->FillPropertyList(&list);
        const AllocationFaults::Tally tally = AllocationFaults::Stop();
        if (tally.failed)
            EXPECT_TRUE(StartsWith(CompleteFill(true), log.All())) << ::testing::PrintToString(log.All());
        else
            EXPECT_EQ(CompleteFill(true), log.All());
        for (Plugin::IComboItem* item : list.TakeItems())
            EXPECT_TRUE(item->Release()) << "the page kept its reference on item " << item->GetValue();
        EXPECT_EQ(1, SavedDeviceType(plugin.Get()));

        log.Clear();
        FakePropertyList again(log);
        controller->FillPropertyList(&again);
        EXPECT_EQ(CompleteFill(false), log.All());
        again.Choose(0, 0);
        controller->ApplyPropertyList();
        EXPECT_EQ(0, SavedDeviceType(plugin.Get()));
        return tally;
    });
}

// What a host has at hand for the operations that write the device type.
struct HostSide {
    CallLog log;
    HostKit::Settings settings{log};
    FakePropertyList list{log};
};

// An operation that writes the device type: `prepare` readies the host to
// answer `value` (nothing it does is counted), `write` is the operation.
struct DeviceTypeWrite {
    const char* name;
    void (*prepare)(Plugin::IGroundBasedMIP* plugin, HostSide& host, int value);
    void (*write)(Plugin::IGroundBasedMIP* plugin, HostSide& host);
};

void PrintTo(const DeviceTypeWrite& row, std::ostream* out)
{
    *out << row.name;
}

class DeviceTypeUnderAllocationFailure : public AllocationFailure,
                                         public ::testing::WithParamInterface<DeviceTypeWrite> {};

// A write that fails keeps the device type the object had; a later one
// works.
TEST_P(DeviceTypeUnderAllocationFailure, KeepsTheDeviceType)
{
    const DeviceTypeWrite& row = GetParam();
    Sweep(row.name, [&](std::size_t failAt) {
        const MemoryGivenBack memory;
        const OwnedPlugin plugin(dll);
        LoadDeviceType(plugin.Get(), 1);
        AllocationFaults::Tally tally;
        {
            HostSide host;
            row.prepare(plugin.Get(), host, 5);
            AllocationFaults::Start(failAt);
            row.write(plugin.Get(), host);
            tally = AllocationFaults::Stop();
            EXPECT_EQ(tally.failed ? 1 : 5, SavedDeviceType(plugin.Get()));
        }
        HostSide host;
        row.prepare(plugin.Get(), host, 7);
        row.write(plugin.Get(), host);
        EXPECT_EQ(7, SavedDeviceType(plugin.Get()));
        return tally;
    });
}

INSTANTIATE_TEST_SUITE_P(
    Sweep, DeviceTypeUnderAllocationFailure,
    ::testing::Values(
        DeviceTypeWrite{"LoadSettings",
                        [](Plugin::IGroundBasedMIP*, HostSide& host, int value) { host.settings.SetInt(L"DeviceType", value); },
                        [](Plugin::IGroundBasedMIP* plugin, HostSide& host) { plugin->LoadSettings(&host.settings); }},
        // The read-back, after a fill.
        DeviceTypeWrite{"ApplyPropertyList",
                        [](Plugin::IGroundBasedMIP* plugin, HostSide& host, int value) {
                            plugin->GetPropertyController()->FillPropertyList(&host.list);
                            host.list.Choose(0, value);
                        },
                        [](Plugin::IGroundBasedMIP* plugin, HostSide&) {
                            plugin->GetPropertyController()->ApplyPropertyList();
                        }}),
    [](const ::testing::TestParamInfo<DeviceTypeWrite>& info) { return std::string(info.param.name); });

// Reaches every record handler: an unknown keyword, DATE, a switch to
// feet and gon and back, TEMP and ATMOS, RES_OBS sets before and after a
// station, the four coordinate records, BKB, BS, FS, SS, HV, SD and HD, a
// point code and an angle too long for the buffers kept on the stack.
const char* const EveryRecord =
    "JOB,SWEEP\r\n"
    "DATE 23.10.98\r\n"
    "UNITS F,G\r\n"
    "TEMP 20.5,1013.2\r\n"
    "ATMOS 21,1012\r\n"
    "HD 100.5000,12.500,0.250\r\n"
    "UNITS M,D\r\n"
    "RES_OBS R1,1.500\r\n"
    "SD 123.4530,90.0000,25.000\r\n"
    "RES_OBS R2,1.600\r\n"
    "SD 45.0000,89.3000,30.000\r\n"
    "STN S1,1.545,BP\r\n"
    "XYZ 5000.000,1000.000,120.450\r\n"
    "XYH 5000.100,1000.100,120.500\r\n"
    "YXZ 5000.200,1000.200,120.600\r\n"
    "YXH 5000.300,1000.300,120.700\r\n"
    "BKB S4,0.0000,45.0000\r\n"
    "BS S4,1.300,CP\r\n"
    "HV 0.0000,90.0000\r\n"
    "FS 101,1.3,FENCE CORNER BY THE OLD OAK TREE ON THE EAST SIDE OF THE ROAD\r\n"
    "SD 62.4931,90.1205,23.883\r\n"
    "SS 102,1.4,OAK\r\n"
    "HD 180.0000,50.000,-1.250\r\n"
    "STN S2,1.600,TRAVERSE\r\n"
    "RES_OBS R3,1.700\r\n"
    "SD 12.3000,88.0000,40.000\r\n"
    "STN S3\r\n"
    "HV 123.45301234567890123456789012345678901234567890123456789012345678901234567,90.0000\r\n";

// "" when `calls` are the complete import's, or a leading part of them
// followed by the report of an aborted import; otherwise what is wrong.
std::string CompleteOrAborted(const Calls& complete, const Calls& calls)
{
    if (calls == complete)
        return "";
    const Calls aborted = {"SetCurrentLine(-1)", ReportedMessages::Aborted};
    if (calls.size() < aborted.size() || !std::equal(aborted.begin(), aborted.end(), calls.end() - 2))
        return "neither complete nor ended by message 103; the last call: " + (calls.empty() ? "none" : calls.back());
    const std::size_t kept = calls.size() - aborted.size();
    if (kept >= complete.size())
        return "message 103 after the complete import";
    for (std::size_t i = 0; i < kept; ++i)
        if (calls[i] != complete[i])
            return "call " + std::to_string(i) + " is " + calls[i] + " instead of " + complete[i];
    return "";
}

// One import of the sweep: its files, each a name and its bytes (none for
// a file that is not there), and calls its complete import must contain,
// which show that the files reach what they are meant to.
struct ImportCase {
    const char* name;
    std::vector<std::pair<std::string, const char*> > files;
    std::vector<std::string> landmarks;
};

void PrintTo(const ImportCase& row, std::ostream* out)
{
    *out << row.name;
}

class ImportUnderAllocationFailure : public AllocationFailure, public ::testing::WithParamInterface<ImportCase> {};

// An import that fails ends with line -1 and message 103 after a leading
// part of the complete import's calls, with every converter reference given
// back; the same object then imports the files in full.
TEST_P(ImportUnderAllocationFailure, EndsWithMessage103)
{
    const ImportCase& row = GetParam();
    TempFolder folder;
    std::vector<std::wstring> paths;
    for (const auto& file : row.files)
        paths.push_back(file.second ? folder.Write(file.first, file.second) : folder.PathOf(file.first));
    auto importFiles = [&](Plugin::IGroundBasedMIP* plugin, FakeHost& host) {
        host.options.logCounting = false;
        HostKit::FileList files(host.log, paths);
        plugin->Import(&files, &host.target);
    };

    const OwnedPlugin warmUp(dll);
    FakeHost reference;
    importFiles(warmUp.Get(), reference);
    const Calls complete = reference.log.All();
    for (const std::string& call : row.landmarks)
        EXPECT_NE(complete.end(), std::find(complete.begin(), complete.end(), call)) << call;

    Sweep(std::string("Import ") + row.name, [&](std::size_t failAt) {
        const MemoryGivenBack memory;
        const OwnedPlugin plugin(dll);
        AllocationFaults::Tally tally;
        {
            FakeHost host;
            host.options.logCounting = false;
            HostKit::FileList files(host.log, paths);
            AllocationFaults::Start(failAt);
            plugin->Import(&files, &host.target);
            tally = AllocationFaults::Stop();
            EXPECT_EQ("", CompleteOrAborted(complete, host.log.All()));
            if (!tally.failed)
                EXPECT_EQ(complete, host.log.All());
            EXPECT_EQ("", host.Unbalanced());
        }
        FakeHost again;
        importFiles(plugin.Get(), again);
        EXPECT_EQ(complete, again.log.All());
        EXPECT_EQ("", again.Unbalanced());
        return tally;
    });
}

const std::string LongerThanARead = "NOTE " + std::string(65600, 'x') + "\nSTN A1\n";

INSTANTIATE_TEST_SUITE_P(
    Sweep, ImportUnderAllocationFailure,
    ::testing::Values(
        // Each handler, both switches of units, the declared resection
        // points; a file that is not there, and one of unknown records
        // after the UTF-8 mark: both messages.
        ImportCase{"EveryRecord",
                   {{"book.txt", EveryRecord},
                    {"missing.txt", nullptr},
                    {"utf8.txt", "\xEF\xBB\xBFJOB Пункт\r\nNOTE Ёлка\r\n"}},
                   {"SetDate(\"19981023\")", "angle4.Convert(\"100.5000\")", "linear1.Convert(\"12.500\")",
                    "SetTemperature(20.5)", "SetPressure(1012)", "linear0.Convert(\"1.500\")",
                    "angle1.Convert(\"123.45.30\")", "DeclareResectionPoint(\"R2\")", "SetCoordinateZ(120.7)",
                    "SetBacksightAngle(45)", "SetPointCode(\"OAK\")", "SetHeightDifference(-1.25)",
                    "BeginTarget(\"R3\")",
                    "angle1.Convert(\"123.45.30.1234567890123456789012345678901234567890123456789012345678901234567\")",
                    ReportedMessages::CannotOpen, ReportedMessages::UnknownFormat}},
        // A line longer than the book reader's read: its window grows.
        ImportCase{"LineLongerThanARead", {{"long.txt", LongerThanARead.c_str()}}, {"BeginStation(\"A1\")"}}),
    [](const ::testing::TestParamInfo<ImportCase>& info) { return std::string(info.param.name); });

} // namespace
