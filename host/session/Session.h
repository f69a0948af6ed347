// Session: the host's conversation with one plug-in object, in the order
// a host application holds it: identify the plug-in, load its settings,
// let the user change them on its property page, import, let go.
#pragma once

#include "host/audit/DeliveryAudit.h"
#include "host/book/FieldBook.h"
#include "host/book/PluginFacts.h"
#include "host/session/ConverterKinds.h"
#include "host/session/ImportObserver.h"
#include "host/session/ImportRecorder.h"
#include "host/session/SettingsStore.h"

#include "hostkit/CallLog.h"
#include "hostkit/Counted.h"
#include "hostkit/Options.h"
#include "hostkit/PropertyList.h"
#include "hostkit/Settings.h"

#include "sdk/Plugin.h"

#include <string>
#include <vector>

namespace Host {

std::wstring FormatGuid(const GUID& id);

class Session {
public:
    // Takes over the reference CreatePlugin returned.
    Session(Plugin::IPlugin* created, HostKit::CallLog& trace);
    ~Session();

    // Asks for the ground-based import interface and reads the plug-in's
    // identity; false (with the reason) when it is not such a plug-in.
    bool Open(std::string* error);
    const PluginInfo& Info() const { return info; }
    PluginInfo& Info() { return info; }

    // Where the plug-in's settings came from.
    enum class SettingsSource {
        Default,    // the file holds none: the plug-in's own defaults
        File,       // read from the file
        Unreadable  // the file's value is no whole number: the plug-in's default
    };

    // The plug-in's settings section in the store is named by its identifier.
    SettingsSource LoadSettings(const SettingsStore& store);

    // A setting the last LoadSettings read with a value other than the
    // default the plug-in offered for it: the settings file changed it.
    using ChangedSetting = HostKit::Settings::Differing;
    const std::vector<ChangedSetting>& ChangedSettings() const { return changedSettings; }

    // Picks `text` on the property page as a user does in a dialog, applies
    // the page and saves the settings into `store`. False (with the reason)
    // when no field offers the text or the plug-in refuses it.
    bool Choose(const std::wstring& text, SettingsStore& store, std::string* error);

    // Fills the page once more to show what the plug-in now holds, then
    // closes it without applying.
    PageSnapshot ShowPage();

    // Imports the books of `setup.names` into `book`, with their audit in
    // `audit`; false (with the reason) when the plug-in let an exception
    // escape.
    bool Import(FieldBook& book, DeliveryAudit& audit, ImportObserver& observer, const ImportSetup& setup,
                std::string* error);

    // The host objects the plug-in still holds references on after Import.
    const std::vector<std::string>& Leaks() const { return leaks; }

    // Gives back every reference on the plug-in's objects. After this the
    // plug-in's code must not run any more.
    void Close();

private:
    void FillPage();
    // Picks `text` on the filled page and asks whether it may be applied.
    bool Pick(const std::wstring& text, std::string* error);

    HostKit::CallLog& trace;
    // The host's answers; its converters get names of their own in the trace.
    HostKit::Options options;
    ConverterKinds kinds;
    // Outlives the plug-in, which may give back what it kept only when it goes.
    HostKit::Registry registry{trace, options};
    Plugin::IPlugin* created;
    Plugin::IGroundBasedMIP* plugin = 0;
    Plugin::IPropertyListViewController* controller = 0;
    HostKit::PropertyList list;
    PluginInfo info;
    std::vector<ChangedSetting> changedSettings;
    std::vector<std::string> leaks;
};

} // namespace Host
