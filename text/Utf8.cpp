/*
 * Converts between UTF-8 and wide text, which is UTF-16 or UTF-32 depending on sizeof(wchar_t).
 * Decoding checks each lead byte and narrows the range of the second byte, and each ill-formed
 * piece gives one U+FFFD. AppendWide splits characters past U+FFFF into surrogate pairs when
 * wchar_t has 16 bits. Encoding joins surrogate pairs (16-bit only) and replaces lone surrogates
 * and out-of-range values. It writes through PutUtf8 into a fixed buffer that is flushed to the
 * string. Every ToUtf8 form ends in AppendUtf8.
 */
#include "text/Utf8.h"

#include <cwchar>

namespace Text {

namespace {

const char32_t Replacement = 0xFFFD;
const char32_t LastCodePoint = 0x10FFFF;

bool IsContinuation(unsigned char byte)
{
    // Continuation bytes have the pattern 10xxxxxx, that is 0x80 to 0xBF.
    return (byte & 0xC0) == 0x80;
}

bool IsHighSurrogate(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsLowSurrogate(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

void AppendWide(std::wstring& text, char32_t c)
{
    if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
        // For example, U+1F600 minus 0x10000 is 0xF600. Its high ten bits, 0x3D, give 0xD83D, and
        // its low ten bits, 0x200, give 0xDE00.
        c -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (c >> 10));
        text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        text += static_cast<wchar_t>(c);
    }
}

// Writes `c` at `out`; answers the end of what it wrote, at most 4 bytes.
char* PutUtf8(char* out, char32_t c)
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
        return out;
    }
    // The lead byte carries the top bits and each following byte carries six: U+20AC gives E2 82
    // AC.
    if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
    return out;
}

} // namespace

std::wstring FromUtf8(const char* text, std::size_t length)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    std::wstring wide;
    // The wide text never has more units than there were bytes, because a surrogate pair comes
    // from four bytes.
    wide.reserve(length);
    std::size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            wide += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        std::size_t needed = 0;
        char32_t c = 0;
        // The allowed range of the second byte rules out overlong forms,
        // surrogates and values past U+10FFFF; C0, C1 and F5 to FF lead
        // nothing.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            c = lead & 0x0F;
            // With E0, a second byte below A0 would encode a value below U+0800, which is an
            // overlong form.
            if (lead == 0xE0)
                low = 0xA0;
            // With ED, a second byte from A0 to BF would encode the surrogates D800 to DFFF.
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            c = lead & 0x07;
            // With F0, a second byte below 90 would be overlong, a value below U+10000.
            if (lead == 0xF0)
                low = 0x90;
            // With F4, a second byte above 8F would go past U+10FFFF.
            if (lead == 0xF4)
                high = 0x8F;
        }
        std::size_t taken = 1;
        // A lead byte outside every range leaves needed at 0. It is then taken alone and gives one
        // U+FFFD.
        bool whole = needed != 0;
        for (std::size_t k = 0; k < needed; ++k) {
            // Running out of bytes ends the piece: F0 9F 98 at the end takes three bytes and gives
            // a single U+FFFD.
            if (i + taken >= length) {
                whole = false;
                break;
            }
            const unsigned char next = bytes[i + taken];
            const bool allowed = k == 0 ? next >= low && next <= high : IsContinuation(next);
            // The rejected byte is not taken, so decoding resumes at it: D0 D0 96 gives U+FFFD
            // followed by U+0416.
            if (!allowed) {
                whole = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++taken;
        }
        AppendWide(wide, whole ? c : Replacement);
        i += taken;
    }
    return wide;
}

std::wstring FromUtf8(const std::string& bytes)
{
    return FromUtf8(bytes.data(), bytes.size());
}

void AppendUtf8(std::string& bytes, const wchar_t* text, std::size_t length)
{
    // Gathered in a buffer and appended a piece at a time: the names and
    // numbers of a call log are short, and come by the million.
    char buffer[256];
    char* out = buffer;
    for (std::size_t i = 0; i < length; ++i) {
        // The buffer is flushed while at least 4 bytes are free, which is the most PutUtf8 writes
        // for one character.
        if (out > buffer + sizeof buffer - 4) {
            bytes.append(buffer, static_cast<std::size_t>(out - buffer));
            out = buffer;
        }
        char32_t c = static_cast<char32_t>(text[i]);
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            continue;
        }
        // Only UTF-16 pairs surrogates; in UTF-32 each one stands alone.
        if (sizeof(wchar_t) == 2 && IsHighSurrogate(c) && i + 1 < length &&
            IsLowSurrogate(static_cast<char32_t>(text[i + 1]))) {
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, and the low
            // unit is then skipped.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<char32_t>(text[i + 1]) - 0xDC00);
            ++i;
        } else if (IsHighSurrogate(c) || IsLowSurrogate(c) || c > LastCodePoint) {
            c = Replacement;
        }
        out = PutUtf8(out, c);
    }
    // The last partly filled buffer is appended here; for empty input this appends nothing.
    bytes.append(buffer, static_cast<std::size_t>(out - buffer));
}

std::string ToUtf8(const wchar_t* text, std::size_t length)
{
    std::string bytes;
    // One byte is reserved for each unit, which fits ASCII; longer output grows the string.
    bytes.reserve(length);
    AppendUtf8(bytes, text, length);
    return bytes;
}

std::string ToUtf8(const std::wstring& text)
{
    return ToUtf8(text.data(), text.size());
}

std::string ToUtf8(const wchar_t* text)
{
    // A null pointer gives an empty text and never reaches wcslen.
    return text ? ToUtf8(text, std::wcslen(text)) : std::string();
}

} // namespace Text
