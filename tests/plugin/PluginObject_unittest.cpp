// The plug-in object as a host meets it: loaded from the DLL, identity,
// counting, Cast and settings.
#include "tests/support/PluginFixture.h"

#include "hostkit/Bstr.h"
#include "text/SystemString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class FakeSettingsReader : public Plugin::ISettingsReader {
public:
    explicit FakeSettingsReader(int answer) : answer(answer) {}
    BSTR PLUGIN_CALL ReadString(const wchar_t*, const wchar_t* defaultValue) override
    {
        return SysAllocString(defaultValue);
    }
    int PLUGIN_CALL ReadInt(const wchar_t* key, int defaultValue) override
    {
        calls.push_back(std::wstring(key) + L"=" + std::to_wstring(defaultValue));
        return answer;
    }
    int answer;
    std::vector<std::wstring> calls;
};

class FakeSettingsWriter : public Plugin::ISettingsWriter {
public:
    void PLUGIN_CALL WriteString(const wchar_t*, const wchar_t*) override { ++stringWrites; }
    void PLUGIN_CALL WriteInt(const wchar_t* key, int value) override
    {
        calls.push_back(std::wstring(key) + L"=" + std::to_wstring(value));
    }
    int stringWrites = 0;
    std::vector<std::wstring> calls;
};

class PluginObject : public PluginFixture {
protected:
    int SavedDeviceType()
    {
        FakeSettingsWriter writer;
        plugin->SaveSettings(&writer);
        EXPECT_EQ(1u, writer.calls.size());
        EXPECT_EQ(0, writer.stringWrites);
        const std::wstring prefix = L"DeviceType=";
        if (writer.calls.size() != 1 || writer.calls[0].compare(0, prefix.size(), prefix) != 0)
            return -999;
        return std::stoi(writer.calls[0].substr(prefix.size()));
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
        BSTR first = (plugin->*c.get)();
        BSTR second = (plugin->*c.get)();
        ASSERT_NE(nullptr, first);
        ASSERT_NE(nullptr, second);
        EXPECT_NE(first, second) << "each call must hand out a string of its own";
        EXPECT_EQ(std::wstring(c.expected), HostKit::TakeSystemString(first));
        EXPECT_EQ(std::wstring(c.expected), HostKit::TakeSystemString(second));
    }
}

TEST_F(PluginObject, IdAndKind)
{
    GUID id;
    std::memset(&id, 0xCC, sizeof id);
    GUID* answered = plugin->GetId(&id);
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
        Plugin::IPlugin* cast = plugin->Cast(kind);
        EXPECT_EQ(static_cast<Plugin::IPlugin*>(plugin), cast);
        // The cast's reference is extra: releasing it leaves ours alive.
        EXPECT_FALSE(cast->Release());
    }
}

TEST_F(PluginObject, CastOtherKindsAnswerNullAndTakeNoReference)
{
    const int kinds[] = {3, -1, 100, 0x7FFFFFFF};
    for (int kind : kinds)
        EXPECT_EQ(nullptr, plugin->Cast(kind)) << kind;
    // TearDown's Release must still be the last one.
}

TEST_F(PluginObject, ReleaseAnswersFalseUntilTheLastReference)
{
    plugin->AddRef();
    Plugin::IPlugin* cast = plugin->Cast(2);
    EXPECT_FALSE(plugin->Release());
    EXPECT_FALSE(cast->Release());
    EXPECT_TRUE(plugin->Release());
    plugin = nullptr;
}

TEST_F(PluginObject, SettingsRoundTripUnderDeviceType)
{
    EXPECT_EQ(0, SavedDeviceType());

    FakeSettingsReader reader(5);
    plugin->LoadSettings(&reader);
    EXPECT_EQ(std::vector<std::wstring>({L"DeviceType=0"}), reader.calls);
    EXPECT_EQ(5, SavedDeviceType()) << "values outside 0 and 1 are kept unchanged";

    FakeSettingsReader negative(-3);
    plugin->LoadSettings(&negative);
    EXPECT_EQ(-3, SavedDeviceType());

    FakeSettingsReader berger(1);
    plugin->LoadSettings(&berger);
    EXPECT_EQ(1, SavedDeviceType());
}

// A host's settings store that throws: nothing leaves the module, and a
// failed read keeps the device type the object had.
TEST_F(PluginObject, SettingsExceptionsStayInTheModule)
{
    class ThrowingSettings : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
    public:
        BSTR PLUGIN_CALL ReadString(const wchar_t*, const wchar_t*) override { return nullptr; }
        int PLUGIN_CALL ReadInt(const wchar_t*, int) override { throw std::runtime_error("settings failure"); }
        void PLUGIN_CALL WriteString(const wchar_t*, const wchar_t*) override {}
        void PLUGIN_CALL WriteInt(const wchar_t*, int) override { throw std::runtime_error("settings failure"); }
    } throwing;

    FakeSettingsReader berger(1);
    plugin->LoadSettings(&berger);
    EXPECT_NO_THROW(plugin->LoadSettings(&throwing));
    EXPECT_EQ(1, SavedDeviceType());
    EXPECT_NO_THROW(plugin->SaveSettings(&throwing));
    // The object goes on as before: the next load and save work.
    FakeSettingsReader other(5);
    plugin->LoadSettings(&other);
    EXPECT_EQ(5, SavedDeviceType());
}

TEST_F(PluginObject, PropertyControllerIsStableAndUncounted)
{
    Plugin::IPropertyListViewController* first = plugin->GetPropertyController();
    Plugin::IPropertyListViewController* second = plugin->GetPropertyController();
    ASSERT_NE(nullptr, first);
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
    EXPECT_NE(first, second);

    class Reader : public Plugin::ISettingsReader {
    public:
        BSTR PLUGIN_CALL ReadString(const wchar_t*, const wchar_t*) override { return nullptr; }
        int PLUGIN_CALL ReadInt(const wchar_t*, int) override { return 1; }
    } reader;
    first->LoadSettings(&reader);
    FakeSettingsWriter writer;
    second->SaveSettings(&writer);
    EXPECT_EQ(std::vector<std::wstring>({L"DeviceType=0"}), writer.calls);

    EXPECT_TRUE(first->Release());
    EXPECT_TRUE(second->Release());
}

} // namespace
