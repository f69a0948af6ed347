/*
 * Wraps the system string calls: one allocates a BSTR for the receiver, the other copies one
 * received and frees it.
 */
#include "hostkit/Bstr.h"

#include "text/SystemString.h"

namespace HostKit {

BSTR NewSystemString(const wchar_t* text)
{
    return SysAllocString(text);
}

std::wstring TakeSystemString(BSTR text)
{
    std::wstring result = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    SysFreeString(text);
    return result;
}

} // namespace HostKit
