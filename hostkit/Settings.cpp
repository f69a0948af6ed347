/*
 * Answers a plug-in's setting reads and writes from a map of texts by key, either the object's own
 * map or one the host lends it. Each call is logged before anything else can fail. Reads record
 * whether a value was found or was unreadable, and which answers differ from the defaults offered.
 * Writes mark the settings as changed, and any key in throwOn makes its read or write throw once
 * it has been logged.
 */
#include "hostkit/Settings.h"

#include "hostkit/Bstr.h"
#include "hostkit/CallText.h"
#include "hostkit/HostCall.h"

#include <climits>
#include <stdexcept>

namespace HostKit {

namespace {

std::wstring KeyOf(const wchar_t* key)
{
    // A null key or value is treated as an empty text, so null and empty name the same entry.
    return key ? key : L"";
}

void ThrowOn(const std::set<std::wstring>& keys, const wchar_t* key)
{
    // Checking for an empty set first avoids building a key text on every call when no fault is
    // set.
    if (!keys.empty() && keys.count(KeyOf(key)))
        throw std::runtime_error("settings failure");
}

} // namespace

bool ReadSettingInt(const std::wstring& text, int* value)
{
    std::wstring::size_type i = 0;
    // Only a leading minus is accepted; a plus sign, spaces or an empty text fail.
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative)
        i = 1;
    // A lone minus has no digits, so it fails.
    if (i == text.size())
        return false;
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        number = number * 10 + (text[i] - L'0');
        // Stopping just past INT_MAX + 1 keeps the long long from overflowing on long runs of
        // digits while still letting INT_MIN through.
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    number = negative ? -number : number;
    // Only the negative side may reach INT_MAX + 1: with a 32-bit int, 2147483648 fails here,
    // while -2147483648 becomes INT_MIN and passes.
    if (number > INT_MAX || number < INT_MIN)
        return false;
    *value = static_cast<int>(number);
    return true;
}

std::optional<int> Settings::Int(const std::wstring& key) const
{
    const auto found = values.find(key);
    int value = 0;
    if (found == values.end() || !ReadSettingInt(found->second, &value))
        return std::nullopt;
    return value;
}

BSTR PLUGIN_CALL Settings::ReadString(const wchar_t* key, const wchar_t* defaultValue)
{
    const HostCall::Scope mark;
    const auto found = values.find(KeyOf(key));
    const bool held = found != values.end();
    const std::wstring value = held ? found->second : KeyOf(defaultValue);
    // Once any read has found a value, the flag stays set.
    foundValue = foundValue || held;
    if (log.On())
        log.Add("settings.ReadString(" + Quote(key) + ", " + Quote(defaultValue) + ")", Quote(value));
    // Throws after the read is logged, but before it can be recorded as differing.
    ThrowOn(throwOn, key);
    // A held value that equals the default is not recorded, because the plug-in would read the
    // same value without it.
    if (value != KeyOf(defaultValue))
        differing.push_back({KeyOf(key), value, KeyOf(defaultValue)});
    return NewSystemString(value.c_str());
}

int PLUGIN_CALL Settings::ReadInt(const wchar_t* key, int defaultValue)
{
    const HostCall::Scope mark;
    const auto found = values.find(KeyOf(key));
    int value = defaultValue;
    if (found != values.end()) {
        if (ReadSettingInt(found->second, &value)) {
            foundValue = true;
        } else {
            // An unreadable text falls back to the default and sets foundUnreadable, not
            // foundValue.
            value = defaultValue;
            foundUnreadable = true;
        }
    }
    if (log.On())
        log.Add("settings.ReadInt(" + Quote(key) + ", " + std::to_string(defaultValue) + ")", std::to_string(value));
    ThrowOn(throwOn, key);
    if (value != defaultValue)
        differing.push_back({KeyOf(key), std::to_wstring(value), std::to_wstring(defaultValue)});
    return value;
}

void PLUGIN_CALL Settings::WriteString(const wchar_t* key, const wchar_t* value)
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("settings.WriteString(" + Quote(key) + ", " + Quote(value) + ")");
    // A throwing write leaves both values and changed as they were.
    ThrowOn(throwOn, key);
    values[KeyOf(key)] = KeyOf(value);
    changed = true;
}

void PLUGIN_CALL Settings::WriteInt(const wchar_t* key, int value)
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("settings.WriteInt(" + Quote(key) + ", " + std::to_string(value) + ")");
    ThrowOn(throwOn, key);
    values[KeyOf(key)] = std::to_wstring(value);
    changed = true;
}

} // namespace HostKit
