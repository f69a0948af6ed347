// The plug-in interfaces a host finds behind CreatePlugin, in slot order.
// Slots never move: a new operation goes into a new derived interface.
#pragma once

#include "sdk/Enumerator.h"
#include "sdk/RefCounted.h"
#include "sdk/Settings.h"

namespace Plugin {

class IImportTarget;
class IPropertyListViewController;

// Kinds accepted by IPlugin::Cast; all three yield the same object.
enum PluginKind {
    PluginKindPlugin = 0,
    PluginKindFileImport = 1,
    PluginKindGroundBasedImport = 2
};

class IPlugin : public IRefCounted {
public:
    // Slot 2: the object as `kind` with one reference added for the caller,
    // or null (and no reference) for a kind it does not implement.
    virtual IPlugin* PLUGIN_CALL Cast(int kind) = 0;
    // Slot 3: display name; a new BSTR the caller frees.
    virtual BSTR PLUGIN_CALL GetName() = 0;
    // Slot 4: the plug-in's fixed identifier, returned by value. MSVC passes
    // `this` first and the hidden result pointer second; MinGW g++ would
    // swap them for a by-value GUID, so under g++ the slot is spelled with
    // the result pointer explicit: fill *result and return result.
#if defined(_MSC_VER)
    virtual GUID PLUGIN_CALL GetId() = 0;
#else
    virtual GUID* PLUGIN_CALL GetId(GUID* result) = 0;
#endif
    // Slot 5: the plug-in's kind code.
    virtual int PLUGIN_CALL GetKind() = 0;
    // Slot 6: reads the plug-in's settings; `reader` is used during the call only.
    virtual void PLUGIN_CALL LoadSettings(ISettingsReader* reader) = 0;
    // Slot 7: writes the plug-in's settings; `writer` is used during the call only.
    virtual void PLUGIN_CALL SaveSettings(ISettingsWriter* writer) = 0;
    // Slot 8: the property-page controller, owned by the plug-in object and
    // valid as long as it lives; no reference is added.
    virtual IPropertyListViewController* PLUGIN_CALL GetPropertyController() = 0;
};

class IFileImportPlugin : public IPlugin {
public:
    // Slot 9: file-dialog filter such as "*.txt"; a new BSTR the caller frees.
    virtual BSTR PLUGIN_CALL GetFileFilter() = 0;
    // Slot 10: name of the file format; a new BSTR the caller frees.
    virtual BSTR PLUGIN_CALL GetFormatName() = 0;
};

// Import of ground-based measurements (total-station field books).
class IGroundBasedMIP : public IFileImportPlugin {
public:
    // Slot 11: imports every file of `files` into `target`. Both belong to
    // the host and are used only during the call.
    virtual void PLUGIN_CALL Import(IEnumerator<const wchar_t*>* files, IImportTarget* target) = 0;
};

} // namespace Plugin
