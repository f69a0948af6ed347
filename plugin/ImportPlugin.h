// CImportPluginImpl: the plug-in object a host receives from CreatePlugin.
#pragma once

#include "gts7/BookText.h"
#include "sdk/Sdk.h"

#include <string>
#include <vector>

// One object is plug-in, importer and its own page controller, so the page and Import share
// deviceType directly.
class CImportPluginImpl
    : public Plugin::CPluginImpl<Plugin::IGroundBasedMIP>,
      public Plugin::IPropertyListViewController {
public:
    CImportPluginImpl();

    // IPlugin
    Plugin::IPlugin* PLUGIN_CALL Cast(int kind) override;
    BSTR PLUGIN_CALL GetName() override;
    GUID* PLUGIN_CALL GetId(GUID* result) override;
    int PLUGIN_CALL GetKind() override;
    void PLUGIN_CALL LoadSettings(Plugin::ISettingsReader* reader) override;
    void PLUGIN_CALL SaveSettings(Plugin::ISettingsWriter* writer) override;
    Plugin::IPropertyListViewController* PLUGIN_CALL GetPropertyController() override;

    // IFileImportPlugin
    BSTR PLUGIN_CALL GetFileFilter() override;
    BSTR PLUGIN_CALL GetFormatName() override;

    // IGroundBasedMIP
    void PLUGIN_CALL Import(Plugin::IEnumerator<const wchar_t*>* files,
                            Plugin::IImportTarget* target) override;

    // IPropertyListViewController
    void PLUGIN_CALL FillPropertyList(Plugin::IPropertyList* list) override;
    // Accepts every field and value; CanApply likewise always answers true.
    bool PLUGIN_CALL CanChangeValue(int fieldId, int value) override;
    bool PLUGIN_CALL CanApply() override;
    void PLUGIN_CALL ApplyPropertyList() override;
    void PLUGIN_CALL Dismiss() override;

private:
    // Announces the file before opening it, reads it whole, then runs a dry pass and a real pass.
    void ImportFile(const std::wstring& path, Plugin::IImportTarget* target);
    // One parser per pass, fed each line with the current line index and progress; only the real
    // pass reports an unrecognised format.
    void RunPass(Plugin::IImportTarget* target, bool dryRun, const CBookText& lines);

    // Written by LoadSettings and ApplyPropertyList, read by SaveSettings, the page and each
    // parser.
    int deviceType;                     // gts7/DeviceType.h; any value stored unchanged
    Plugin::IPropertyList* propertyList; // the host's, from the last fill; not owned
};
