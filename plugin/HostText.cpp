/*
 * Copies the caller's text into a new system string; null without memory.
 */
#include "plugin/HostText.h"

#include "text/SystemString.h"

BSTR AllocateHostText(const wchar_t* text)
{
    return SysAllocString(text);
}
