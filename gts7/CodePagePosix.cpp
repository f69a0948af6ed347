// Native builds (tests and tools): there is no thread ANSI code page, so the
// bytes of a field book are read as Windows-1252, the code page of a Western
// Windows installation. Like the Windows conversion without its strict flag,
// decoding never fails: bytes that make no character become U+FFFD.
#include "gts7/CodePage.h"

CCodePageError::CCodePageError(unsigned long code)
    : std::runtime_error("code page conversion failed with error " + std::to_string(code)), code(code)
{
}

namespace {

const char32_t Replacement = 0xFFFD;

// 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined map to
// the C1 controls of the same number, as Windows maps them. The other
// bytes are Latin-1.
const char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void Append(std::wstring& text, char32_t c)
{
    // Kept apart from the width of wchar_t: UTF-16 where it is 16 bits.
    if (sizeof(wchar_t) == 2 && c > 0xFFFF) {
        c -= 0x10000;
        text += static_cast<wchar_t>(0xD800 + (c >> 10));
        text += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
    } else {
        text += static_cast<wchar_t>(c);
    }
}

std::wstring DecodeWindows1252(const unsigned char* bytes, std::size_t length)
{
    std::wstring text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const unsigned char b = bytes[i];
        text += static_cast<wchar_t>(b >= 0x80 && b < 0xA0 ? Windows1252High[b - 0x80] : b);
    }
    return text;
}

bool IsContinuation(unsigned char b)
{
    return (b & 0xC0) == 0x80;
}

// Each ill-formed piece (a stray continuation byte, a sequence cut short,
// an overlong form, a surrogate, a value past U+10FFFF) becomes one U+FFFD,
// and decoding goes on at the first byte that cannot belong to it.
std::wstring DecodeUtf8(const unsigned char* bytes, std::size_t length)
{
    std::wstring text;
    text.reserve(length);
    std::size_t i = 0;
    while (i < length) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            text += static_cast<wchar_t>(lead);
            ++i;
            continue;
        }
        std::size_t needed = 0;
        char32_t c = 0;
        // The allowed range of the second byte rules out overlong forms,
        // surrogates and values past U+10FFFF.
        unsigned char low = 0x80, high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            needed = 1;
            c = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            needed = 2;
            c = lead & 0x0F;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            needed = 3;
            c = lead & 0x07;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            Append(text, Replacement);
            ++i;
            continue;
        }
        std::size_t taken = 1;
        bool whole = true;
        for (std::size_t k = 0; k < needed; ++k) {
            if (i + taken >= length) {
                whole = false;
                break;
            }
            const unsigned char next = bytes[i + taken];
            const bool allowed = k == 0 ? next >= low && next <= high : IsContinuation(next);
            if (!allowed) {
                whole = false;
                break;
            }
            c = (c << 6) | (next & 0x3F);
            ++taken;
        }
        Append(text, whole ? c : Replacement);
        i += taken;
    }
    return text;
}

} // namespace

std::wstring DecodeLine(const std::string& bytes, LineEncoding encoding)
{
    // Like the Windows conversion of a NUL-terminated text, the line ends
    // at its first NUL.
    const std::size_t nul = bytes.find('\0');
    const std::size_t length = nul == std::string::npos ? bytes.size() : nul;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return encoding == LineEncoding::Utf8 ? DecodeUtf8(data, length) : DecodeWindows1252(data, length);
}
