/*
 * Answers the plug-in object's identity from PluginIdentity and moves the single device-type
 * integer through the host's settings, with LoadSettings and SaveSettings run under Guarded. Texts
 * go out as new host strings, null when memory runs out.
 */
#include "plugin/ImportPlugin.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/HostText.h"
#include "plugin/PluginIdentity.h"

#include "gts7/DeviceType.h"

// Topcon until the settings or the page say otherwise; no list until FillPropertyList stores one.
CImportPluginImpl::CImportPluginImpl() : deviceType(DeviceTypeTopcon), propertyList(0) {}

Plugin::IPlugin* PLUGIN_CALL CImportPluginImpl::Cast(int kind)
{
    switch (kind) {
    case Plugin::PluginKindPlugin:
    case Plugin::PluginKindFileImport:
    case Plugin::PluginKindGroundBasedImport:
        // Every accepted kind answers this same object with a new reference; any other kind
        // answers null.
        AddRef();
        return this;
    default:
        return 0;
    }
}

BSTR PLUGIN_CALL CImportPluginImpl::GetName()
{
    return AllocateHostText(PluginIdentity::Name);
}

// Fills the caller's GUID and returns its pointer, avoiding a struct return by value.
GUID* PLUGIN_CALL CImportPluginImpl::GetId(GUID* result)
{
    *result = PluginIdentity::Id;
    return result;
}

int PLUGIN_CALL CImportPluginImpl::GetKind()
{
    return PluginIdentity::Kind;
}

void PLUGIN_CALL CImportPluginImpl::LoadSettings(Plugin::ISettingsReader* reader)
{
    // Any integer is kept: the reader treats everything but Berger as
    // Topcon. A reader that throws leaves the device type as it was.
    Guarded([&] { deviceType = reader->ReadInt(PluginIdentity::DeviceTypeKey, DeviceTypeTopcon); });
}

void PLUGIN_CALL CImportPluginImpl::SaveSettings(Plugin::ISettingsWriter* writer)
{
    Guarded([&] { writer->WriteInt(PluginIdentity::DeviceTypeKey, deviceType); });
}

Plugin::IPropertyListViewController* PLUGIN_CALL CImportPluginImpl::GetPropertyController()
{
    return this;
}

BSTR PLUGIN_CALL CImportPluginImpl::GetFileFilter()
{
    return AllocateHostText(PluginIdentity::FileFilter);
}

BSTR PLUGIN_CALL CImportPluginImpl::GetFormatName()
{
    return AllocateHostText(PluginIdentity::Name);
}
