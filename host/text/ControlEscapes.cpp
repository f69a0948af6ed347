/*
 * Turns text into UTF-8 for messages, writing each C0 control, DEL and C1 control as a \xNN
 * escape. For example, "a<tab>b" becomes "a\x09b".
 */
#include "host/text/ControlEscapes.h"

#include "text/Utf8.h"

#include <cstdio>

namespace Host {

bool IsControl(wchar_t c)
{
    // Unsigned whatever the width and sign of wchar_t.
    const unsigned long code = static_cast<unsigned long>(c) & 0xFFFFFFFFul;
    return code < 0x20 || (code >= 0x7F && code <= 0x9F);
}

std::string Printable(const std::wstring& text)
{
    // Text without controls is converted once. Otherwise the converted bytes go through the
    // escaping pass below.
    for (const wchar_t c : text)
        if (IsControl(c))
            return Printable(Text::ToUtf8(text));
    return Text::ToUtf8(text);
}

std::string Printable(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::string::size_type i = 0; i < utf8.size(); ++i) {
        unsigned code = static_cast<unsigned char>(utf8[i]);
        // A C1 control is the two bytes C2 80 to C2 9F.
        if (code == 0xC2 && i + 1 < utf8.size()) {
            const unsigned next = static_cast<unsigned char>(utf8[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                // Both bytes are consumed and printed as one escape: C2 85 becomes "\x85", not two
                // characters.
                code = next;
                ++i;
            }
        }
        if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            out += escaped;
        } else {
            out += utf8[i];
        }
    }
    return out;
}

} // namespace Host
