// The host's side of the settings and the property page: the settings
// reader and writer, and the property list the plug-in fills. Every call
// goes to the call log.
#pragma once

#include "sdk/PropertyList.h"
#include "sdk/Settings.h"
#include "tests/abi/msvc/Text.h"

// Holds one integer, the device type, whatever the key; the log shows the
// key the plug-in named.
class Settings : public Plugin::ISettingsReader, public Plugin::ISettingsWriter {
public:
    explicit Settings(int stored) : stored(stored) {}

    BSTR ReadString(const wchar_t* key, const wchar_t* defaultValue) override;
    int ReadInt(const wchar_t* key, int defaultValue) override;
    void WriteString(const wchar_t* key, const wchar_t* value) override;
    void WriteInt(const wchar_t* key, int value) override;

    int stored;
};

// Walks the plug-in's combo items through every slot of the enumerator and
// of each item, keeps a reference on the item of value `keepValue`, and
// answers `chosen` when asked for the field's value.
class PropertyList : public Plugin::IPropertyList {
public:
    PropertyList(int keepValue, int chosen) : kept(0), keepValue(keepValue), chosen(chosen), itemCount(0) {}

    void SetTitle(const wchar_t* title) override;
    bool AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value) override;
    bool AddComboField(int fieldId, bool editable, const wchar_t* label,
                       Plugin::IEnumerator<Plugin::IComboItem*>* items, int currentValue) override;
    bool AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked) override;
    bool AddNumberField(int fieldId, bool editable, const wchar_t* label, double value) override;
    bool GetFieldText(int fieldId, BSTR* text) override;
    bool GetFieldValue(int fieldId, int* value) override;

    // The item the host kept, or null.
    Plugin::IComboItem* kept;
    // "item0", "item1", ... in the order the items were first seen.
    const char* NameOf(Plugin::IComboItem* item);

private:
    // Logs the item's value and text; answers the value.
    int LogItem(Plugin::IComboItem* item);

    int keepValue;
    int chosen;
    Plugin::IComboItem* items[4];
    int itemCount;
};

// Appends "text, length N" of a BSTR the plug-in answered, then frees it.
void LogAndFree(Text& line, BSTR text);
