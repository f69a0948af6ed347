// Text conversions of the host: the plug-in speaks UTF-16, the console,
// the listings and the settings file speak UTF-8.
#pragma once

#include "text/Utf8.h"

#include <string>

namespace Host {

// The module's own codec (text/Utf8.h): UTF-8 from wide text, whatever the
// width of wchar_t, and wide text from strict UTF-8, each ill-formed piece
// becoming U+FFFD.
using Text::FromUtf8;
using Text::ToUtf8;

// "text" with quotes, backslashes and control characters escaped, for the
// call trace; null pointers show as null.
std::string Quote(const wchar_t* text);
std::string Quote(const std::wstring& text);

// ASCII case-insensitive comparison, for matching option values against
// the texts a plug-in offers.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b);

} // namespace Host
