// System error texts for people.
#pragma once

#include <string>

namespace Host {

// The system's text for the error `code` with the file it is about in its
// inserts, then "(error N)": "C:\x.dll is not a valid Win32 application.
// (error 193)". Only the number when the system has no text for it.
std::string SystemMessage(unsigned long code, const std::wstring& file);

// A message text formatted as the system's are: "%1" becomes `first`,
// any other insert is empty; trailing blanks and line breaks go, and
// line breaks within are "\n".
std::wstring FormatMessageText(const std::wstring& text, const std::wstring& first);

} // namespace Host
