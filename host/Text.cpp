/*
 * Text helpers for the call trace and for option matching: quoting wide text as escaped UTF-8, and
 * comparing texts with only ASCII letters folded.
 */
#include "host/Text.h"

#include <cstdio>

namespace Host {

std::string Quote(const wchar_t* text)
{
    if (!text)
        return "null";
    std::string out = "\"";
    // Escaping works on the UTF-8 bytes; bytes of 0x80 and above are read as unsigned below, so
    // multibyte characters pass through unescaped.
    for (const char ch : ToUtf8(text)) {
        switch (ch) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\r': out += "\\r"; break;
        case '\n': out += "\\n"; break;
        default:
            if (static_cast<unsigned char>(ch) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\x%02X", static_cast<unsigned>(ch));
                out += escaped;
            } else {
                out += ch;
            }
        }
    }
    return out + "\"";
}

std::string Quote(const std::wstring& text)
{
    return Quote(text.c_str());
}

bool SameIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    for (std::wstring::size_type i = 0; i < a.size(); ++i) {
        wchar_t x = a[i];
        wchar_t y = b[i];
        // Only A-Z fold, so "É" and "é" differ; equal lengths are required first, which folding
        // never changes.
        if (x >= L'A' && x <= L'Z')
            x = static_cast<wchar_t>(x - L'A' + L'a');
        if (y >= L'A' && y <= L'Z')
            y = static_cast<wchar_t>(y - L'A' + L'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace Host
