/*
 * Holds settings as a map from a section and key to a wide-string value, read from and written as
 * INI-style UTF-8 text. SettingsReader and SettingsWriter serve the plug-in's reads and writes
 * against one section of the store, logging each call to the trace. The reader notes whether a
 * value was found or unreadable, and the writer notes whether anything was written.
 */
#include "host/SettingsStore.h"

#include "host/SystemString.h"
#include "host/Text.h"

#include <climits>
#include <sstream>

namespace Host {

namespace {

// Carriage returns count as blanks, so CRLF text reads like LF text; a line of blanks gives an
// empty string.
std::string Trimmed(const std::string& text)
{
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

// "[Import]" opens section Import, and " Device = 3 " sets key Device to "3". Lines without '=',
// or that start with it, are skipped. Pairs before any header go to the section with an empty
// name, and a key seen twice keeps its last value.
void SettingsStore::Parse(const std::string& utf8)
{
    std::istringstream lines(utf8);
    std::string line;
    std::wstring section;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            section = FromUtf8(line.substr(1, line.size() - 2));
            continue;
        }
        const std::string::size_type equals = line.find('=');
        if (equals == std::string::npos || equals == 0)
            continue;
        Set(section, FromUtf8(Trimmed(line.substr(0, equals))), FromUtf8(Trimmed(line.substr(equals + 1))));
    }
}

std::string SettingsStore::Serialise() const
{
    std::string text;
    const std::wstring* section = 0;
    for (const auto& entry : values) {
        // A header is written whenever the section differs from the previous entry's; sections
        // after the first are set off by a blank line.
        if (!section || *section != entry.first.first) {
            section = &entry.first.first;
            if (!text.empty())
                text += "\n";
            text += "[" + ToUtf8(*section) + "]\n";
        }
        text += ToUtf8(entry.first.second) + "=" + ToUtf8(entry.second) + "\n";
    }
    return text;
}

bool SettingsStore::Has(const std::wstring& section, const std::wstring& key) const
{
    return values.count(std::make_pair(section, key)) != 0;
}

std::wstring SettingsStore::Get(const std::wstring& section, const std::wstring& key) const
{
    const auto found = values.find(std::make_pair(section, key));
    return found == values.end() ? std::wstring() : found->second;
}

void SettingsStore::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    values[std::make_pair(section, key)] = value;
}

// Accepts an optional '-' and then only digits: no '+', no blanks, and "" or "-" alone fail. The
// loop's bound keeps a long digit string from overflowing. Take "-2147483648": it reaches
// INT_MAX+1, is negated to INT_MIN and is accepted, while "2147483648" passes the loop but fails
// the final range check.
bool ReadSettingInt(const std::wstring& text, int* value)
{
    std::wstring::size_type i = 0;
    const bool negative = !text.empty() && text[0] == L'-';
    if (negative)
        i = 1;
    if (i == text.size())
        return false;
    long long number = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return false;
        number = number * 10 + (text[i] - L'0');
        if (number > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    number = negative ? -number : number;
    if (number > INT_MAX || number < INT_MIN)
        return false;
    *value = static_cast<int>(number);
    return true;
}

BSTR PLUGIN_CALL SettingsReader::ReadString(const wchar_t* key, const wchar_t* defaultValue)
{
    // A null key reads as the empty name, and a missing key gives the default, with null read as
    // "".
    const std::wstring name = key ? key : L"";
    const std::wstring value = store.Has(section, name) ? store.Get(section, name)
                                                        : std::wstring(defaultValue ? defaultValue : L"");
    // Set only when the store holds the key, not when the default was used.
    foundValue = foundValue || store.Has(section, name);
    trace.Add("settings.ReadString(" + Quote(key) + ", " + Quote(defaultValue) + ") -> " + Quote(value));
    return NewSystemString(value.c_str());
}

int PLUGIN_CALL SettingsReader::ReadInt(const wchar_t* key, int defaultValue)
{
    const std::wstring name = key ? key : L"";
    int value = defaultValue;
    // A value the file holds but that is no integer reads as the default.
    if (store.Has(section, name)) {
        if (ReadSettingInt(store.Get(section, name), &value)) {
            foundValue = true;
        } else {
            value = defaultValue;
            // This lets a caller tell a value that is present but no integer from one that is
            // absent.
            foundUnreadable = true;
        }
    }
    trace.Add("settings.ReadInt(" + Quote(key) + ", " + std::to_string(defaultValue) + ") -> "
              + std::to_string(value));
    return value;
}

void PLUGIN_CALL SettingsWriter::WriteString(const wchar_t* key, const wchar_t* value)
{
    // Each write marks the store changed, even when it repeats the value already held.
    trace.Add("settings.WriteString(" + Quote(key) + ", " + Quote(value) + ")");
    store.Set(section, key ? key : L"", value ? value : L"");
    changed = true;
}

void PLUGIN_CALL SettingsWriter::WriteInt(const wchar_t* key, int value)
{
    trace.Add("settings.WriteInt(" + Quote(key) + ", " + std::to_string(value) + ")");
    store.Set(section, key ? key : L"", std::to_wstring(value));
    changed = true;
}

} // namespace Host
