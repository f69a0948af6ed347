/*
 * Filters the log's entries for expectations, keeping their order, and gives the shared text forms
 * that expectations are written in.
 */
#include "tests/support/CallLog.h"

#include "host/Format.h"
#include "host/Text.h"

std::vector<std::string> CallLog::TargetCalls() const
{
    std::vector<std::string> result;
    for (const std::string& entry : entries) {
        // An entry like "files.MoveNext()" has a dot before '(' and is left out. A dot only inside
        // the parentheses, as in BeginFile("a.txt"), still counts as a target call. An entry with
        // a dot but no '(' is left out.
        const std::string::size_type dot = entry.find('.');
        const std::string::size_type paren = entry.find('(');
        if (dot == std::string::npos || dot > paren)
            result.push_back(entry);
    }
    return result;
}

std::vector<std::string> CallLog::StartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    // An entry shorter than prefix never matches; an empty prefix matches every entry.
    for (const std::string& entry : entries)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            result.push_back(entry);
    return result;
}

// The reference host's text and number forms: the log reads like its trace.
std::string Utf8(const wchar_t* text)
{
    return Host::ToUtf8(text);
}

std::string Utf8(const std::wstring& text)
{
    return Host::ToUtf8(text);
}

std::wstring Wide(const std::string& utf8)
{
    return Host::FromUtf8(utf8);
}

std::string Quoted(const wchar_t* text)
{
    if (!text)
        return "null";
    return "\"" + Utf8(text) + "\"";
}

std::string FormatDouble(double value)
{
    return Host::FormatNumber(value);
}

std::string FormatFloat(float value)
{
    return Host::FormatFloat(value);
}
