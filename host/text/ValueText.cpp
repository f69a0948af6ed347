#include "host/text/ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Host {

namespace {

// Writes `value` with at least `width` digits, the last just before
// `end`; answers where the first stands.
char* Digits(char* end, long long value, int width)
{
    char* at = end;
    do {
        *--at = static_cast<char>('0' + value % 10);
        value /= 10;
        --width;
    } while (value > 0);
    for (; width > 0; --width)
        *--at = '0';
    return at;
}

// Appends `value` with at least `width` digits.
void AppendDigits(std::string& out, long long value, int width)
{
    char buffer[24];
    char* const end = buffer + sizeof buffer;
    const char* const begin = Digits(end, value, width);
    out.append(begin, static_cast<std::size_t>(end - begin));
}

} // namespace

void AppendDms(std::string& out, double degrees)
{
    // Round once, on whole hundredths of a second, so that 59.996" carries
    // into the next minute instead of showing as 60.00".
    const long long total = std::llround(std::fabs(degrees) * 360000.0);
    const long long wholeDegrees = total / 360000;
    const int minutes = static_cast<int>(total / 6000 % 60);
    const int hundredths = static_cast<int>(total % 6000);
    // Built backwards in one buffer, then appended at once.
    char buffer[48];
    char* const end = buffer + sizeof buffer;
    char* at = end;
    *--at = '"';
    at = hundredths % 10 == 0 ? Digits(at, hundredths % 100 / 10, 1) : Digits(at, hundredths % 100, 2);
    *--at = '.';
    at = Digits(at, hundredths / 100, 2);
    *--at = '\'';
    at = Digits(at, minutes, 2);
    *--at = '\xB0'; // U+00B0 in UTF-8: C2 B0
    *--at = '\xC2';
    at = Digits(at, wholeDegrees, 1);
    if (degrees < 0 && total != 0)
        *--at = '-';
    out.append(at, static_cast<std::size_t>(end - at));
}

std::string FormatDms(double degrees)
{
    std::string text;
    AppendDms(text, degrees);
    return text;
}

void AppendLength(std::string& out, double metres)
{
    const long long tenthsOfMillimetre = std::llround(std::fabs(metres) * 10000.0);
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* at = Digits(end, tenthsOfMillimetre % 10000, 4);
    *--at = '.';
    at = Digits(at, tenthsOfMillimetre / 10000, 1);
    if (metres < 0 && tenthsOfMillimetre != 0)
        *--at = '-';
    // Three decimals when the fourth is 0.
    out.append(at, static_cast<std::size_t>((end[-1] == '0' ? end - 1 : end) - at));
}

std::string FormatLength(double metres)
{
    std::string text;
    AppendLength(text, metres);
    return text;
}

void AppendInteger(std::string& out, long long value)
{
    if (value < 0) {
        out += '-';
        value = -value;
    }
    AppendDigits(out, value, 1);
}

std::string IsoDate(const std::string& text)
{
    if (text.size() != 8)
        return std::string();
    for (const char c : text)
        if (c < '0' || c > '9')
            return std::string();
    const int year = std::atoi(text.substr(0, 4).c_str());
    const int month = std::atoi(text.substr(4, 2).c_str());
    const int day = std::atoi(text.substr(6, 2).c_str());
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return std::string();
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > days[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::string();
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

std::string FormatDate(const std::string& text)
{
    const std::string iso = IsoDate(text);
    return iso.empty() ? text : iso;
}

} // namespace Host
