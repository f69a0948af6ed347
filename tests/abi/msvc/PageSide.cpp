/*
 * Implements the host's settings store and property list, logging each call the plug-in makes.
 * Settings keeps one integer that every ReadInt answers and every WriteInt replaces, whatever the
 * key, and answers null to every ReadString. PropertyList accepts every field, names combo items
 * item0 to item3 in first-seen order, and drives each combo enumerator through all its slots,
 * taking a reference on the item whose value matches keepValue. GetFieldValue answers the chosen
 * value, and GetFieldText answers no text.
 */
#include "tests/abi/msvc/PageSide.h"

#include "tests/abi/msvc/CallLog.h"
#include "tests/abi/msvc/Win32.h"

// ---- Settings ----

BSTR Settings::ReadString(const wchar_t* key, const wchar_t* defaultValue)
{
    Log().Begin() << "settings.ReadString(" << key << ", " << defaultValue << ")";
    // Answers null for every key; the default is only logged.
    return 0;
}

int Settings::ReadInt(const wchar_t* key, int defaultValue)
{
    Log().Begin() << "settings.ReadInt(" << key << ", " << defaultValue << ") -> " << stored;
    return stored;
}

void Settings::WriteString(const wchar_t* key, const wchar_t* value)
{
    Log().Begin() << "settings.WriteString(" << key << ", " << value << ")";
}

void Settings::WriteInt(const wchar_t* key, int value)
{
    Log().Begin() << "settings.WriteInt(" << key << ", " << value << ")";
    // A later ReadInt with any key answers this value.
    stored = value;
}

// ---- The property list ----

void LogAndFree(Text& line, BSTR text)
{
    // Null is logged as such and nothing is freed.
    if (!text) {
        line << "null";
        return;
    }
    // The length comes from SysStringLen rather than the terminator; the BSTR is freed here, so
    // the caller must not use it afterwards.
    line << text << ", length " << (long long)SysStringLen(text);
    SysFreeString(text);
}

const char* PropertyList::NameOf(Plugin::IComboItem* item)
{
    static const char* const names[] = {"item0", "item1", "item2", "item3"};
    for (int i = 0; i < itemCount; ++i)
        if (items[i] == item)
            return names[i];
    // Only four items get names; a fifth distinct item is logged as "another item" and not
    // remembered.
    if (itemCount == 4)
        return "another item";
    items[itemCount] = item;
    return names[itemCount++];
}

void PropertyList::SetTitle(const wchar_t* title)
{
    Log().Begin() << "list.SetTitle(" << title << ")";
}

bool PropertyList::AddTextField(int fieldId, bool editable, const wchar_t* label, const wchar_t* value)
{
    Log().Begin() << "list.AddTextField(" << fieldId << ", " << TrueFalse(editable) << ", " << label
                  << ", " << value << ")";
    return true;
}

// Every slot of the enumerator and of the items, as a host's combo box
// would use them: the enumerator comes standing on its first item; at the
// end MoveNext stays there; Reset goes back to the first.
bool PropertyList::AddComboField(int fieldId, bool editable, const wchar_t* label,
                                 Plugin::IEnumerator<Plugin::IComboItem*>* items, int currentValue)
{
    Log().Begin() << "list.AddComboField(" << fieldId << ", " << TrueFalse(editable) << ", " << label
                  << ", items, " << currentValue << ")";
    for (int walked = 0;; ++walked) {
        // The page offers two items; a list that never ends is a fault.
        if (walked == 4) {
            Log().Begin() << "items.IsValid() still true after 4 items";
            break;
        }
        const bool valid = items->IsValid();
        Log().Begin() << "items.IsValid() -> " << TrueFalse(valid);
        if (!valid)
            break;
        Plugin::IComboItem* item = items->GetCurrent();
        Log().Continue() << "items.GetCurrent() -> " << NameOf(item);
        // The matching item takes a reference that is not given back here; if two items match,
        // both keep a reference and kept ends on the later one.
        if (LogItem(item) == keepValue) {
            item->AddRef();
            Log().Continue() << NameOf(item) << ".AddRef()";
            kept = item;
        } else {
            // A reference taken and given back: the plug-in still holds its own.
            item->AddRef();
            const bool destroyed = item->Release();
            Log().Continue() << NameOf(item) << ".AddRef() " << NameOf(item)
                             << ".Release() -> " << TrueFalse(destroyed);
        }
        items->MoveNext();
        Log().Continue() << "items.MoveNext()";
    }
    // After the walk, the enumerator is moved once more past its end and checked, then Reset must
    // stand on the first item again.
    items->MoveNext();
    const bool validPastEnd = items->IsValid();
    Log().Continue() << "items.MoveNext() items.IsValid() -> " << TrueFalse(validPastEnd);
    items->Reset();
    const bool validAgain = items->IsValid();
    // GetCurrent is called only if Reset left the enumerator valid.
    Plugin::IComboItem* first = validAgain ? items->GetCurrent() : 0;
    Log().Begin() << "items.Reset() items.IsValid() -> " << TrueFalse(validAgain)
                  << " items.GetCurrent() -> " << (first ? NameOf(first) : "(not called)");
    return true;
}

int PropertyList::LogItem(Plugin::IComboItem* item)
{
    const int value = item->GetValue();
    Log().Continue() << NameOf(item) << ".GetValue() -> " << value;
    Text& line = Log().Continue() << NameOf(item) << ".GetText() -> ";
    // LogAndFree frees the string GetText answered.
    LogAndFree(line, item->GetText());
    return value;
}

bool PropertyList::AddCheckField(int fieldId, bool editable, const wchar_t* label, bool checked)
{
    Log().Begin() << "list.AddCheckField(" << fieldId << ", " << TrueFalse(editable) << ", " << label
                  << ", " << TrueFalse(checked) << ")";
    return true;
}

bool PropertyList::AddNumberField(int fieldId, bool editable, const wchar_t* label, double value)
{
    (Log().Begin() << "list.AddNumberField(" << fieldId << ", " << TrueFalse(editable) << ", " << label
                   << ", ")
        .Number(value, 6)
        << ")";
    return true;
}

bool PropertyList::GetFieldText(int fieldId, BSTR* text)
{
    Log().Begin() << "list.GetFieldText(" << fieldId << ")";
    *text = 0;
    return false;
}

bool PropertyList::GetFieldValue(int fieldId, int* value)
{
    Log().Begin() << "list.GetFieldValue(" << fieldId << ") -> " << chosen;
    *value = chosen;
    return true;
}
