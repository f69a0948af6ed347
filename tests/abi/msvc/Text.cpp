/*
 * Builds fixed-capacity byte lines for the log and reports, appending narrow and wide text,
 * integers, doubles at a set number of places and hex bytes through Append, which marks overflow
 * with "...". Lines go to standard output or error through WriteFile, each followed by a newline,
 * and small helpers measure and compare wide strings.
 */
#include "tests/abi/msvc/Text.h"

#include "tests/abi/msvc/Win32.h"

void Text::Append(char c)
{
    // A line that outgrows the buffer ends in "...", so a comparison fails
    // rather than matching a cut text.
    if (length < Capacity - 3) {
        bytes[length++] = c;
    } else if (length == Capacity - 3) {
        bytes[length++] = '.';
        bytes[length++] = '.';
        bytes[length++] = '.';
    }
    bytes[length] = 0;
}

Text& Text::operator<<(const char* text)
{
    for (; *text; ++text)
        Append(*text);
    return *this;
}

Text& Text::operator<<(const wchar_t* text)
{
    if (!text)
        return *this << "(null)";
    char utf8[Capacity];
    // Length -1 converts the terminator too; a text whose UTF-8 does not fit Capacity makes the
    // call fail and is replaced by a message.
    const int written = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, Capacity, 0, 0);
    if (written <= 0)
        return *this << "(text not convertible to UTF-8)";
    return *this << utf8;
}

Text& Text::operator<<(long long value)
{
    // Negating in unsigned arithmetic keeps the most negative value representable; digits are
    // gathered lowest first and appended in reverse.
    unsigned long long magnitude = value < 0 ? 0ull - (unsigned long long)value : (unsigned long long)value;
    char digits[24];
    int count = 0;
    do {
        digits[count++] = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0)
        Append('-');
    while (count)
        Append(digits[--count]);
    return *this;
}

Text& Text::Number(double value, int places)
{
    // Only NaN compares unequal to itself.
    if (value != value)
        return *this << "nan";
    unsigned long long scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const double magnitude = value < 0 ? -value : value;
    // Beyond what the scaled integer holds: no value of this host's comes
    // near, so show that it went wrong rather than a wrong number.
    if (magnitude * (double)scale >= 9.0e18)
        return *this << (value < 0 ? "-" : "") << "(out of range)";
    // Rounds half up on the magnitude. Example: 1.25 at six places gives scaled 1250000, integer 1
    // and fraction 250000, trimmed to 25 with shown 2, printed as "1.25"; 2.0 prints "2".
    const unsigned long long scaled = (unsigned long long)(magnitude * (double)scale + 0.5);
    unsigned long long fraction = scaled % scale;
    // A negative value that rounds to zero prints "0" without a sign.
    if (value < 0 && scaled != 0)
        Append('-');
    *this << (long long)(scaled / scale);
    if (fraction == 0)
        return *this;
    int shown = places;
    while (fraction % 10 == 0) {
        fraction /= 10;
        --shown;
    }
    char digits[24];
    for (int i = shown - 1; i >= 0; --i) {
        digits[i] = (char)('0' + fraction % 10);
        fraction /= 10;
    }
    Append('.');
    for (int i = 0; i < shown; ++i)
        Append(digits[i]);
    return *this;
}

Text& Text::Hex(const void* data, int size)
{
    static const char digits[] = "0123456789ABCDEF";
    const unsigned char* byte = static_cast<const unsigned char*>(data);
    for (int i = 0; i < size; ++i) {
        if (i)
            Append(' ');
        Append(digits[byte[i] >> 4]);
        Append(digits[byte[i] & 15]);
    }
    return *this;
}

bool Text::Equals(const char* other) const
{
    int i = 0;
    for (; i < length && other[i]; ++i)
        if (bytes[i] != other[i])
            return false;
    // Equal only if both end at the same place, so a prefix of the other text does not match.
    return i == length && other[i] == 0;
}

void Text::Clear()
{
    length = 0;
    bytes[0] = 0;
}

static void WriteLine(DWORD which, const Text& line)
{
    HANDLE stream = GetStdHandle(which);
    DWORD written = 0;
    WriteFile(stream, line.Bytes(), (DWORD)line.Size(), &written, 0);
    // The newline is a second write, not part of the line's bytes.
    WriteFile(stream, "\n", 1, &written, 0);
}

void PrintLine(const Text& line)
{
    WriteLine(STD_OUTPUT_HANDLE, line);
}

void PrintErrorLine(const Text& line)
{
    WriteLine(STD_ERROR_HANDLE, line);
}

int WideLength(const wchar_t* text)
{
    int length = 0;
    // A null pointer has length 0.
    while (text && text[length])
        ++length;
    return length;
}

bool WideEquals(const wchar_t* a, const wchar_t* b)
{
    // Null equals only null.
    if (!a || !b)
        return a == b;
    for (; *a && *a == *b; ++a, ++b) {
    }
    return *a == *b;
}
