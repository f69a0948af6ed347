// The device-type property page as a host drives it through the DLL: the
// fill, the combo items and their enumerator, the read-back, and the
// device type reaching the next import and the settings.
#include "tests/plugin/DriverCalls.h"
#include "tests/support/FakeFileList.h"
#include "tests/support/FakeHost.h"
#include "tests/support/FakePropertyList.h"
#include "tests/support/FakeSettings.h"
#include "tests/support/PluginFixture.h"
#include "tests/support/TempFolder.h"

#include "host/SystemString.h"

#include <gtest/gtest.h>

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
        settings.stored = value;
        plugin->LoadSettings(&settings);
        log.Clear();
    }

    int SavedDeviceType()
    {
        settings.stored = -999;
        plugin->SaveSettings(&settings);
        return settings.stored;
    }

    std::vector<std::string> FillLog(int current)
    {
        return {"list.SetTitle(\"Выбор типа прибора\")",
                "list.AddComboField(0, true, \"Тип прибора\", current " + std::to_string(current) + ")",
                "list.item(0, \"Topcon\")", "list.item(1, \"Berger\")"};
    }

    Plugin::IPropertyListViewController* controller = nullptr;
    CallLog log;
    FakeSettings settings{log};
    FakePropertyList list{log};
};

// The device type goes out as the current value unchanged, also one that
// is neither Topcon nor Berger.
TEST_F(PropertyPage, FillOffersTopconAndBergerWithTheDeviceType)
{
    for (int deviceType : {0, 1, 7}) {
        SCOPED_TRACE(deviceType);
        LoadDeviceType(deviceType);
        controller->FillPropertyList(&list);
        EXPECT_EQ(FillLog(deviceType), log.All());
    }
}

// The page holds one reference on each item for the length of
// AddComboField; an item the host kept lives on until the host lets go.
TEST_F(PropertyPage, ItemsLiveOnlyWhileSomebodyHoldsThem)
{
    list.keepValues = {1};
    std::vector<bool> releasedInside;
    list.onComboField = [&](Plugin::IEnumerator<Plugin::IComboItem*>* items) {
        items->Reset();
        for (; items->IsValid(); items->MoveNext()) {
            Plugin::IComboItem* item = items->GetCurrent();
            item->AddRef();
            releasedInside.push_back(item->Release());
        }
    };
    controller->FillPropertyList(&list);

    EXPECT_EQ(std::vector<bool>({false, false}), releasedInside) << "the page's own reference keeps them";
    ASSERT_EQ(1u, list.kept.size());
    Plugin::IComboItem* berger = list.kept[0];
    EXPECT_EQ(1, berger->GetValue());
    EXPECT_EQ(L"Berger", Host::TakeSystemString(berger->GetText()));
    // Two texts are two strings of their own.
    BSTR first = berger->GetText();
    BSTR second = berger->GetText();
    EXPECT_NE(first, second);
    EXPECT_EQ(Host::TakeSystemString(first), Host::TakeSystemString(second));
    EXPECT_TRUE(berger->Release()) << "the host's reference must be the last one";
}

// The enumerator as the host receives it: on the first item, and it stays
// at the end once there.
TEST_F(PropertyPage, EnumeratorWalk)
{
    std::vector<std::string> walk;
    list.onComboField = [&](Plugin::IEnumerator<Plugin::IComboItem*>* items) {
        // The fake list has walked to the end already.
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
    list.hasFieldValue = true;
    list.fieldValue = 1;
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
    list.throwInAddComboField = true;
    EXPECT_NO_THROW(controller->FillPropertyList(&list));
    EXPECT_EQ(FillLog(0), log.All());
    ASSERT_EQ(1u, list.kept.size());
    EXPECT_TRUE(list.kept[0]->Release()) << "the page must have given back its reference";
}

// A read-back the host's list breaks off keeps the device type it had.
TEST_F(PropertyPage, HostListExceptionDuringReadBackStaysInTheModule)
{
    LoadDeviceType(1);
    controller->FillPropertyList(&list);
    list.hasFieldValue = true;
    list.fieldValue = 0;
    list.throwInGetFieldValue = true;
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
        list.hasFieldValue = true;
        list.fieldValue = row.chosen;
        controller->ApplyPropertyList();

        FakeHost host;
        host.options.logCounting = false;
        host.options.logConversions = false;
        FakeFileList files(host.log, {path});
        plugin->Import(&files, &host.target);
        EXPECT_EQ(WholeImport({{path, ReadableFile(path, {row.calls}, true)}}), host.log.All());
        EXPECT_EQ("", host.Unbalanced());
        EXPECT_EQ(row.chosen, SavedDeviceType());
    }
}

} // namespace
