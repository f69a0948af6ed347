// The device-type property page as a host drives it through the DLL: the
// fill, the combo items and their enumerator, the read-back, and the
// device type reaching the next import and the settings.
#include "tests/plugin/DriverCalls.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakePropertyList.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/TempFolder.h"

#include "hostkit/Bstr.h"
#include "hostkit/FileList.h"
#include "hostkit/Settings.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using namespace DriverCalls;

namespace {

class PropertyPage : public PluginFixture {
protected:
    void SetUp() override
    {
        PluginFixture::SetUp();
        if (HasFatalFailure())
            return;
        controller = plugin->GetPropertyController();
        ASSERT_NE(nullptr, controller);
    }

    void LoadDeviceType(int value)
    {
        settings.SetInt(L"DeviceType", value);
        plugin->LoadSettings(&settings);
        log.Clear();
    }

    int SavedDeviceType()
    {
        settings.SetInt(L"DeviceType", -999);
        plugin->SaveSettings(&settings);
        return settings.Int(L"DeviceType").value_or(-999);
    }

    // The fill as the host's list sees it: the title, the field, and the
    // walk over the two items the page hands over, named from item<first>
    // on; the list takes a reference on the items of `kept`.
    std::vector<std::string> FillLog(int current, int first = 0, std::set<int> kept = {})
    {
        std::vector<std::string> calls = {
            "list.SetTitle(\"Выбор типа прибора\")",
            "list.AddComboField(0, true, \"Тип прибора\", items, " + std::to_string(current) + ")"};
        const char* const texts[] = {"\"Topcon\"", "\"Berger\""};
        for (int value : {0, 1}) {
            const std::string item = "item" + std::to_string(first + value);
            Append(calls, {"items.IsValid() -> true", "items.GetCurrent() -> " + item,
                           item + ".GetValue() -> " + std::to_string(value), item + ".GetText() -> " + texts[value]});
            if (kept.count(value))
                calls.push_back(item + ".AddRef()");
            calls.push_back("items.MoveNext()");
        }
        calls.push_back("items.IsValid() -> false");
        return calls;
    }

    Plugin::IPropertyListViewController* controller = nullptr;
    CallLog log;
    HostKit::Settings settings{log};
    FakePropertyList list{log};
};

// The device type goes out as the current value unchanged, also one that
// is neither Topcon nor Berger.
TEST_F(PropertyPage, FillOffersTopconAndBergerWithTheDeviceType)
{
    int first = 0;
    for (int deviceType : {0, 1, 7}) {
        SCOPED_TRACE(deviceType);
        LoadDeviceType(deviceType);
        controller->FillPropertyList(&list);
        EXPECT_EQ(FillLog(deviceType, first), log.All());
        first += 2;
    }
}

// The page holds one reference on each item for the length of
// AddComboField; an item the host kept lives on until the host lets go.
TEST_F(PropertyPage, ItemsLiveOnlyWhileSomebodyHoldsThem)
{
    list.keepValues = {1};
    std::vector<bool> releasedInside;
    list.afterWalk = [&](Plugin::IEnumerator<Plugin::IComboItem*>* items) {
        items->Reset();
        for (; items->IsValid(); items->MoveNext()) {
            Plugin::IComboItem* item = items->GetCurrent();
            item->AddRef();
            releasedInside.push_back(item->Release());
        }
    };
    controller->FillPropertyList(&list);

    EXPECT_EQ(std::vector<bool>({false, false}), releasedInside) << "the page's own reference keeps them";
    const std::vector<Plugin::IComboItem*> kept = list.TakeItems();
    ASSERT_EQ(1u, kept.size());
    Plugin::IComboItem* berger = kept[0];
    EXPECT_EQ(1, berger->GetValue());
    EXPECT_EQ(L"Berger", HostKit::TakeSystemString(berger->GetText()));
    // Two texts are two strings of their own.
    BSTR first = berger->GetText();
    BSTR second = berger->GetText();
    EXPECT_NE(first, second);
    EXPECT_EQ(HostKit::TakeSystemString(first), HostKit::TakeSystemString(second));
    EXPECT_TRUE(berger->Release()) << "the host's reference must be the last one";
}

// The enumerator as the host receives it: on the first item, and it stays
// at the end once there.
TEST_F(PropertyPage, EnumeratorWalk)
{
    std::vector<std::string> walk;
    list.afterWalk = [&](Plugin::IEnumerator<Plugin::IComboItem*>* items) {
        // The list has walked to the end already.
        walk.push_back(items->IsValid() ? "valid" : "end");
        items->MoveNext();
        items->MoveNext();
        walk.push_back(items->IsValid() ? "valid" : "end");
        items->Reset();
        for (int step = 0; step < 3; ++step) {
            if (items->IsValid()) {
                walk.push_back(std::to_string(items->GetCurrent()->GetValue()));
                // The same item each time: GetCurrent does not move.
                walk.push_back(items->GetCurrent() == items->GetCurrent() ? "same" : "moved");
            } else {
                walk.push_back("end");
            }
            items->MoveNext();
        }
    };
    controller->FillPropertyList(&list);
    EXPECT_EQ(std::vector<std::string>({"end", "end", "0", "same", "1", "same", "end"}), walk);
}

TEST_F(PropertyPage, ReadBackStoresTheChosenValue)
{
    controller->FillPropertyList(&list);
    list.Choose(0, 1);
    log.Clear();
    controller->ApplyPropertyList();
    EXPECT_EQ(std::vector<std::string>({"list.GetFieldValue(0)"}), log.All());
    EXPECT_EQ(1, SavedDeviceType());
}

// A host that writes nothing leaves the page's variable at 0: Topcon.
TEST_F(PropertyPage, ReadBackOfAnUntouchedValueIsTopcon)
{
    LoadDeviceType(5);
    controller->FillPropertyList(&list);
    controller->ApplyPropertyList();
    EXPECT_EQ(0, SavedDeviceType());
}

TEST_F(PropertyPage, DismissChangesNothing)
{
    LoadDeviceType(1);
    controller->FillPropertyList(&list);
    log.Clear();
    EXPECT_TRUE(controller->CanChangeValue(0, 0));
    EXPECT_TRUE(controller->CanApply());
    controller->Dismiss();
    EXPECT_EQ(std::vector<std::string>(), log.All()) << "the host's list is not touched";
    EXPECT_EQ(1, SavedDeviceType());
}

// Without a fill there is no list to read from.
TEST_F(PropertyPage, ReadBackBeforeAnyFillDoesNothing)
{
    LoadDeviceType(5);
    controller->ApplyPropertyList();
    EXPECT_EQ(std::vector<std::string>(), log.All());
    EXPECT_EQ(5, SavedDeviceType());
}

// An exception out of the host's list stays in the module, and the items
// are still given back.
TEST_F(PropertyPage, HostListExceptionStaysInTheModule)
{
    list.keepValues = {0};
    list.afterWalk = [](Plugin::IEnumerator<Plugin::IComboItem*>*) {
        throw std::runtime_error("property list failure");
    };
    EXPECT_NO_THROW(controller->FillPropertyList(&list));
    EXPECT_EQ(FillLog(0, 0, {0}), log.All());
    const std::vector<Plugin::IComboItem*> kept = list.TakeItems();
    ASSERT_EQ(1u, kept.size());
    EXPECT_TRUE(kept[0]->Release()) << "the page must have given back its reference";
}

// A read-back the host's list breaks off keeps the device type it had.
TEST_F(PropertyPage, HostListExceptionDuringReadBackStaysInTheModule)
{
    LoadDeviceType(1);
    controller->FillPropertyList(&list);
    list.Choose(0, 0);
    list.afterFieldValue = [](int) { throw std::runtime_error("property list failure"); };
    EXPECT_NO_THROW(controller->ApplyPropertyList());
    EXPECT_EQ(1, SavedDeviceType());
}

// The chosen device type decides the order of the two angles of an SD
// record in the next import, and is what the settings keep.
TEST_F(PropertyPage, ChosenDeviceTypeReachesImportAndSettings)
{
    TempFolder folder;
    const std::wstring path = folder.Write("sd.txt", "SD 12.3000,90.1500,100.000\n");
    struct Case {
        int chosen;
        std::vector<std::string> calls;
    } cases[] = {
        {1, {"SetVerticalAngle(12.3)", "SetHorizontalAngle(90.15)", "SetSlopeDistance(100)"}},
        {0, {"SetHorizontalAngle(12.3)", "SetVerticalAngle(90.15)", "SetSlopeDistance(100)"}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.chosen);
        controller->FillPropertyList(&list);
        list.Choose(0, row.chosen);
        controller->ApplyPropertyList();

        FakeHost host;
        host.options.logCounting = false;
        host.options.logConversions = false;
        HostKit::FileList files(host.log, {path});
        plugin->Import(&files, &host.target);
        EXPECT_EQ(WholeImport({{path, ReadableFile(path, {row.calls}, true)}}), host.log.All());
        EXPECT_EQ("", host.Unbalanced());
        EXPECT_EQ(row.chosen, SavedDeviceType());
    }
}

} // namespace
