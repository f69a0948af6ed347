#include "hostkit/CallText.h"

#include "text/Utf8.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace HostKit {

namespace {

bool Escaped(wchar_t c)
{
    const unsigned code = static_cast<unsigned>(c);
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || c == L'"' || c == L'\\';
}

const char Hex[] = "0123456789ABCDEF";

const double PowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8};

// `size` (from 0 up to 2^52) to the nearest whole number, ties to even:
// above 2^52 a double has no bits below the point, so the addition rounds
// as the machine rounds, to even. (MinGW's nearbyint saves and restores
// the floating-point state on every call.)
double RoundToWhole(double size)
{
    const double twoToThe52 = 4503599627370496.0;
    return (size + twoToThe52) - twoToThe52;
}

// `digits`, a whole number, as a decimal with `places` of them after the
// point, less its trailing zeros there: (1234500, 4) is 123.45.
char* PutDecimal(char* out, bool negative, std::uint64_t digits, int places)
{
    while (places >= 4 && digits % 10000 == 0) {
        digits /= 10000;
        places -= 4;
    }
    while (places > 0 && digits % 10 == 0) {
        digits /= 10;
        --places;
    }
    int count = 1;
    for (std::uint64_t power = 10; count < 19 && digits >= power; power *= 10)
        ++count;
    if (negative)
        *out++ = '-';
    const int whole = count > places ? count - places : 1; // "0" when all are places
    char* const end = out + whole + (places > 0 ? places + 1 : 0);
    char* digit = end;
    for (int place = 0; place < places; ++place) {
        *--digit = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    if (places > 0)
        *--digit = '.';
    while (digit > out) {
        *--digit = static_cast<char>('0' + digits % 10);
        digits /= 10;
    }
    return end;
}

// The shortest form of a value with few decimal places, which most values
// of a field book are, found without the general algorithm: scaled to a
// whole number of at most 13 digits, the one whole number near enough to
// it that reads back as the value, if there is one, holds the shortest
// digits (its trailing zeros gone). So small a number leaves no room for
// two such neighbours, nor for the scaling's rounding to pick the wrong one.
// Null when the value has no such form.
char* PutFewPlaces(char* out, double value)
{
    const double size = std::fabs(value);
    if (!(size >= 1e-4 && size < 1e13))
        return nullptr;
    const int places = size < 1e5 ? 8 : size < 1e9 ? 4 : 0;
    const double whole = RoundToWhole(size * PowersOfTen[places]);
    if (whole / PowersOfTen[places] != size)
        return nullptr;
    return PutDecimal(out, value < 0, static_cast<std::uint64_t>(whole), places);
}

// printf's %.8g of a single-precision value from 1 up to 10^8, exactly:
// the value times the power of ten that leaves 8 digits before the point
// is a whole number of at most 41 bits times a power of two, which a
// double holds exactly, so rounding it to a whole number (to even, as
// printf does) rounds the value itself. Null for any other value.
char* PutEightDigits(char* out, float value)
{
    const double size = std::fabs(static_cast<double>(value));
    if (!(size >= 1 && size < 1e8))
        return nullptr;
    int before = 1; // digits before the point
    while (before < 8 && size >= PowersOfTen[before])
        ++before;
    const double digits = RoundToWhole(size * PowersOfTen[8 - before]);
    if (digits >= 1e8) // rounded up to one more digit before the point
        return nullptr;
    return PutDecimal(out, value < 0, static_cast<std::uint64_t>(digits), 8 - before);
}

} // namespace

void AppendQuoted(std::string& out, const wchar_t* text)
{
    if (!text) {
        out += "null";
        return;
    }
    // Most texts are short and plain ASCII: copied as they are, through a
    // buffer, in one pass.
    char plain[64];
    std::size_t length = 0;
    plain[length++] = '"';
    const wchar_t* c = text;
    for (; *c && length < sizeof plain - 1; ++c) {
        const unsigned code = static_cast<unsigned>(*c);
        if (code < 0x20 || code >= 0x7F || code == '"' || code == '\\')
            break;
        plain[length++] = static_cast<char>(code);
    }
    if (!*c) {
        plain[length++] = '"';
        out.append(plain, length);
        return;
    }
    out.append(plain, length);
    // Control characters are written as their codes, so that a trace shows
    // a point name holding ESC or a C1 byte instead of acting on it. The
    // text between them goes to UTF-8 a run at a time: a surrogate pair
    // stays whole, a lone surrogate becomes U+FFFD.
    const wchar_t* run = c;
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

char* PutNumber(char* out, double value)
{
    // The shortest digits that read back as the same double, written as
    // printf's %g writes them: with an exponent only below 1e-4 and from
    // 1e15 on, so 100000 stays 100000.
    if (char* end = PutFewPlaces(out, value))
        return end;
    const double size = std::fabs(value);
    const std::chars_format form = size != 0 && (size < 1e-4 || size >= 1e15) ? std::chars_format::scientific
                                                                             : std::chars_format::fixed;
    return std::to_chars(out, out + NumberRoom, value, form).ptr;
}

void AppendNumber(std::string& out, double value)
{
    char buffer[NumberRoom];
    out.append(buffer, static_cast<std::size_t>(PutNumber(buffer, value) - buffer));
}

std::string FormatNumber(double value)
{
    std::string text;
    AppendNumber(text, value);
    return text;
}

char* NumberWriter::Put(char* out, double value)
{
    std::uint64_t valueBits;
    std::memcpy(&valueBits, &value, sizeof valueBits);
    if (length != 0 && valueBits == bits) {
        // All of `text`, a copy of known size, which needs no call.
        std::memcpy(out, text, sizeof text);
        return out + length;
    }
    char* const end = PutNumber(out, value);
    length = static_cast<std::size_t>(end - out);
    if (length > sizeof text) {
        length = 0;
        return end;
    }
    bits = valueBits;
    std::memcpy(text, out, sizeof text);
    return end;
}

void NumberWriter::Append(std::string& out, double value)
{
    char buffer[NumberRoom];
    out.append(buffer, static_cast<std::size_t>(Put(buffer, value) - buffer));
}

char* PutFloat(char* out, float value)
{
    // printf's %.8g, without printf: the general form at a precision
    // writes what printf writes, but for a NaN with its sign bit set, which
    // the Windows printf writes without the sign.
    if (std::isnan(value)) {
        std::memcpy(out, "nan", 3);
        return out + 3;
    }
    if (char* end = PutEightDigits(out, value))
        return end;
    return std::to_chars(out, out + NumberRoom, static_cast<double>(value), std::chars_format::general, 8).ptr;
}

void AppendFloat(std::string& out, float value)
{
    char buffer[NumberRoom];
    out.append(buffer, static_cast<std::size_t>(PutFloat(buffer, value) - buffer));
}

std::string FormatFloat(float value)
{
    std::string text;
    AppendFloat(text, value);
    return text;
}

char* PutInteger(char* out, long long value)
{
    return std::to_chars(out, out + NumberRoom, value).ptr;
}

void AppendInteger(std::string& out, long long value)
{
    char buffer[NumberRoom];
    out.append(buffer, static_cast<std::size_t>(PutInteger(buffer, value) - buffer));
}

const char* Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace HostKit
