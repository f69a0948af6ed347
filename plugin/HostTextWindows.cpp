/*
 * Pairs system string allocation with SysFreeString for every host text.
 */
#include "plugin/HostText.h"

BSTR AllocateHostText(const wchar_t* text)
{
    return SysAllocString(text);
}

void FreeHostText(BSTR text)
{
    SysFreeString(text);
}
