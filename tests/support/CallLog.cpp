#include "CallLog.h"

#include <cstdio>
#include <cstdlib>

std::vector<std::string> CallLog::TargetCalls() const
{
    std::vector<std::string> result;
    for (const std::string& entry : entries) {
        const std::string::size_type dot = entry.find('.');
        const std::string::size_type paren = entry.find('(');
        if (dot == std::string::npos || dot > paren)
            result.push_back(entry);
    }
    return result;
}

std::vector<std::string> CallLog::StartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const std::string& entry : entries)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            result.push_back(entry);
    return result;
}

// UTF-8 from UTF-16 (Windows) or UTF-32 (elsewhere) without relying on the
// width of wchar_t.
std::string Utf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (const wchar_t* p = text; *p; ++p) {
        unsigned long c = static_cast<unsigned long>(*p);
        if (sizeof(wchar_t) == 2 && c >= 0xD800 && c <= 0xDBFF && p[1]) {
            const unsigned long low = static_cast<unsigned long>(p[1]);
            if (low >= 0xDC00 && low <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
                ++p;
            }
        }
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Utf8(const std::wstring& text)
{
    return Utf8(text.c_str());
}

std::wstring Wide(const std::string& utf8)
{
    std::wstring out;
    for (std::string::size_type i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        unsigned long c = lead;
        int extra = 0;
        if (lead >= 0xF0) {
            c = lead & 0x07;
            extra = 3;
        } else if (lead >= 0xE0) {
            c = lead & 0x0F;
            extra = 2;
        } else if (lead >= 0xC0) {
            c = lead & 0x1F;
            extra = 1;
        }
        ++i;
        for (int k = 0; k < extra && i < utf8.size(); ++k, ++i)
            c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
        if (sizeof(wchar_t) == 2 && c >= 0x10000) {
            c -= 0x10000;
            out += static_cast<wchar_t>(0xD800 + (c >> 10));
            out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
        } else {
            out += static_cast<wchar_t>(c);
        }
    }
    return out;
}

std::string Quoted(const wchar_t* text)
{
    if (!text)
        return "null";
    return "\"" + Utf8(text) + "\"";
}

std::string FormatDouble(double value)
{
    char buffer[64];
    for (int precision = 15; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
        if (std::strtod(buffer, 0) == value)
            break;
    }
    return buffer;
}

std::string FormatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.8g", static_cast<double>(value));
    return buffer;
}
