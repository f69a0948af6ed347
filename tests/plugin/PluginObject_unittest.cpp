// The plug-in object as a host meets it: loaded from the DLL, identity,
// counting, Cast and settings.
#include "tests/support/CallLog.h"
#include "tests/support/PluginFixture.h"

#include "hostkit/Bstr.h"
#include "hostkit/Settings.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The host's settings, holding `deviceType` under "DeviceType" and logging
// every call.
struct HostSettings {
    explicit HostSettings(int deviceType) { settings.SetInt(L"DeviceType", deviceType); }
    // Declared before settings so that it is already constructed when settings is initialised with
    // it, since members are initialised in declaration order.
    CallLog log;
    HostKit::Settings settings{log};
};

class PluginObject : public PluginFixture {
protected:
    // Saves into a fresh store and checks that the save makes exactly one call, a WriteInt of
    // "DeviceType". When the log has any other shape it returns -999 so that the caller's
    // comparison fails.
    int SavedDeviceType()
    {
        CallLog log;
        HostKit::Settings writer(log);
        plugin->SaveSettings(&writer);
        EXPECT_EQ(1u, log.All().size());
        EXPECT_TRUE(log.StartingWith("settings.WriteString").empty());
        const std::string prefix = "settings.WriteInt(\"DeviceType\", ";
        if (log.All().size() != 1 || log.All()[0].compare(0, prefix.size(), prefix) != 0)
            return -999;
        // value_or(-999) also makes a save that stored no integer fail the comparison.
        return writer.Int(L"DeviceType").value_or(-999);
    }
};

TEST_F(PluginObject, IdentityTextsAreFreshStringsEachCall)
{
    struct Case {
        const char* what;
        BSTR (Plugin::IGroundBasedMIP::*get)();
        const wchar_t* expected;
    } cases[] = {
        {"GetName", &Plugin::IGroundBasedMIP::GetName, L"Topcon GTS-7"},
        {"GetFormatName", &Plugin::IGroundBasedMIP::GetFormatName, L"Topcon GTS-7"},
        {"GetFileFilter", &Plugin::IGroundBasedMIP::GetFileFilter, L"*.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each call goes through a pointer to member, so one loop covers all three identity
        // getters.
        BSTR first = (plugin->*c.get)();
        BSTR second = (plugin->*c.get)();
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        // Different pointers show that each call allocates its own string.
        EXPECT_NE(first, second) << "each call must hand out a string of its own";
        EXPECT_EQ(std::wstring(c.expected), HostKit::TakeSystemString(first));
        EXPECT_EQ(std::wstring(c.expected), HostKit::TakeSystemString(second));
    }
}

TEST_F(PluginObject, IdAndKind)
{
    GUID id;
    // Filling the GUID with 0xCC first means a GetId that leaves the bytes untouched cannot pass
    // the comparison below.
    std::memset(&id, 0xCC, sizeof id);
    GUID* answered = plugin->GetId(&id);
    // GetId fills the caller's GUID and returns that same pointer, not a copy of its own.
    EXPECT_EQ(&id, answered);
    const unsigned char expected[16] = {0x77, 0x95, 0x5D, 0x28, 0x1E, 0x8A, 0xDB, 0x46,
                                        0x97, 0x1D, 0x55, 0x98, 0xBC, 0x65, 0xF7, 0x5B};
    EXPECT_EQ(0, std::memcmp(expected, &id, 16));
    EXPECT_EQ(2, plugin->GetKind());
}

TEST_F(PluginObject, CastKindsZeroToTwoAddAReferenceToTheSameObject)
{
    for (int kind = 0; kind <= 2; ++kind) {
        SCOPED_TRACE(kind);
        // Every kind from 0 to 2 answers the object itself, seen as IPlugin.
        Plugin::IPlugin* cast = plugin->Cast(kind);
        EXPECT_EQ(static_cast<Plugin::IPlugin*>(plugin), cast);
        // The cast's reference is extra: releasing it leaves ours alive.
        EXPECT_FALSE(cast->Release());
    }
}

TEST_F(PluginObject, CastOtherKindsAnswerNullAndTakeNoReference)
{
    // The list adds a negative kind and the largest int to the first kind past the valid range.
    const int kinds[] = {3, -1, 100, 0x7FFFFFFF};
    for (int kind : kinds)
        EXPECT_EQ(nullptr, plugin->Cast(kind)) << kind;
    // TearDown's Release must still be the last one.
}

TEST_F(PluginObject, ReleaseAnswersFalseUntilTheLastReference)
{
    // Counts: the fixture's 1, then 2 after AddRef, then 3 after Cast(2). The releases give 2, 1
    // and 0, and only the last one answers true.
    plugin->AddRef();
    Plugin::IPlugin* cast = plugin->Cast(2);
    EXPECT_FALSE(plugin->Release());
    EXPECT_FALSE(cast->Release());
    EXPECT_TRUE(plugin->Release());
    // The object is already destroyed, so the fixture's pointer is cleared.
    plugin = nullptr;
}

TEST_F(PluginObject, SettingsRoundTripUnderDeviceType)
{
    // A fresh object saves 0.
    EXPECT_EQ(0, SavedDeviceType());

    HostSettings reader(5);
    plugin->LoadSettings(&reader.settings);
    // A load makes one read of "DeviceType", with 0 as its default.
    EXPECT_EQ(std::vector<std::string>({"settings.ReadInt(\"DeviceType\", 0)"}), reader.log.All());
    EXPECT_EQ(5, SavedDeviceType()) << "values outside 0 and 1 are kept unchanged";

    HostSettings negative(-3);
    // Negative values are kept as well, so there is no range check on load.
    plugin->LoadSettings(&negative.settings);
    EXPECT_EQ(-3, SavedDeviceType());

    HostSettings berger(1);
    plugin->LoadSettings(&berger.settings);
    EXPECT_EQ(1, SavedDeviceType());
}

// A host's settings store that throws: nothing leaves the module, and a
// failed read keeps the device type the object had.
TEST_F(PluginObject, SettingsExceptionsStayInTheModule)
{
    HostSettings throwing(7);
    // Any read or write of the "DeviceType" key through this store throws.
    throwing.settings.throwOn = {L"DeviceType"};

    HostSettings berger(1);
    // Loading 1 first means a failed read shows up as 1 kept, not as the default 0.
    plugin->LoadSettings(&berger.settings);
    EXPECT_NO_THROW(plugin->LoadSettings(&throwing.settings));
    EXPECT_EQ(1, SavedDeviceType());
    EXPECT_NO_THROW(plugin->SaveSettings(&throwing.settings));
    // The object goes on as before: the next load and save work.
    HostSettings other(5);
    plugin->LoadSettings(&other.settings);
    EXPECT_EQ(5, SavedDeviceType());
}

TEST_F(PluginObject, PropertyControllerIsStableAndUncounted)
{
    Plugin::IPropertyListViewController* first = plugin->GetPropertyController();
    Plugin::IPropertyListViewController* second = plugin->GetPropertyController();
    ASSERT_NE(nullptr, first);
    // Repeated calls give the same pointer, not a new object.
    EXPECT_EQ(first, second);
    EXPECT_NE(static_cast<void*>(plugin), static_cast<void*>(first))
        << "the controller is a second interface inside the object";
    // No reference was added: TearDown's single Release destroys the object.
}

TEST(PluginExport, EachCallMakesAnIndependentObject)
{
    PluginDll dll;
    ASSERT_TRUE(dll.Loaded()) << dll.Error();
    Plugin::IGroundBasedMIP* first = dll.NewPlugin();
    Plugin::IGroundBasedMIP* second = dll.NewPlugin();
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // Each export call makes its own object.
    EXPECT_NE(first, second);

    HostSettings reader(1);
    first->LoadSettings(&reader.settings);
    CallLog log;
    HostKit::Settings writer(log);
    second->SaveSettings(&writer);
    // Loading 1 into the first object leaves the second at 0, so the two objects share no device
    // type.
    EXPECT_EQ(std::vector<std::string>({"settings.WriteInt(\"DeviceType\", 0)"}), log.All());

    // Each object holds only its own reference, so one Release destroys it.
    EXPECT_TRUE(first->Release());
    EXPECT_TRUE(second->Release());
}

} // namespace
