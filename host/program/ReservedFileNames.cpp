/*
 * Decides whether the last component of a path is a name Windows opens as a DOS device, and words
 * the refusal of such a path.
 */
#include "host/program/ReservedFileNames.h"

#include "text/Utf8.h"

namespace Host {

namespace {

wchar_t Upper(wchar_t c)
{
    // Only ASCII letters are folded; any other character stays as it is.
    return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}

// COM and LPT take one digit from 1 to 9; Windows counts the Latin-1
// superscripts as digits too.
bool PortDigit(wchar_t c)
{
    return (c >= L'1' && c <= L'9') || c == L'\u00B9' || c == L'\u00B2' || c == L'\u00B3';
}

} // namespace

std::wstring DosDeviceOf(const std::wstring& path)
{
    // The last component; a drive letter ("C:aux.txt") is no part of it.
    std::wstring::size_type start = path.size() >= 2 && path[1] == L':' ? 2 : 0;
    const std::wstring::size_type separator = path.find_last_of(L"\\/");
    if (separator != std::wstring::npos && separator >= start)
        start = separator + 1;
    std::wstring::size_type end = path.find_first_of(L".:", start);
    if (end == std::wstring::npos)
        end = path.size();
    while (end > start && path[end - 1] == L' ')
        --end;

    std::wstring name;
    for (std::wstring::size_type i = start; i < end; ++i)
        name += Upper(path[i]);
    static const wchar_t* const fixed[] = {L"CON", L"PRN", L"AUX", L"NUL", L"CONIN$", L"CONOUT$"};
    for (const wchar_t* device : fixed)
        if (name == device)
            return name;
    // Exactly four characters, so "COM10" and a bare "LPT" are files.
    if (name.size() == 4 && (name.compare(0, 3, L"COM") == 0 || name.compare(0, 3, L"LPT") == 0)
        && PortDigit(name[3]))
        return name;
    return std::wstring();
}

std::string ReservedNameRefusal(const std::string& what, const std::wstring& device)
{
    return what + ": Windows opens this name as the device " + Text::ToUtf8(device)
        + ", not as a file (CON, PRN, AUX, NUL, COM1 to COM9 and LPT1 to LPT9 are reserved in every folder, "
          "with any extension); rename the file";
}

} // namespace Host
