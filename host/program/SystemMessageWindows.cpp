#include "host/program/SystemMessage.h"

#include "host/text/WideText.h"

#include <windows.h>

namespace Host {

namespace {

// FormatMessageW with `first` for "%1" and an empty text for every other
// insert up to "%99", the highest it knows: a message never reads past
// the arguments, whichever inserts it has.
std::wstring Format(DWORD source, const void* text, DWORD code, const std::wstring& first)
{
    DWORD_PTR inserts[99];
    inserts[0] = reinterpret_cast<DWORD_PTR>(first.c_str());
    for (int i = 1; i < 99; ++i)
        inserts[i] = reinterpret_cast<DWORD_PTR>(L"");
    wchar_t* buffer = 0;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_ARGUMENT_ARRAY | source, text,
                                        code, 0, reinterpret_cast<wchar_t*>(&buffer), 0,
                                        reinterpret_cast<va_list*>(inserts));
    std::wstring message;
    for (DWORD i = 0; i < length; ++i)
        if (buffer[i] != L'\r' || i + 1 == length || buffer[i + 1] != L'\n')
            message += buffer[i];
    if (buffer)
        LocalFree(buffer);
    // System messages end with a line break, some with a blank before it.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    return message;
}

} // namespace

std::string SystemMessage(unsigned long code, const std::wstring& file)
{
    const std::wstring message = Format(FORMAT_MESSAGE_FROM_SYSTEM, 0, code, file);
    return (message.empty() ? std::string() : ToUtf8(message) + " ") + "(error " + std::to_string(code) + ")";
}

std::wstring FormatMessageText(const std::wstring& text, const std::wstring& first)
{
    return Format(FORMAT_MESSAGE_FROM_STRING, text.c_str(), 0, first);
}

} // namespace Host
