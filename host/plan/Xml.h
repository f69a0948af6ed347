// Text and numbers for an SVG document.
#pragma once

#include <string>

namespace Host {
namespace Plan {

// UTF-8 text fit for XML character data and attribute values: & < > " '
// become references, and characters XML 1.0 does not allow (control
// characters other than tab, line feed and carriage return, U+FFFE,
// U+FFFF, unpaired surrogates) become U+FFFD.
std::string XmlText(const std::wstring& text);
std::string XmlText(const std::string& utf8);

// A length in millimetres as a short attribute value: at most two
// decimals, no trailing zeros, never "-0".
std::string Mm(double value);

} // namespace Plan
} // namespace Host
