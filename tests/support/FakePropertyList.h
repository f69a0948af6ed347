// The host's property list, logging what a property page does with it into
// a CallLog:
//   list.SetTitle("Выбор типа прибора")
//   list.AddComboField(0, true, "Тип прибора", current 0)
//   list.item(0, "Topcon")            one entry per item, as the list walked them
//   list.GetFieldValue(0)
#pragma once

#include "tests/support/CallLog.h"

#include "sdk/Sdk.h"

#include <functional>
#include <set>

class FakePropertyList : public Plugin::IPropertyList {
public:
    explicit FakePropertyList(CallLog& log) : log(log) {}

    void PLUGIN_CALL SetTitle(const wchar_t* title) override;
    bool PLUGIN_CALL AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value) override;
    bool PLUGIN_CALL AddComboField(int fieldId, bool editable, const wchar_t* label,
                                   Plugin::IEnumerator<Plugin::IComboItem*>* items, int currentValue) override;
    bool PLUGIN_CALL AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked) override;
    bool PLUGIN_CALL AddNumberField(int fieldId, bool editable, const wchar_t* label, double value) override;
    bool PLUGIN_CALL GetFieldText(int fieldId, BSTR* text) override;
    bool PLUGIN_CALL GetFieldValue(int fieldId, int* value) override;

    // AddComboField takes a reference of its own (AddRef) on the items with
    // these values and keeps them in `kept`; the test releases them.
    std::set<int> keepValues;
    std::vector<Plugin::IComboItem*> kept;

    // Runs inside AddComboField after the walk, with the enumerator as the
    // page handed it over (now standing at its end).
    std::function<void(Plugin::IEnumerator<Plugin::IComboItem*>*)> onComboField;
    // AddComboField throws std::runtime_error after the walk.
    bool throwInAddComboField = false;

    // What GetFieldValue writes into the page's variable; without a value
    // the variable is left untouched.
    bool hasFieldValue = false;
    int fieldValue = 0;
    // GetFieldValue throws std::runtime_error after writing the value.
    bool throwInGetFieldValue = false;

private:
    CallLog& log;
};
