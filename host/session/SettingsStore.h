// The host's settings: one section per plug-in (named by its identifier),
// keys with integer or text values, kept in a small UTF-8 text file:
//
//   [{285D9577-8A1E-46DB-971D-5598BC65F75B}]
//   DeviceType=1
//
// The plug-in reads and writes its section through the kit's settings
// (hostkit/Settings.h) during LoadSettings and SaveSettings.
#pragma once

#include "hostkit/Settings.h"

#include <map>
#include <string>

namespace Host {

class SettingsStore {
public:
    // Reads the file's text; lines that are neither a section, a key=value
    // pair nor blank are ignored.
    void Parse(const std::string& utf8);
    std::string Serialise() const;

    bool Has(const std::wstring& section, const std::wstring& key) const;
    std::wstring Get(const std::wstring& section, const std::wstring& key) const;
    void Set(const std::wstring& section, const std::wstring& key, const std::wstring& value);

    // A section's values to read and write in place, made when missing;
    // a copy of them, empty when missing.
    HostKit::SettingValues& Section(const std::wstring& section) { return sections[section]; }
    HostKit::SettingValues SectionValues(const std::wstring& section) const;

private:
    // Section to key to value; the file is written in this sorted order.
    std::map<std::wstring, HostKit::SettingValues> sections;
};

} // namespace Host
