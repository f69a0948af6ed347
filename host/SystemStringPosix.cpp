// Native builds (tests only): a heap copy made with malloc stands in for a
// system string, as in the module's own native build.
#include "host/SystemString.h"

#include <cstdlib>
#include <cwchar>

namespace Host {

BSTR NewSystemString(const wchar_t* text)
{
    const std::size_t length = std::wcslen(text);
    BSTR copy = static_cast<BSTR>(std::malloc((length + 1) * sizeof(wchar_t)));
    if (copy)
        std::wmemcpy(copy, text, length + 1);
    return copy;
}

void FreeSystemString(BSTR text)
{
    std::free(text);
}

std::wstring TakeSystemString(BSTR text)
{
    std::wstring result = text ? std::wstring(text) : std::wstring();
    std::free(text);
    return result;
}

} // namespace Host
