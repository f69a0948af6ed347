/*
 * Records each property-list call the module makes in the test's call log, and opens a HostCall
 * scope first so that the host's allocations stay out of the module's counts. Most methods log
 * their field id and give a fixed answer. AddComboField walks the enumerator from where it stands,
 * logs each item's value and text, and keeps a reference on items whose values are in keepValues.
 * A test can hook onComboField to reach the enumerator after the walk, and can set flags that make
 * AddComboField or GetFieldValue throw after logging.
 */
#include "tests/support/FakePropertyList.h"

#include "tests/support/HostCall.h"

#include "host/SystemString.h"

#include <stdexcept>

namespace {

// Writes a bool as true or false, so the log does not show 1 or 0.
std::string Flag(bool flag)
{
    return flag ? "true" : "false";
}

} // namespace

void PLUGIN_CALL FakePropertyList::SetTitle(const wchar_t* title)
{
    // The scope is opened before the log's string is built, so that allocation counts as host
    // work.
    const HostCall::Scope hostCall;
    log.Add("list.SetTitle(" + Quoted(title) + ")");
}

bool PLUGIN_CALL FakePropertyList::AddTextField(int fieldId, bool, const wchar_t*, const wchar_t*)
{
    const HostCall::Scope hostCall;
    log.Add("list.AddTextField(" + std::to_string(fieldId) + ")");
    return true;
}

bool PLUGIN_CALL FakePropertyList::AddComboField(int fieldId, bool editable, const wchar_t* label,
                                                 Plugin::IEnumerator<Plugin::IComboItem*>* items,
                                                 int currentValue)
{
    const HostCall::Scope hostCall;
    log.Add("list.AddComboField(" + std::to_string(fieldId) + ", " + Flag(editable) + ", " + Quoted(label) +
            ", current " + std::to_string(currentValue) + ")");
    // The enumerator arrives standing on its first item.
    for (; items->IsValid(); items->MoveNext()) {
        Plugin::IComboItem* item = items->GetCurrent();
        const int value = item->GetValue();
        // The item's text arrives as a new system string that the receiver frees. TakeSystemString
        // takes it over before the text is quoted.
        log.Add("list.item(" + std::to_string(value) + ", " + Quoted(Host::TakeSystemString(item->GetText()).c_str()) + ")");
        if (keepValues.count(value)) {
            // The extra reference keeps the item alive after the enumerator is done with it. The
            // item stays in kept until a test takes it.
            item->AddRef();
            kept.push_back(item);
        }
    }
    // The hook runs after the loop, so it finds the enumerator at a point where IsValid is false.
    if (onComboField)
        onComboField(items);
    // The throw comes only after every item is logged and kept, so the log shows the whole walk
    // before the failure reaches the module.
    if (throwInAddComboField)
        throw std::runtime_error("property list failure");
    return true;
}

bool PLUGIN_CALL FakePropertyList::AddCheckField(int fieldId, bool, const wchar_t*, bool)
{
    const HostCall::Scope hostCall;
    log.Add("list.AddCheckField(" + std::to_string(fieldId) + ")");
    return true;
}

bool PLUGIN_CALL FakePropertyList::AddNumberField(int fieldId, bool, const wchar_t*, double)
{
    const HostCall::Scope hostCall;
    log.Add("list.AddNumberField(" + std::to_string(fieldId) + ")");
    return true;
}

bool PLUGIN_CALL FakePropertyList::GetFieldText(int fieldId, BSTR* text)
{
    const HostCall::Scope hostCall;
    log.Add("list.GetFieldText(" + std::to_string(fieldId) + ")");
    *text = 0;
    return false;
}

bool PLUGIN_CALL FakePropertyList::GetFieldValue(int fieldId, int* value)
{
    const HostCall::Scope hostCall;
    log.Add("list.GetFieldValue(" + std::to_string(fieldId) + ")");
    // Unless the test set hasFieldValue, *value is left as the caller had it, and the false answer
    // tells the caller so.
    if (hasFieldValue)
        *value = fieldValue;
    if (throwInGetFieldValue)
        throw std::runtime_error("property list failure");
    return hasFieldValue;
}
