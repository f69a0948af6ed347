#include "host/plan/Xml.h"

#include "host/text/WideText.h"

#include <cmath>
#include <cstdio>

namespace Host {
namespace Plan {

std::string XmlText(const std::wstring& text)
{
    std::wstring allowed;
    allowed.reserve(text.size());
    for (const wchar_t c : text) {
        const unsigned long code = static_cast<unsigned long>(c);
        const bool control = code < 0x20 && c != L'\t' && c != L'\n' && c != L'\r';
        allowed += control || code == 0xFFFE || code == 0xFFFF ? L'\uFFFD' : c;
    }
    // ToUtf8 already turns unpaired surrogates into U+FFFD.
    return XmlText(ToUtf8(allowed));
}

std::string XmlText(const std::string& utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (const char c : utf8) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default:
            // Bytes of UTF-8 text from the host are whole characters; a
            // control byte here can only come from our own texts.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r')
                out += "\xEF\xBF\xBD";
            else
                out += c;
        }
    }
    return out;
}

std::string Mm(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

} // namespace Plan
} // namespace Host
