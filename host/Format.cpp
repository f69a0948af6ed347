/*
 * Turns numbers and compact dates into the text the host's listings and traces show: angles as
 * degrees, minutes and seconds, lengths to tenths of a millimetre, doubles and floats as numbers,
 * and eight-digit dates as ISO dates. Each function stands alone and keeps no state.
 */
#include "host/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Host {

std::string FormatDms(double degrees)
{
    // Round once, on whole hundredths of a second, so that 59.996" carries
    // into the next minute instead of showing as 60.00".
    const long long total = std::llround(std::fabs(degrees) * 360000.0);
    // total counts hundredths of a second: 12.5° gives 4,500,000, so 12 degrees, 4,500,000 / 6000
    // % 60 = 30 minutes and 0 hundredths.
    const long long wholeDegrees = total / 360000;
    const int minutes = static_cast<int>(total / 6000 % 60);
    const int hundredths = static_cast<int>(total % 6000);
    char buffer[64];
    // A hundredths value ending in zero prints one decimal: 1230 shows as 12.3", while 1234 shows
    // as 12.34".
    if (hundredths % 10 == 0)
        std::snprintf(buffer, sizeof buffer, "%s%lld\u00B0%02d'%02d.%d\"", degrees < 0 && total != 0 ? "-" : "",
                      wholeDegrees, minutes, hundredths / 100, hundredths % 100 / 10);
    else
        std::snprintf(buffer, sizeof buffer, "%s%lld\u00B0%02d'%02d.%02d\"", degrees < 0 && total != 0 ? "-" : "",
                      wholeDegrees, minutes, hundredths / 100, hundredths % 100);
    return buffer;
}

std::string FormatLength(double metres)
{
    const long long tenthsOfMillimetre = std::llround(std::fabs(metres) * 10000.0);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s%lld.%04lld", metres < 0 && tenthsOfMillimetre != 0 ? "-" : "",
                  tenthsOfMillimetre / 10000, tenthsOfMillimetre % 10000);
    std::string text = buffer;
    // Only one trailing zero is dropped: 1.5 m rounds to 15000 tenths, prints "1.5000" and becomes
    // "1.500".
    if (text.back() == '0')
        text.pop_back();
    return text;
}

std::string FormatNumber(double value)
{
    // The shortest text that reads back as the same double.
    char buffer[64];
    const std::to_chars_result end = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end.ptr);
}

std::string FormatFloat(float value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.8g", static_cast<double>(value));
    return buffer;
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
    // Gregorian leap rule: "20240229" passes, while "19000229" and "20230229" come back empty.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    if (day > days[month - 1] + (month == 2 && leap ? 1 : 0))
        return std::string();
    return text.substr(0, 4) + "-" + text.substr(4, 2) + "-" + text.substr(6, 2);
}

std::string FormatDate(const std::string& text)
{
    const std::string iso = IsoDate(text);
    // Text that is not a valid compact date is shown unchanged.
    return iso.empty() ? text : iso;
}

} // namespace Host
