/*
 * Converts command-line paths through Wine when the program runs under it, and reads, switches and
 * encodes in the thread's ANSI code page. UseCodePage picks a locale from a fixed table, sets it
 * with SetThreadLocale and reads it back with ThreadCodePage to confirm the switch.
 */
#include "host/program/PathsAndLocale.h"

#include "host/text/WideText.h"

#include <windows.h>

namespace Host {

namespace {

// Wine's own export for turning a POSIX path into a DOS one; absent on
// Windows, where a path that starts with '/' means the current drive's root.
typedef wchar_t*(CDECL* DosFileName)(const char* unixPath);

DosFileName WineDosFileName()
{
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    // On Windows the export is missing and GetProcAddress answers null, so ArgumentPath falls back
    // to the plain UTF-8 conversion.
    return kernel ? reinterpret_cast<DosFileName>(reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")))
                  : 0;
}

struct LocaleOfCodePage {
    int codePage;
    LCID locale;
};

// A locale whose ANSI code page each offered code page is.
const LocaleOfCodePage Locales[] = {
    {874, 0x041E},  {932, 0x0411},  {936, 0x0804},  {949, 0x0412},  {950, 0x0404},
    {1250, 0x0415}, {1251, 0x0419}, {1252, 0x0409}, {1253, 0x0408}, {1254, 0x041F},
    {1255, 0x040D}, {1256, 0x0401}, {1257, 0x0427}, {1258, 0x042A},
};

} // namespace

int ThreadCodePage()
{
    wchar_t text[8] = {};
    // The page comes as decimal text such as "1252"; a failed query, or text _wtoi cannot read,
    // gives 0.
    if (!GetLocaleInfoW(GetThreadLocale(), LOCALE_IDEFAULTANSICODEPAGE, text, 8))
        return 0;
    return _wtoi(text);
}

bool EncodeInCodePage(int codePage, const std::wstring& text, std::string* bytes)
{
    bytes->clear();
    if (text.empty())
        return true;
    const int length = static_cast<int>(text.size());
    BOOL defaulted = FALSE;
    // The first call only measures. With WC_NO_BEST_FIT_CHARS and the defaulted flag, a character
    // without an exact byte form fails the whole text rather than becoming a look-alike or the
    // default character.
    const int size = WideCharToMultiByte(static_cast<UINT>(codePage), WC_NO_BEST_FIT_CHARS, text.data(), length,
                                         nullptr, 0, nullptr, &defaulted);
    if (size <= 0 || defaulted)
        return false;
    bytes->resize(static_cast<std::size_t>(size));
    defaulted = FALSE;
    const int written = WideCharToMultiByte(static_cast<UINT>(codePage), WC_NO_BEST_FIT_CHARS, text.data(), length,
                                            &(*bytes)[0], size, nullptr, &defaulted);
    return written == size && !defaulted;
}

std::wstring ArgumentPath(const std::string& utf8)
{
    // "//server/share" is no POSIX path of a local file.
    if (utf8.size() > 1 && utf8[0] == '/' && utf8[1] != '/') {
        if (const DosFileName convert = WineDosFileName()) {
            // The DOS path lives on the process heap and is freed once copied.
            if (wchar_t* dos = convert(utf8.c_str())) {
                const std::wstring path = dos;
                HeapFree(GetProcessHeap(), 0, dos);
                return path;
            }
        }
    }
    return FromUtf8(utf8);
}

bool UseCodePage(int codePage, std::string* error)
{
    for (const LocaleOfCodePage& entry : Locales) {
        if (entry.codePage != codePage)
            continue;
        // The page is read back, as a successful SetThreadLocale alone does not show the page
        // changed.
        if (!SetThreadLocale(entry.locale) || ThreadCodePage() != codePage) {
            *error = "--code-page " + std::to_string(codePage) + ": the thread locale did not switch to it";
            return false;
        }
        return true;
    }
    *error = "--code-page " + std::to_string(codePage) + ": no Windows locale has it as its ANSI code page";
    return false;
}

} // namespace Host
