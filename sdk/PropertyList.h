// Property pages: the host shows a property list, the plug-in fills it
// through its controller and reads the chosen values back.
#pragma once

#include "sdk/Enumerator.h"
#include "sdk/RefCounted.h"

namespace Plugin {

// One entry of a combo field; made by the plug-in, counted on one thread.
class IComboItem : public IRefCounted {
public:
    // Slot 2: the value the field takes when this item is chosen.
    virtual int PLUGIN_CALL GetValue() = 0;
    // Slot 3: the text shown; a new BSTR the caller frees.
    virtual BSTR PLUGIN_CALL GetText() = 0;
};

// The host's property list. Not reference counted; owned by the host.
class IPropertyList {
public:
    // Slot 0: the page title.
    virtual void PLUGIN_CALL SetTitle(const wchar_t* title) = 0;
    // Slot 1: a free-text field. The import module never calls it.
    virtual bool PLUGIN_CALL AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value) = 0;
    // Slot 2: a combo field offering `items` (the plug-in's enumerator, used
    // during the call only; AddRef an item to keep it) with `currentValue`
    // selected. `editable` is true for a field the user may change.
    virtual bool PLUGIN_CALL AddComboField(int fieldId, bool editable, const wchar_t* label,
                                           IEnumerator<IComboItem*>* items, int currentValue) = 0;
    // Slot 3: a check box. The import module never calls it.
    virtual bool PLUGIN_CALL AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked) = 0;
    // Slot 4: a number field. The import module never calls it.
    virtual bool PLUGIN_CALL AddNumberField(int fieldId, bool editable, const wchar_t* label, double value) = 0;
    // Slot 5: the text of a field into *text (a new BSTR the caller frees).
    // The import module never calls it.
    virtual bool PLUGIN_CALL GetFieldText(int fieldId, BSTR* text) = 0;
    // Slot 6: the integer value of a field into *value; true when the field exists.
    virtual bool PLUGIN_CALL GetFieldValue(int fieldId, int* value) = 0;
};

// The plug-in's side of a property page. Not reference counted: it lives
// inside the plug-in object.
class IPropertyListViewController {
public:
    // Slot 0: fills `list` and keeps it for ApplyPropertyList.
    virtual void PLUGIN_CALL FillPropertyList(IPropertyList* list) = 0;
    // Slot 1: may field `fieldId` take `value`?
    virtual bool PLUGIN_CALL CanChangeValue(int fieldId, int value) = 0;
    // Slot 2: may the page be applied now?
    virtual bool PLUGIN_CALL CanApply() = 0;
    // Slot 3: reads the chosen values back from the list of the last fill.
    virtual void PLUGIN_CALL ApplyPropertyList() = 0;
    // Slot 4: the page was closed without applying.
    virtual void PLUGIN_CALL Dismiss() = 0;
};

} // namespace Plugin
