/*
 * Keeps the fields a plug-in adds to a settings page, in the order added, and answers the
 * plug-in's reads of them. Each Add call goes through Add, which appends a PropertyField.
 * AddComboField also walks the plug-in's enumerator and may hold a reference on each item; Clear,
 * which the destructor also runs, releases those references, and TakeItems hands them to the
 * caller instead. The host picks values with Choose or FindChoice, and GetFieldText and
 * GetFieldValue answer from the stored field. Each plug-in call is logged, and so are the calls
 * the list makes back on the enumerator and its items.
 */
#include "hostkit/PropertyList.h"

#include "hostkit/Bstr.h"
#include "hostkit/CallText.h"
#include "hostkit/HostCall.h"

#include "text/Utf8.h"

namespace HostKit {

// Only ASCII A to Z are folded, so "Abc" matches "aBC", but letters outside ASCII must match
// exactly; texts of different lengths never match.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::wstring::size_type i = 0; i < a.size(); ++i) {
        wchar_t x = a[i];
        wchar_t y = b[i];
        if (x >= L'A' && x <= L'Z')
            x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z')
            y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y)
            return false;
    }
    return true;
}

namespace {

std::string Field(int fieldId, bool editable, const wchar_t* label)
{
    // Builds the argument text that every Add call writes to the log: the id, the editable flag
    // and the quoted label.
    return std::to_string(fieldId) + ", " + Flag(editable) + ", " + Quote(label);
}

} // namespace

std::wstring PropertyField::Shown() const
{
    switch (kind) {
    // The first choice whose value matches wins, so when two choices share a value the earlier
    // text is shown.
    case Kind::Combo:
        for (const ComboChoice& choice : choices)
            if (choice.value == value)
                return choice.text;
        // A value the page does not offer is shown as the number it is.
        return std::to_wstring(value);
    case Kind::Check:
        // Any nonzero value shows as yes, although AddCheckField stores only 1 or 0.
        return value ? L"yes" : L"no";
    case Kind::Number:
        // The number is formatted as the log writes it, then converted from UTF-8.
        return Text::FromUtf8(FormatNumber(number));
    case Kind::Text:
        break;
    }
    return text;
}

PropertyList::~PropertyList()
{
    Clear();
}

void PropertyList::Clear()
{
    for (PropertyField& field : fields) {
        for (ComboChoice& choice : field.choices) {
            // A choice whose item was never kept, or was handed out by TakeItems, is skipped, so
            // no item is released twice.
            if (!choice.item)
                continue;
            Plugin::IComboItem* item = choice.item;
            // The pointer is cleared before Release, so the choice no longer holds the item once
            // its reference is given back; whatever Release answers is logged as the call's
            // result.
            choice.item = nullptr;
            CallLog::Scope call(log, choice.name + ".Release()");
            call.Result(Flag(item->Release()));
        }
    }
    fields.clear();
    title.clear();
}

std::vector<Plugin::IComboItem*> PropertyList::TakeItems()
{
    std::vector<Plugin::IComboItem*> items;
    for (PropertyField& field : fields) {
        for (ComboChoice& choice : field.choices) {
            if (choice.item)
                items.push_back(choice.item);
            // Every choice is cleared, so a later Clear releases none of these. The caller now
            // owns one reference for each item returned, and the fields stay in place.
            choice.item = nullptr;
        }
    }
    return items;
}

PropertyField* PropertyList::Find(int fieldId)
{
    // The first field with the id wins; Add does not refuse a duplicate id.
    for (PropertyField& field : fields)
        if (field.id == fieldId)
            return &field;
    return nullptr;
}

PropertyField& PropertyList::Add(PropertyField::Kind kind, int fieldId, bool editable, const wchar_t* label)
{
    // The reference points into the vector, so it, and any pointer from Find or FindChoice,
    // becomes invalid after a later Add or Clear.
    fields.emplace_back();
    PropertyField& field = fields.back();
    field.kind = kind;
    field.id = fieldId;
    field.editable = editable;
    // A null label is stored as an empty text.
    field.label = label ? label : L"";
    return field;
}

void PLUGIN_CALL PropertyList::SetTitle(const wchar_t* text)
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("list.SetTitle(" + Quote(text) + ")");
    title = text ? text : L"";
}

bool PLUGIN_CALL PropertyList::AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value)
{
    const HostCall::Scope mark;
    // The result true is logged up front because adding a text field cannot fail.
    if (log.On())
        log.Add("list.AddTextField(" + Field(fieldId, editable, label) + ", " + Quote(value) + ")", "true");
    Add(PropertyField::Kind::Text, fieldId, editable, label).text = value ? value : L"";
    return true;
}

void PropertyList::Keep(Plugin::IComboItem* item, ComboChoice& choice)
{
    if (log.On())
        log.Add(choice.name + ".AddRef()");
    // The reference is taken before the pointer is stored, so each stored item has a reference for
    // Clear to release.
    item->AddRef();
    choice.item = item;
}

bool PLUGIN_CALL PropertyList::AddComboField(int fieldId, bool editable, const wchar_t* label,
                                             Plugin::IEnumerator<Plugin::IComboItem*>* items, int currentValue)
{
    const HostCall::Scope mark;
    // With logging off, an empty text is passed and no call string is built.
    CallLog::Scope call(log, log.On() ? "list.AddComboField(" + Field(fieldId, editable, label) + ", items, "
                                            + std::to_string(currentValue) + ")"
                                      : std::string());
    // The field is added before items is checked, so a null enumerator still leaves a combo field
    // with the current value and no choices, and the call answers false.
    PropertyField& field = Add(PropertyField::Kind::Combo, fieldId, editable, label);
    field.value = currentValue;
    if (!items) {
        call.Result("false");
        return false;
    }
    // Without walkFromStart, the walk starts wherever the plug-in left the enumerator.
    if (walkFromStart) {
        if (log.On())
            log.Add("items.Reset()");
        items->Reset();
    }
    for (;;) {
        const bool valid = items->IsValid();
        if (log.On())
            log.Add(std::string("items.IsValid() -> ") + Flag(valid));
        if (!valid)
            break;
        Plugin::IComboItem* item = items->GetCurrent();
        ComboChoice choice;
        // The counter runs across every combo field and is not reset by Clear. A null item still
        // uses up a number: items A, null, B are logged as item0, item1 (null) and item2.
        choice.name = "item" + std::to_string(itemNames++);
        if (log.On())
            log.Add("items.GetCurrent() -> " + (item ? choice.name : std::string("null")));
        if (item) {
            // With keepEvery, the reference is taken before the item is asked anything. Otherwise
            // it is taken only after the value is known, and only when that value is in
            // keepValues.
            if (keepEvery)
                Keep(item, choice);
            choice.value = item->GetValue();
            if (log.On())
                log.Add(choice.name + ".GetValue() -> " + std::to_string(choice.value));
            choice.text = TakeSystemString(item->GetText());
            if (log.On())
                log.Add(choice.name + ".GetText() -> " + Quote(choice.text));
            if (!keepEvery && keepValues.count(choice.value))
                Keep(item, choice);
            // Null items add no choice.
            field.choices.push_back(choice);
        }
        if (log.On())
            log.Add("items.MoveNext()");
        items->MoveNext();
    }
    // The enumerator has just answered IsValid with false, so afterWalk receives it already past
    // its last item.
    if (afterWalk)
        afterWalk(items);
    call.Result("true");
    return true;
}

bool PLUGIN_CALL PropertyList::AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked)
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("list.AddCheckField(" + Field(fieldId, editable, label) + ", " + Flag(checked) + ")", "true");
    Add(PropertyField::Kind::Check, fieldId, editable, label).value = checked ? 1 : 0;
    return true;
}

bool PLUGIN_CALL PropertyList::AddNumberField(int fieldId, bool editable, const wchar_t* label, double value)
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("list.AddNumberField(" + Field(fieldId, editable, label) + ", " + FormatNumber(value) + ")", "true");
    Add(PropertyField::Kind::Number, fieldId, editable, label).number = value;
    return true;
}

bool PLUGIN_CALL PropertyList::GetFieldText(int fieldId, BSTR* text)
{
    const HostCall::Scope mark;
    const PropertyField* field = Find(fieldId);
    // An unknown id answers false and leaves *text untouched; a known id with a null text pointer
    // still answers true.
    const std::wstring shown = field ? field->Shown() : std::wstring();
    if (field && text)
        *text = NewSystemString(shown.c_str());
    if (log.On())
        log.Add("list.GetFieldText(" + std::to_string(fieldId) + ")",
                field ? "true, " + Quote(shown) : std::string("false"));
    return field != nullptr;
}

bool PLUGIN_CALL PropertyList::GetFieldValue(int fieldId, int* value)
{
    const HostCall::Scope mark;
    const PropertyField* field = Find(fieldId);
    // With answersShownValues off, a field answers only after Choose. Otherwise *value keeps what
    // the plug-in set and the call answers false.
    const bool answered = field && (answersShownValues || field->chosen);
    if (answered && value)
        *value = field->value;
    if (log.On())
        log.Add("list.GetFieldValue(" + std::to_string(fieldId) + ")",
                answered ? "true, " + std::to_string(field->value) : std::string("false"));
    // Runs after the answer has been logged, and runs for unknown ids too.
    if (afterFieldValue)
        afterFieldValue(fieldId);
    return answered;
}

bool PropertyList::Choose(int fieldId, int value)
{
    PropertyField* field = Find(fieldId);
    if (!field)
        return false;
    // Neither the field's kind nor its offered choices are checked; a combo value that no choice
    // has is shown by Shown as its number.
    field->value = value;
    field->chosen = true;
    return true;
}

PropertyField* PropertyList::FindChoice(const std::wstring& text, int* value)
{
    for (PropertyField& field : fields) {
        // Only editable combo fields are searched, in the order they were added, and the first
        // matching choice wins. value must not be null, and it is written only on a match.
        if (field.kind != PropertyField::Kind::Combo || !field.editable)
            continue;
        for (const ComboChoice& choice : field.choices) {
            if (SameIgnoringCase(choice.text, text)) {
                *value = choice.value;
                return &field;
            }
        }
    }
    return nullptr;
}

std::vector<std::wstring> PropertyList::OfferedChoices() const
{
    std::vector<std::wstring> texts;
    // Duplicate texts are kept, in field order and then choice order.
    for (const PropertyField& field : fields)
        if (field.kind == PropertyField::Kind::Combo && field.editable)
            for (const ComboChoice& choice : field.choices)
                texts.push_back(choice.text);
    return texts;
}

} // namespace HostKit
