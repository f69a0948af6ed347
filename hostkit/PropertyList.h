// The host's property list: what a settings dialog shows of a plug-in's
// page. The plug-in fills it through its controller; the host picks values
// (a user in a dialog, or the command line), and the plug-in reads them
// back. Every call is logged, and so are the calls the list makes on the
// plug-in's enumerator and items while it walks them, with their answers:
//   list.AddComboField(0, true, "Тип прибора", items, 0)
//     items.IsValid() -> true   items.GetCurrent() -> item0   item0.GetValue() -> 0
#pragma once

#include "hostkit/CallLog.h"

#include "sdk/PropertyList.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace HostKit {

// ASCII case-insensitive comparison, for matching what a user typed
// against the texts a plug-in offers.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b);

struct ComboChoice {
    int value = 0;
    std::wstring text;
    Plugin::IComboItem* item = nullptr; // the list's own reference, while it keeps one
    std::string name;                   // in the log: item0, item1, ...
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
    bool chosen = false; // the host picked `value` (Choose)
    std::vector<ComboChoice> choices;

    // What the field shows: a combo's chosen text, a check's yes or no.
    std::wstring Shown() const;
};

class PropertyList : public Plugin::IPropertyList {
public:
    explicit PropertyList(CallLog& log) : log(log) {}
    ~PropertyList();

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

    // Picks `value` for field `fieldId`, as a user does; false when there
    // is no such field.
    bool Choose(int fieldId, int value);
    // The editable combo field that offers `text` (any case), with the
    // value of that choice; null when no field offers it.
    PropertyField* FindChoice(const std::wstring& text, int* value);
    // The texts every editable combo field offers, for an error message.
    std::vector<std::wstring> OfferedChoices() const;

    // Empties the list, giving back the references it holds on items.
    void Clear();
    // Hands the references the list holds on items to the caller.
    std::vector<Plugin::IComboItem*> TakeItems();

    // How the list walks a combo field's items: from the start whatever
    // the position (else from where the enumerator stands), keeping a
    // reference on every item (else on those with one of `keepValues`).
    bool walkFromStart = true;
    bool keepEvery = true;
    std::set<int> keepValues;
    // GetFieldValue answers a field's value as shown; else only a value
    // the host chose, and otherwise leaves the plug-in's variable alone.
    bool answersShownValues = true;
    // Run inside AddComboField after the walk, with the enumerator as the
    // page handed it over; inside GetFieldValue after the answer.
    std::function<void(Plugin::IEnumerator<Plugin::IComboItem*>*)> afterWalk;
    std::function<void(int fieldId)> afterFieldValue;

private:
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;

    PropertyField* Find(int fieldId);
    PropertyField& Add(PropertyField::Kind kind, int fieldId, bool editable, const wchar_t* label);
    void Keep(Plugin::IComboItem* item, ComboChoice& choice);

    CallLog& log;
    std::wstring title;
    std::vector<PropertyField> fields;
    int itemNames = 0;
};

} // namespace HostKit
