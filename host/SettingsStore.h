// The host's settings: one section per plug-in (named by its identifier),
// keys with integer or text values, kept in a small UTF-8 text file:
//
//   [{285D9577-8A1E-46DB-971D-5598BC65F75B}]
//   DeviceType=1
//
// The plug-in reads and writes its section through SettingsReader and
// SettingsWriter during LoadSettings and SaveSettings.
#pragma once

#include "host/CallTrace.h"

#include "sdk/Settings.h"

#include <map>
#include <string>
#include <utility>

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

private:
    // (section, key) to value; the file is written in this sorted order.
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> values;
};

// An integer read back: a whole decimal number that fits an int.
bool ReadSettingInt(const std::wstring& text, int* value);

class SettingsReader : public Plugin::ISettingsReader {
public:
    SettingsReader(const SettingsStore& store, const std::wstring& section, CallTrace& trace)
        : store(store), section(section), trace(trace)
    {
    }
    BSTR PLUGIN_CALL ReadString(const wchar_t* key, const wchar_t* defaultValue) override;
    int PLUGIN_CALL ReadInt(const wchar_t* key, int defaultValue) override;

    // What the reads found: a value the file holds, or one it holds that
    // is no whole number (the plug-in then got its default).
    bool FoundValue() const { return foundValue; }
    bool FoundUnreadable() const { return foundUnreadable; }

private:
    bool foundValue = false;
    bool foundUnreadable = false;
    const SettingsStore& store;
    std::wstring section;
    CallTrace& trace;
};

class SettingsWriter : public Plugin::ISettingsWriter {
public:
    SettingsWriter(SettingsStore& store, const std::wstring& section, CallTrace& trace)
        : store(store), section(section), trace(trace)
    {
    }
    void PLUGIN_CALL WriteString(const wchar_t* key, const wchar_t* value) override;
    void PLUGIN_CALL WriteInt(const wchar_t* key, int value) override;

    bool Changed() const { return changed; }

private:
    SettingsStore& store;
    std::wstring section;
    CallTrace& trace;
    bool changed = false;
};

} // namespace Host
