#include "host/text/ValueText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Host {

namespace {

// Appends `value` with at least `width` digits.
void AppendDigits(std::string& out, long long value, int width)
{
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    for (; count < width; --width)
        out += '0';
    while (count > 0)
        out += digits[--count];
}

} // namespace

std::string FormatDms(double degrees)
{
    // Round once, on whole hundredths of a second, so that 59.996" carries
    // into the next minute instead of showing as 60.00".
    const long long total = std::llround(std::fabs(degrees) * 360000.0);
    const long long wholeDegrees = total / 360000;
    const int minutes = static_cast<int>(total / 6000 % 60);
    const int hundredths = static_cast<int>(total % 6000);
    std::string text;
    if (degrees < 0 && total != 0)
        text += '-';
    AppendDigits(text, wholeDegrees, 1);
    text += "\u00B0";
    AppendDigits(text, minutes, 2);
    text += '\'';
    AppendDigits(text, hundredths / 100, 2);
    text += '.';
    if (hundredths % 10 == 0)
        AppendDigits(text, hundredths % 100 / 10, 1);
    else
        AppendDigits(text, hundredths % 100, 2);
    text += '"';
    return text;
}

std::string FormatLength(double metres)
{
    const long long tenthsOfMillimetre = std::llround(std::fabs(metres) * 10000.0);
    std::string text;
    if (metres < 0 && tenthsOfMillimetre != 0)
        text += '-';
    AppendDigits(text, tenthsOfMillimetre / 10000, 1);
    text += '.';
    AppendDigits(text, tenthsOfMillimetre % 10000, 4);
    if (text.back() == '0')
        text.pop_back();
    return text;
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
