#include "host/program/Console.h"

#include "host/text/WideText.h"

#include <windows.h>
#include <shellapi.h>

namespace Host {

namespace {

HANDLE HandleOf(Stream stream)
{
    return GetStdHandle(stream == Stream::Output ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return handle != INVALID_HANDLE_VALUE && handle != 0 && GetConsoleMode(handle, &mode);
}

} // namespace

void Write(Stream stream, const std::string& utf8)
{
    const HANDLE handle = HandleOf(stream);
    if (handle == INVALID_HANDLE_VALUE || handle == 0 || utf8.empty())
        return;
    // Asked once per stream: under Wine GetConsoleMode is a round trip to
    // the wineserver, and a long listing or trace writes thousands of pieces.
    static const bool console[2] = {IsConsole(HandleOf(Stream::Output)), IsConsole(HandleOf(Stream::Error))};
    if (console[stream == Stream::Output ? 0 : 1]) {
        const std::wstring wide = FromUtf8(utf8);
        DWORD written = 0;
        WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, 0);
        return;
    }
    // A pipe may take less than asked for at once.
    const char* data = utf8.data();
    std::size_t left = utf8.size();
    while (left > 0) {
        DWORD written = 0;
        if (!WriteFile(handle, data, static_cast<DWORD>(left), &written, 0) || written == 0)
            return;
        data += written;
        left -= written;
    }
}

bool IsTerminal(Stream stream)
{
    return IsConsole(HandleOf(stream));
}

std::vector<std::string> Arguments()
{
    std::vector<std::string> arguments;
    int count = 0;
    wchar_t** list = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!list)
        return arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(ToUtf8(list[i]));
    LocalFree(list);
    return arguments;
}

} // namespace Host
