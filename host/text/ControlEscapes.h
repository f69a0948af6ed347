// Text from a book, a plug-in or a command line as the console and the
// listing show it. Printed as it is, a control character in a point name
// could move the cursor, clear the screen or colour the terminal.
#pragma once

#include <string>

namespace Host {

// C0 (U+0000 to U+001F), DEL or C1 (U+0080 to U+009F).
bool IsControl(wchar_t c);

// UTF-8 with every control character written as \xNN, its code in two
// hexadecimal digits (ESC as \x1B, a tab as \x09); nothing else changes.
std::string Printable(const std::wstring& text);
std::string Printable(const std::string& utf8);

} // namespace Host
