// The host's settings reader and writer for one "DeviceType" value: the
// reader answers `stored`, the writer logs what it is given.
#pragma once

#include "tests/support/CallLog.h"
#include "tests/support/HostCall.h"

#include "sdk/Sdk.h"

// One object is both reader and writer, so the next ReadInt answers what WriteInt was last given.
class FakeSettings : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
public:
    explicit FakeSettings(CallLog& log) : log(log) {}

    BSTR PLUGIN_CALL ReadString(const wchar_t* key, const wchar_t*) override
    {
        const HostCall::Scope hostCall;
        log.Add("settings.ReadString(" + Quoted(key) + ")");
        // No string is stored, so ReadString answers null for every key.
        return 0;
    }
    int PLUGIN_CALL ReadInt(const wchar_t* key, int defaultValue) override
    {
        const HostCall::Scope hostCall;
        log.Add("settings.ReadInt(" + Quoted(key) + ", " + std::to_string(defaultValue) + ")");
        // The default is only logged. The answer is stored, which is 0 until a test or WriteInt
        // sets it.
        return stored;
    }
    void PLUGIN_CALL WriteString(const wchar_t* key, const wchar_t*) override
    {
        const HostCall::Scope hostCall;
        log.Add("settings.WriteString(" + Quoted(key) + ")");
    }
    void PLUGIN_CALL WriteInt(const wchar_t* key, int value) override
    {
        const HostCall::Scope hostCall;
        log.Add("settings.WriteInt(" + Quoted(key) + ", " + std::to_string(value) + ")");
        // This makes a write followed by a read give back the written value.
        stored = value;
    }

    int stored = 0;

private:
    CallLog& log;
};
