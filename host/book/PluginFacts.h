// What the host learned of the plug-in itself: its identity, its property
// page as last shown, and the device type in force with where it came
// from.
#pragma once

#include "hostkit/PropertyList.h"

#include <string>
#include <vector>

namespace Host {

using HostKit::ComboChoice;
using HostKit::PropertyField;

struct PluginInfo {
    std::wstring name;
    std::wstring formatName;
    std::wstring filter;
    std::wstring id; // {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}
    int kind = 0;
    std::wstring version;     // from the DLL's version resource
    std::wstring description; // likewise
};

// The plug-in's property page as last shown.
struct PageSnapshot {
    std::wstring title;
    std::vector<PropertyField> fields; // without item references
};

// The device type the plug-in read the files as, and where it came from.
struct DeviceInForce {
    enum class Source {
        Default,    // the settings file holds none
        Unreadable, // the settings file's value is no whole number: the default
        File,       // read from the settings file
        Option      // chosen with --device
    };
    bool known = false;  // the plug-in's page has a choice field that shows it
    int value = 0;
    std::wstring shown;  // as the page shows it
    Source source = Source::Default;
    bool saved = true;   // with --device: the settings file was written

    // "Topcon, the plug-in's default: the settings file holds none"
    std::string Describe() const;
    // "default", "settings" or "option"
    const char* SourceName() const;
};

} // namespace Host
