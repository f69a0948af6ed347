// A plug-in that breaks the contract on purpose: its Import takes the
// converter provider and a converter from the host and never gives them
// back. The host must notice and say which references were kept.
#define PLUGIN_BUILDING_MODULE
#include "sdk/Sdk.h"

namespace {

class LeakyPlugin : public Plugin::CPluginImpl<Plugin::IGroundBasedMIP> {
public:
    Plugin::IPlugin* PLUGIN_CALL Cast(int kind) override
    {
        if (kind < 0 || kind > 2)
            return 0;
        AddRef();
        return this;
    }
    BSTR PLUGIN_CALL GetName() override { return SysAllocString(L"Leaky"); }
    GUID* PLUGIN_CALL GetId(GUID* result) override
    {
        *result = GUID{0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
        return result;
    }
    int PLUGIN_CALL GetKind() override { return 2; }
    void PLUGIN_CALL LoadSettings(Plugin::ISettingsReader*) override {}
    void PLUGIN_CALL SaveSettings(Plugin::ISettingsWriter*) override {}
    Plugin::IPropertyListViewController* PLUGIN_CALL GetPropertyController() override { return 0; }
    BSTR PLUGIN_CALL GetFileFilter() override { return SysAllocString(L"*.txt"); }
    BSTR PLUGIN_CALL GetFormatName() override { return SysAllocString(L"Leaky"); }
    void PLUGIN_CALL Import(Plugin::IEnumerator<const wchar_t*>*, Plugin::IImportTarget* target) override
    {
        target->GetConverterProvider()->GetLinearConverter(0);
    }
};

} // namespace

Plugin::IPlugin* CreatePlugin()
{
    LeakyPlugin* plugin = new LeakyPlugin();
    plugin->AddRef();
    return plugin;
}
