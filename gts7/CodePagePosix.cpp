// Native builds (tests and tools): there is no thread ANSI code page, so the
// bytes of a field book are read as Windows-1252, the code page of a Western
// Windows installation. Like the Windows conversion without its strict flag,
// decoding never fails: bytes that make no character become U+FFFD.
#include "gts7/CodePage.h"

#include "text/Utf8.h"

CCodePageError::CCodePageError(unsigned long code)
    : std::runtime_error("code page conversion failed with error " + std::to_string(code)), code(code)
{
}

namespace {

// 0x80 to 0x9F of Windows-1252; the five bytes it leaves undefined map to
// the C1 controls of the same number, as Windows maps them. The other
// bytes are Latin-1.
const char16_t Windows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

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

} // namespace

std::wstring DecodeLine(const std::string& bytes, LineEncoding encoding)
{
    // Like the Windows conversion of a NUL-terminated text, the line ends
    // at its first NUL.
    const std::size_t nul = bytes.find('\0');
    const std::size_t length = nul == std::string::npos ? bytes.size() : nul;
    const unsigned char* data = reinterpret_cast<const unsigned char*>(bytes.data());
    return encoding == LineEncoding::Utf8 ? Text::FromUtf8(bytes.data(), length) : DecodeWindows1252(data, length);
}
