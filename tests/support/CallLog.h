// The tests' words for calls: the host kit's CallLog, into which the fake
// host's objects record every call they receive, one line each, in the
// order they came (hostkit/CallText.h has the forms), and the text forms
// that expectations are written in. A test reads as a field book in, a
// call list out.
#pragma once

#include "hostkit/CallLog.h"
#include "hostkit/CallText.h"

#include "text/Utf8.h"

#include <string>

using HostKit::CallLog;

inline std::string Utf8(const wchar_t* text)
{
    return Text::ToUtf8(text);
}

inline std::string Utf8(const std::wstring& text)
{
    return Text::ToUtf8(text);
}

inline std::wstring Wide(const std::string& utf8)
{
    return Text::FromUtf8(utf8);
}

// "text", or null.
inline std::string Quoted(const wchar_t* text)
{
    return HostKit::Quote(text);
}

// The shortest exact form.
inline std::string FormatDouble(double value)
{
    return HostKit::FormatNumber(value);
}

// %.8g
inline std::string FormatFloat(float value)
{
    return HostKit::FormatFloat(value);
}
