// System error texts for people.
#pragma once

#include <string>

namespace Host {

// A system message text with its inserts filled: "%1" becomes `first`
// (the file the message is about), any other "%n" (with or without a
// "!format!" part) goes, "%%" is a percent sign, "%n" a line break,
// "%0" ends the text; trailing blanks and line breaks go too.
std::wstring FillInserts(const std::wstring& text, const std::wstring& first);

} // namespace Host
