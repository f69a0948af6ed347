// Native builds (tests and tools only): a plain heap copy stands in for a
// system string.
#include "plugin/HostText.h"

#include <cstdlib>
#include <cwchar>

BSTR AllocateHostText(const wchar_t* text)
{
    const std::size_t length = std::wcslen(text);
    BSTR copy = static_cast<BSTR>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (copy)
        std::wmemcpy(copy, text, length + 1);
    return copy;
}

void FreeHostText(BSTR text)
{
    std::free(text);
}
