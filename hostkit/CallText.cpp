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
    // Control characters are written as their codes, so that a trace shows
    // a point name holding ESC or a C1 byte instead of acting on it.
    std::string out = "\"";
    std::wstring run;
    for (const wchar_t* c = text; *c; ++c) {
        const unsigned code = static_cast<unsigned>(*c);
        const bool control = code < 0x20 || (code >= 0x7F && code <= 0x9F);
        if (!control && *c != L'"' && *c != L'\\') {
            run += *c;
            continue;
        }
        out += Text::ToUtf8(run);
        run.clear();
        switch (*c) {
        case L'"': out += "\\\""; break;
        case L'\\': out += "\\\\"; break;
        case L'\t': out += "\\t"; break;
        case L'\r': out += "\\r"; break;
        case L'\n': out += "\\n"; break;
        default: {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", code);
            out += escaped;
        }
        }
    }
    return out + Text::ToUtf8(run) + "\"";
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
