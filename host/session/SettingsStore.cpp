/*
 * Keeps the settings file as a map of sections to keys to values and turns it into text and back.
 * Parse reads the lines one by one: a bracketed line changes the current section, a key=value line
 * sets a value in it, and any other line is skipped. Serialise writes the sections back in sorted
 * order and leaves out empty ones.
 */
#include "host/session/SettingsStore.h"

#include "host/text/WideText.h"

#include <sstream>

namespace Host {

namespace {

std::string Trimmed(const std::string& text)
{
    // Also strips '\r', which getline leaves at the end of each line of a CRLF file. A line of
    // blanks only becomes empty.
    const std::string::size_type first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const std::string::size_type last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

} // namespace

void SettingsStore::Parse(const std::string& utf8)
{
    std::istringstream lines(utf8);
    std::string line;
    std::wstring section;
    while (std::getline(lines, line)) {
        line = Trimmed(line);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            // "[ab]" names section "ab", and "[]" names the empty section. Keys that come before
            // any header go into that empty section.
            section = FromUtf8(line.substr(1, line.size() - 2));
            continue;
        }
        const std::string::size_type equals = line.find('=');
        // A line whose key is empty is skipped. A later duplicate key overwrites the earlier one.
        if (equals == std::string::npos || equals == 0)
            continue;
        // The line is split at the first '=', so " k = a=b " gives key "k" and value "a=b".
        Set(section, FromUtf8(Trimmed(line.substr(0, equals))), FromUtf8(Trimmed(line.substr(equals + 1))));
    }
}

std::string SettingsStore::Serialise() const
{
    std::string text;
    for (const auto& section : sections) {
        // Sections that Section created but nothing filled write no header. A blank line separates
        // each section from the one before it.
        if (section.second.empty())
            continue;
        if (!text.empty())
            text += "\n";
        text += "[" + ToUtf8(section.first) + "]\n";
        for (const auto& entry : section.second)
            text += ToUtf8(entry.first) + "=" + ToUtf8(entry.second) + "\n";
    }
    return text;
}

bool SettingsStore::Has(const std::wstring& section, const std::wstring& key) const
{
    const auto found = sections.find(section);
    return found != sections.end() && found->second.count(key) != 0;
}

std::wstring SettingsStore::Get(const std::wstring& section, const std::wstring& key) const
{
    const auto found = sections.find(section);
    if (found == sections.end())
        return std::wstring();
    const auto value = found->second.find(key);
    return value == found->second.end() ? std::wstring() : value->second;
}

void SettingsStore::Set(const std::wstring& section, const std::wstring& key, const std::wstring& value)
{
    sections[section][key] = value;
}

HostKit::SettingValues SettingsStore::SectionValues(const std::wstring& section) const
{
    const auto found = sections.find(section);
    return found == sections.end() ? HostKit::SettingValues() : found->second;
}

} // namespace Host
