// The host's property list: what a settings dialog shows of a plug-in's
// page. The plug-in fills it through its controller; the host (here the
// command line instead of a dialog) picks values, and the plug-in reads
// them back.
#pragma once

#include "host/CallTrace.h"

#include "sdk/PropertyList.h"

#include <string>
#include <vector>

namespace Host {

struct ComboChoice {
    int value = 0;
    std::wstring text;
    Plugin::IComboItem* item = 0; // the host's own reference, kept while shown
    std::string name;             // in the trace: item0, item1, ...
};

struct PropertyField {
    enum class Kind { Text, Combo, Check, Number };
    Kind kind = Kind::Text;
    int id = 0;
    bool editable = false;
    std::wstring label;
    std::wstring text;  // Text fields
    int value = 0;      // Combo and Check fields
    double number = 0;  // Number fields
    std::vector<ComboChoice> choices;

    // What the field shows: a combo's chosen text, a check's yes or no.
    std::wstring Shown() const;
};

class HostPropertyList : public Plugin::IPropertyList {
public:
    explicit HostPropertyList(CallTrace& trace) : trace(trace) {}
    ~HostPropertyList();

    void PLUGIN_CALL SetTitle(const wchar_t* title) override;
    bool PLUGIN_CALL AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value) override;
    bool PLUGIN_CALL AddComboField(int fieldId, bool editable, const wchar_t* label,
                                   Plugin::IEnumerator<Plugin::IComboItem*>* items, int currentValue) override;
    bool PLUGIN_CALL AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked) override;
    bool PLUGIN_CALL AddNumberField(int fieldId, bool editable, const wchar_t* label, double value) override;
    bool PLUGIN_CALL GetFieldText(int fieldId, BSTR* text) override;
    bool PLUGIN_CALL GetFieldValue(int fieldId, int* value) override;

    const std::wstring& Title() const { return title; }
    const std::vector<PropertyField>& Fields() const { return fields; }

    // The editable combo field that offers `text` (any case), as a user
    // picks it in a dialog; null when no field offers it.
    PropertyField* FindChoice(const std::wstring& text, int* value);
    // The texts every editable combo field offers, for an error message.
    std::vector<std::wstring> OfferedChoices() const;

    // Empties the list, giving back the references it holds on items.
    void Clear();

private:
    PropertyField* Find(int fieldId);
    PropertyField& Add(PropertyField::Kind kind, int fieldId, bool editable, const wchar_t* label);

    CallTrace& trace;
    std::wstring title;
    std::vector<PropertyField> fields;
    int itemNames = 0;
};

} // namespace Host
