// The settings a plug-in reads in LoadSettings and writes in SaveSettings:
// texts by key, the plug-in's own section of wherever the host keeps them.
// Every call is logged:
//   settings.ReadInt("DeviceType", 0)   settings.WriteInt("DeviceType", 1)
#pragma once

#include "hostkit/CallLog.h"

#include "sdk/Settings.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace HostKit {

using SettingValues = std::map<std::wstring, std::wstring>;

// An integer as settings keep it: a whole decimal number that fits an int.
bool ReadSettingInt(const std::wstring& text, int* value);

class Settings final : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
public:
    // Over values of its own, or over `values` the host keeps.
    explicit Settings(CallLog& log) : log(log), values(own) {}
    Settings(CallLog& log, SettingValues& values) : log(log), values(values) {}

    BSTR PLUGIN_CALL ReadString(const wchar_t* key, const wchar_t* defaultValue) override;
    // A value that is no whole number reads as the default.
    int PLUGIN_CALL ReadInt(const wchar_t* key, int defaultValue) override;
    void PLUGIN_CALL WriteString(const wchar_t* key, const wchar_t* value) override;
    void PLUGIN_CALL WriteInt(const wchar_t* key, int value) override;

    const SettingValues& Values() const { return values; }
    void SetInt(const std::wstring& key, int value) { values[key] = std::to_wstring(value); }
    // The integer under `key`, if there is a readable one.
    std::optional<int> Int(const std::wstring& key) const;

    // What the reads found: a value the settings hold, or one that is no
    // whole number (the plug-in then got its default).
    bool FoundValue() const { return foundValue; }
    bool FoundUnreadable() const { return foundUnreadable; }
    // A write came.
    bool Changed() const { return changed; }

    // A read whose answer is not the default the plug-in offered with it:
    // a value the settings changed. Only the plug-in knows its defaults,
    // and it names them only in its reads.
    struct Differing {
        std::wstring key;
        std::wstring value;
        std::wstring defaultValue;
    };
    const std::vector<Differing>& DifferingReads() const { return differing; }

    // Fault: a read or write of these keys throws std::runtime_error,
    // after it is logged.
    std::set<std::wstring> throwOn;

private:
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    CallLog& log;
    SettingValues own;
    SettingValues& values;
    bool foundValue = false;
    bool foundUnreadable = false;
    bool changed = false;
    std::vector<Differing> differing;
};

} // namespace HostKit
