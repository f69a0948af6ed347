// System strings (BSTR) crossing the boundary: the plug-in returns them
// for the caller to free, and the host returns them from ReadString.
#pragma once

#include "sdk/Platform.h"

#include <string>

namespace Host {

// A new system string the receiver frees (text/SystemString.h).
BSTR NewSystemString(const wchar_t* text);

// The text of a string the plug-in returned, which is freed here; null
// reads as an empty text.
std::wstring TakeSystemString(BSTR text);

} // namespace Host
