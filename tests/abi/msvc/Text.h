// A line of UTF-8 text of bounded length, written without a C runtime:
// what the host logs and prints. Wide texts are converted as they are
// appended; numbers are written in decimal with a fixed number of places,
// trailing zeros dropped ("12.3", "-0.512064").
#pragma once

class Text {
public:
    static const int Capacity = 600;

    constexpr Text() : bytes{}, length(0) {}

    Text& operator<<(const char* text);
    // UTF-8 of `text`; "(null)" for a null pointer.
    Text& operator<<(const wchar_t* text);
    Text& operator<<(long long value);
    Text& operator<<(int value) { return *this << (long long)value; }
    Text& operator<<(unsigned long value) { return *this << (long long)value; }
    // `value` rounded to `places` decimals.
    Text& Number(double value, int places);
    // Each byte as two hex digits, separated by spaces.
    Text& Hex(const void* data, int size);

    const char* Bytes() const { return bytes; }
    int Size() const { return length; }
    bool Equals(const char* other) const;
    void Clear();

private:
    void Append(char c);

    char bytes[Capacity + 1];
    int length;
};

inline const char* TrueFalse(bool value)
{
    return value ? "true" : "false";
}

// Writes `line` and a line feed to standard output or standard error.
void PrintLine(const Text& line);
void PrintErrorLine(const Text& line);

// Zero-terminated wide texts, compared and measured without a runtime.
int WideLength(const wchar_t* text);
bool WideEquals(const wchar_t* a, const wchar_t* b);
