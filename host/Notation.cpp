#include "host/Notation.h"

#include <cstdlib>
#include <vector>

namespace Host {

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

bool AllDigits(const std::wstring& text)
{
    for (const wchar_t c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

double WholeNumber(const std::wstring& digits)
{
    double value = 0;
    for (const wchar_t c : digits)
        value = value * 10 + (c - L'0');
    return value;
}

// The digits as decimal places: "3" is 0.3, "55" is 0.55. Divided once,
// so that ".5" gives exactly 0.5.
double Fraction(const std::wstring& digits)
{
    double scale = 1;
    for (std::wstring::size_type i = 0; i < digits.size(); ++i)
        scale *= 10;
    return WholeNumber(digits) / scale;
}

} // namespace

bool ReadDecimal(const std::wstring& text, double* value)
{
    std::string ascii;
    bool digit = false;
    bool dot = false;
    for (std::wstring::size_type i = 0; i < text.size(); ++i) {
        const wchar_t c = text[i];
        if (IsDigit(c)) {
            digit = true;
        } else if (c == L'.' && !dot) {
            dot = true;
        } else if ((c == L'-' || c == L'+') && i == 0) {
        } else {
            return false;
        }
        ascii += static_cast<char>(c);
    }
    if (!digit)
        return false;
    // Only digits, one dot and a sign are left: strtod reads all of them
    // the same way in any C locale.
    *value = std::strtod(ascii.c_str(), 0);
    return true;
}

bool ReadDottedDms(const std::wstring& text, double* degrees)
{
    std::wstring rest = text;
    bool negative = false;
    if (!rest.empty() && (rest[0] == L'-' || rest[0] == L'+')) {
        negative = rest[0] == L'-';
        rest.erase(0, 1);
    }

    std::vector<std::wstring> groups(1);
    for (const wchar_t c : rest) {
        if (c == L'.')
            groups.emplace_back();
        else
            groups.back() += c;
    }
    if (groups.size() > 4)
        return false;

    bool anyDigit = false;
    for (std::vector<std::wstring>::size_type i = 0; i < groups.size(); ++i) {
        const std::wstring& group = groups[i];
        if (!AllDigits(group))
            return false;
        anyDigit = anyDigit || !group.empty();
        const bool last = i + 1 == groups.size();
        // Degrees may be empty; any later group only when nothing follows.
        if (i > 0 && group.empty() && !last)
            return false;
    }
    if (!anyDigit)
        return false;

    const std::wstring noGroup;
    const std::wstring& minutes = groups.size() > 1 ? groups[1] : noGroup;
    const std::wstring& seconds = groups.size() > 2 ? groups[2] : noGroup;
    const std::wstring& fraction = groups.size() > 3 ? groups[3] : noGroup;
    // A group that another follows is a full pair of digits.
    if (minutes.size() > 2 || (groups.size() > 2 && minutes.size() != 2))
        return false;
    if (groups.size() > 3 && seconds.size() != 2)
        return false;

    // Left-aligned pairs: a single digit stands for tens.
    const double minuteValue = WholeNumber(minutes) * (minutes.size() == 1 ? 10 : 1);
    const double secondValue = WholeNumber(seconds.substr(0, 2)) * (seconds.size() == 1 ? 10 : 1)
        + Fraction(seconds.size() > 2 ? seconds.substr(2) : fraction);
    if (minuteValue >= 60 || secondValue >= 60)
        return false;

    const double value = WholeNumber(groups[0]) + minuteValue / 60 + secondValue / 3600;
    *degrees = negative ? -value : value;
    return true;
}

} // namespace Host
