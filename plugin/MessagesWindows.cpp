#include "plugin/Messages.h"

#include <windows.h>

// The linker's symbol for the start of the module this code is linked
// into: the DLL's own string table, not the host program's.
extern "C" IMAGE_DOS_HEADER __ImageBase;

std::wstring LoadMessage(unsigned id)
{
    const HINSTANCE module = reinterpret_cast<HINSTANCE>(&__ImageBase);
    // With a length of 0 LoadStringW answers a read-only pointer into the
    // resource itself, so no text is cut to a buffer's size.
    const wchar_t* text = 0;
    const int length = LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text)
        return std::wstring();
    return std::wstring(text, static_cast<std::size_t>(length));
}
