#include "hostkit/CallText.h"

#include "text/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace HostKit {

std::string Quote(const wchar_t* text)
{
    if (!text)
        return "null";
    std::string out = "\"";
    for (const char ch : Text::ToUtf8(text)) {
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

void AppendNumber(std::string& out, double value)
{
    // The shortest digits that read back as the same double, written as
    // printf's %g writes them: with an exponent only below 1e-4 and from
    // 1e15 on, so 100000 stays 100000.
    char buffer[400];
    const double size = std::fabs(value);
    const std::chars_format form = size != 0 && (size < 1e-4 || size >= 1e15) ? std::chars_format::scientific
                                                                             : std::chars_format::fixed;
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value, form);
    out.append(buffer, end.ptr);
}

std::string FormatNumber(double value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

std::string FormatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.8g", static_cast<double>(value));
    return buffer;
}

const char* Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace HostKit
