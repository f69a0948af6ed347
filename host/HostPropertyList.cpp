/*
 * Holds the property page a plug-in fills: a title and fields added in order, each of text, combo,
 * check or number kind. Combo fields keep every non-null item the plug-in offered together with
 * one reference taken here, which Clear and the destructor give back. The host reads fields back
 * by id through GetFieldText and GetFieldValue, and matches typed text against the choices of
 * editable combo fields through FindChoice and OfferedChoices. Each plug-in call is traced, with
 * combo items named item0, item1 and so on.
 */
#include "host/HostPropertyList.h"

#include "host/Format.h"
#include "host/SystemString.h"
#include "host/Text.h"

namespace Host {

namespace {

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

} // namespace

std::wstring PropertyField::Shown() const
{
    // Combo shows the text of the first choice whose value matches; Check shows yes or no from
    // value; Number shows its double as FormatNumber writes it, so 0.1 shows as "0.1"; Text falls
    // through to text.
    switch (kind) {
    case Kind::Combo:
        for (const ComboChoice& choice : choices)
            if (choice.value == value)
                return choice.text;
        // A value the page does not offer is shown as the number it is.
        return std::to_wstring(value);
    case Kind::Check:
        return value ? L"yes" : L"no";
    case Kind::Number:
        return FromUtf8(FormatNumber(number));
    case Kind::Text:
        break;
    }
    return text;
}

HostPropertyList::~HostPropertyList()
{
    Clear();
}

void HostPropertyList::Clear()
{
    for (PropertyField& field : fields) {
        for (ComboChoice& choice : field.choices) {
            if (!choice.item)
                continue;
            Plugin::IComboItem* item = choice.item;
            // The pointer is cleared before Release, so a second Clear finds it null and skips it.
            choice.item = 0;
            CallTrace::Scope call(trace, choice.name + ".Release()");
            call.Result(Bool(item->Release()));
        }
    }
    // Clearing fields drops the choices whose references were just given back.
    fields.clear();
    title.clear();
}

PropertyField* HostPropertyList::Find(int fieldId)
{
    // With duplicate ids the field added first is the one found.
    for (PropertyField& field : fields)
        if (field.id == fieldId)
            return &field;
    return 0;
}

PropertyField& HostPropertyList::Add(PropertyField::Kind kind, int fieldId, bool editable, const wchar_t* label)
{
    fields.emplace_back();
    // The reference points into the vector and holds only until the next field is added, so
    // callers set the value at once.
    PropertyField& field = fields.back();
    field.kind = kind;
    field.id = fieldId;
    field.editable = editable;
    field.label = label ? label : L"";
    return field;
}

void PLUGIN_CALL HostPropertyList::SetTitle(const wchar_t* text)
{
    trace.Add("list.SetTitle(" + Quote(text) + ")");
    title = text ? text : L"";
}

bool PLUGIN_CALL HostPropertyList::AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value)
{
    trace.Add("list.AddTextField(" + std::to_string(fieldId) + ", " + Bool(editable) + ", " + Quote(label) + ", "
              + Quote(value) + ") -> true");
    Add(PropertyField::Kind::Text, fieldId, editable, label).text = value ? value : L"";
    return true;
}

bool PLUGIN_CALL HostPropertyList::AddComboField(int fieldId, bool editable, const wchar_t* label,
                                                 Plugin::IEnumerator<Plugin::IComboItem*>* items, int currentValue)
{
    CallTrace::Scope call(trace, "list.AddComboField(" + std::to_string(fieldId) + ", " + Bool(editable) + ", "
                                     + Quote(label) + ", items, " + std::to_string(currentValue) + ")");
    PropertyField& field = Add(PropertyField::Kind::Combo, fieldId, editable, label);
    field.value = currentValue;
    // Without items the combo field stays in the list with its current value and no choices, and
    // the call answers false.
    if (!items) {
        call.Result("false");
        return false;
    }
    // Walk from the start whatever the position, and keep every item (with
    // a reference of our own) for as long as the list shows it.
    trace.Add("items.Reset()");
    items->Reset();
    for (;;) {
        const bool valid = items->IsValid();
        trace.Add(std::string("items.IsValid() -> ") + Bool(valid));
        if (!valid)
            break;
        Plugin::IComboItem* item = items->GetCurrent();
        // The counter belongs to the list, not the call, so names stay unique across combo fields;
        // a null item uses up a name too.
        const std::string name = "item" + std::to_string(itemNames++);
        trace.Add("items.GetCurrent() -> " + (item ? name : std::string("null")));
        if (item) {
            trace.Add(name + ".AddRef()");
            item->AddRef();
            ComboChoice choice;
            choice.item = item;
            choice.name = name;
            choice.value = item->GetValue();
            trace.Add(name + ".GetValue() -> " + std::to_string(choice.value));
            choice.text = TakeSystemString(item->GetText());
            trace.Add(name + ".GetText() -> " + Quote(choice.text));
            field.choices.push_back(choice);
        }
        trace.Add("items.MoveNext()");
        items->MoveNext();
    }
    call.Result("true");
    return true;
}

bool PLUGIN_CALL HostPropertyList::AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked)
{
    trace.Add("list.AddCheckField(" + std::to_string(fieldId) + ", " + Bool(editable) + ", " + Quote(label) + ", "
              + Bool(checked) + ") -> true");
    Add(PropertyField::Kind::Check, fieldId, editable, label).value = checked ? 1 : 0;
    return true;
}

bool PLUGIN_CALL HostPropertyList::AddNumberField(int fieldId, bool editable, const wchar_t* label, double value)
{
    trace.Add("list.AddNumberField(" + std::to_string(fieldId) + ", " + Bool(editable) + ", " + Quote(label) + ", "
              + FormatNumber(value) + ") -> true");
    Add(PropertyField::Kind::Number, fieldId, editable, label).number = value;
    return true;
}

bool PLUGIN_CALL HostPropertyList::GetFieldText(int fieldId, BSTR* text)
{
    const PropertyField* field = Find(fieldId);
    const std::wstring shown = field ? field->Shown() : std::wstring();
    // With an unknown id *text is left unchanged; a found field gets a new system string even when
    // its text is empty.
    if (field && text)
        *text = NewSystemString(shown.c_str());
    trace.Add("list.GetFieldText(" + std::to_string(fieldId) + ") -> "
              + (field ? "true, " + Quote(shown) : std::string("false")));
    return field != 0;
}

bool PLUGIN_CALL HostPropertyList::GetFieldValue(int fieldId, int* value)
{
    const PropertyField* field = Find(fieldId);
    // Check fields hold 1 or 0 here, combo fields the value they were given.
    if (field && value)
        *value = field->value;
    trace.Add("list.GetFieldValue(" + std::to_string(fieldId) + ") -> "
              + (field ? "true, " + std::to_string(field->value) : std::string("false")));
    return field != 0;
}

PropertyField* HostPropertyList::FindChoice(const std::wstring& text, int* value)
{
    for (PropertyField& field : fields) {
        // Only editable combo fields take part; the comparison ignores case, and the first
        // matching choice in field order wins and writes its value.
        if (field.kind != PropertyField::Kind::Combo || !field.editable)
            continue;
        for (const ComboChoice& choice : field.choices) {
            if (SameIgnoringCase(choice.text, text)) {
                *value = choice.value;
                return &field;
            }
        }
    }
    return 0;
}

std::vector<std::wstring> HostPropertyList::OfferedChoices() const
{
    std::vector<std::wstring> texts;
    // Lists the texts of the same fields, in the same order, that FindChoice searches.
    for (const PropertyField& field : fields)
        if (field.kind == PropertyField::Kind::Combo && field.editable)
            for (const ComboChoice& choice : field.choices)
                texts.push_back(choice.text);
    return texts;
}

} // namespace Host
