#include "host/session/NumberReading.h"

#include <charconv>
#include <string>

namespace Host {

namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// A run of digits within a text, without copying it.
struct Digits {
    const wchar_t* begin = 0;
    std::size_t size = 0;

    bool Empty() const { return size == 0; }
};

double WholeNumber(Digits digits)
{
    double value = 0;
    for (std::size_t i = 0; i < digits.size; ++i)
        value = value * 10 + (digits.begin[i] - L'0');
    return value;
}

// The digits as decimal places: "3" is 0.3, "55" is 0.55. Divided once,
// so that ".5" gives exactly 0.5.
double Fraction(Digits digits)
{
    double scale = 1;
    for (std::size_t i = 0; i < digits.size; ++i)
        scale *= 10;
    return WholeNumber(digits) / scale;
}

Digits Part(Digits digits, std::size_t from, std::size_t count)
{
    if (from >= digits.size)
        return Digits{digits.begin + digits.size, 0};
    return Digits{digits.begin + from, count < digits.size - from ? count : digits.size - from};
}

// Powers of ten that a double holds exactly.
const double ExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Up to 15 digits with at most one '.': the digits as a whole number and
// how many follow the '.'. False for anything else, which the general
// reading takes.
bool ShortDecimal(std::wstring_view text, std::size_t at, double* value)
{
    if (text.size() - at > 16)
        return false;
    long long digits = 0;
    int count = 0;
    int decimals = -1;
    for (; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (IsDigit(c)) {
            digits = digits * 10 + (c - L'0');
            ++count;
            if (decimals >= 0)
                ++decimals;
        } else if (c == L'.' && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    if (count == 0 || count > 15)
        return false;
    // Both numbers are exact, so the one division rounds the decimal value
    // itself, as a correctly rounded reading does.
    *value = static_cast<double>(digits) / ExactPowers[decimals < 0 ? 0 : decimals];
    return true;
}

} // namespace

bool ReadDecimal(std::wstring_view text, double* value)
{
    // std::from_chars takes a '-' but no '+', and "inf" and "nan" as well:
    // the sign is read here, and only digits and dots are handed over.
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) {
        negative = text[0] == L'-';
        at = 1;
    }
    double number = 0;
    if (ShortDecimal(text, at, &number)) {
        *value = negative ? -number : number;
        return true;
    }
    std::string ascii(text.size() - at, '\0');
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        const wchar_t c = text[at + i];
        if (!IsDigit(c) && c != L'.')
            return false;
        ascii[i] = static_cast<char>(c);
    }
    const char* const end = ascii.data() + ascii.size();
    const std::from_chars_result read = std::from_chars(ascii.data(), end, number, std::chars_format::fixed);
    if (read.ec != std::errc() || read.ptr != end)
        return false;
    *value = negative ? -number : number;
    return true;
}

bool ReadDottedDms(std::wstring_view text, double* degrees)
{
    std::size_t at = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+')) {
        negative = text[0] == L'-';
        at = 1;
    }

    Digits groups[4];
    std::size_t count = 1;
    groups[0].begin = text.data() + at;
    for (; at < text.size(); ++at) {
        const wchar_t c = text[at];
        if (c == L'.') {
            if (count == 4)
                return false;
            groups[count].begin = text.data() + at + 1;
            ++count;
        } else if (IsDigit(c)) {
            ++groups[count - 1].size;
        } else {
            return false;
        }
    }

    bool anyDigit = false;
    for (std::size_t i = 0; i < count; ++i) {
        anyDigit = anyDigit || !groups[i].Empty();
        // Degrees may be empty; any later group only when nothing follows.
        if (i > 0 && groups[i].Empty() && i + 1 != count)
            return false;
    }
    if (!anyDigit)
        return false;

    const Digits minutes = count > 1 ? groups[1] : Digits();
    const Digits seconds = count > 2 ? groups[2] : Digits();
    const Digits fraction = count > 3 ? groups[3] : Digits();
    // A group that another follows is a full pair of digits.
    if (minutes.size > 2 || (count > 2 && minutes.size != 2))
        return false;
    if (count > 3 && seconds.size != 2)
        return false;

    // Left-aligned pairs: a single digit stands for tens.
    const double minuteValue = WholeNumber(minutes) * (minutes.size == 1 ? 10 : 1);
    const double secondValue = WholeNumber(Part(seconds, 0, 2)) * (seconds.size == 1 ? 10 : 1)
        + Fraction(seconds.size > 2 ? Part(seconds, 2, seconds.size) : fraction);
    if (minuteValue >= 60 || secondValue >= 60)
        return false;

    const double value = WholeNumber(groups[0]) + minuteValue / 60 + secondValue / 3600;
    *degrees = negative ? -value : value;
    return true;
}

} // namespace Host
