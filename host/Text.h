// Text conversions of the host: the plug-in speaks UTF-16, the console,
// the listings and the settings file speak UTF-8.
#pragma once

#include <string>

namespace Host {

// UTF-8 from wide text, whatever the width of wchar_t (UTF-16 on Windows,
// UTF-32 in the native test build). Unpaired surrogates become U+FFFD.
std::string ToUtf8(const std::wstring& text);
std::string ToUtf8(const wchar_t* text);

// Wide text from UTF-8. Malformed bytes become U+FFFD.
std::wstring FromUtf8(const std::string& text);

// "text" with quotes, backslashes and control characters escaped, for the
// call trace; null pointers show as null.
std::string Quote(const wchar_t* text);
std::string Quote(const std::wstring& text);

// ASCII case-insensitive comparison, for matching option values against
// the texts a plug-in offers.
bool SameIgnoringCase(const std::wstring& a, const std::wstring& b);

} // namespace Host
