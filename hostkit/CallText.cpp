#include "hostkit/CallText.h"

#include "text/Utf8.h"

#include <charconv>
#include <cmath>

namespace HostKit {

namespace {

bool Escaped(wchar_t c)
{
    const unsigned code = static_cast<unsigned>(c);
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || c == L'"' || c == L'\\';
}

const char Hex[] = "0123456789ABCDEF";

} // namespace

void AppendQuoted(std::string& out, const wchar_t* text)
{
    if (!text) {
        out += "null";
        return;
    }
    // Control characters are written as their codes, so that a trace shows
    // a point name holding ESC or a C1 byte instead of acting on it. The
    // text between them goes to UTF-8 a run at a time: a surrogate pair
    // stays whole, a lone surrogate becomes U+FFFD.
    out += '"';
    const wchar_t* run = text;
    const wchar_t* c = text;
    for (; *c; ++c) {
        if (!Escaped(*c))
            continue;
        Text::AppendUtf8(out, run, static_cast<std::size_t>(c - run));
        run = c + 1;
        switch (*c) {
        case L'"': out += "\\\""; break;
        case L'\\': out += "\\\\"; break;
        case L'\t': out += "\\t"; break;
        case L'\r': out += "\\r"; break;
        case L'\n': out += "\\n"; break;
        default: {
            const unsigned code = static_cast<unsigned>(*c);
            const char escaped[] = {'\\', 'x', Hex[code >> 4], Hex[code & 0xF]};
            out.append(escaped, sizeof escaped);
        }
        }
    }
    Text::AppendUtf8(out, run, static_cast<std::size_t>(c - run));
    out += '"';
}

std::string Quote(const wchar_t* text)
{
    std::string out;
    AppendQuoted(out, text);
    return out;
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

void AppendFloat(std::string& out, float value)
{
    // printf's %.8g, without printf: the general form at a precision
    // writes what printf writes, but for a NaN with its sign bit set, which
    // the Windows printf writes without the sign.
    if (std::isnan(value)) {
        out += "nan";
        return;
    }
    char buffer[64];
    const std::to_chars_result end =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value), std::chars_format::general, 8);
    out.append(buffer, end.ptr);
}

std::string FormatFloat(float value)
{
    std::string text;
    AppendFloat(text, value);
    return text;
}

void AppendInteger(std::string& out, long long value)
{
    char buffer[24];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, end.ptr);
}

const char* Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace HostKit
