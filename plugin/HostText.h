// Texts handed to the host: new system strings (text/SystemString.h) that
// the caller frees with SysFreeString.
#pragma once

#include "sdk/Platform.h"

BSTR AllocateHostText(const wchar_t* text);
