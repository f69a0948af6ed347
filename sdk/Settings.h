// The host's settings store, seen from a plug-in. Implemented by the host,
// used only during the LoadSettings / SaveSettings call that hands it over.
#pragma once

#include "sdk/Platform.h"

namespace Plugin {

class ISettingsReader {
public:
    // Slot 0: the text under `key`, or a copy of `defaultValue`; a new BSTR
    // the caller frees. The import module never calls it.
    virtual BSTR PLUGIN_CALL ReadString(const wchar_t* key, const wchar_t* defaultValue) = 0;
    // Slot 1: the integer under `key`, or `defaultValue` when there is none.
    virtual int PLUGIN_CALL ReadInt(const wchar_t* key, int defaultValue) = 0;
};

class ISettingsWriter {
public:
    // Slot 0: stores a text under `key`. The import module never calls it.
    virtual void PLUGIN_CALL WriteString(const wchar_t* key, const wchar_t* value) = 0;
    // Slot 1: stores an integer under `key`.
    virtual void PLUGIN_CALL WriteInt(const wchar_t* key, int value) = 0;
};

} // namespace Plugin
