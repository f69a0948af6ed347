// System strings (BSTR) across the boundary, seen from the host: the
// plug-in returns them for the host to free, and the host returns them
// from ReadString and GetFieldText.
#pragma once

#include "sdk/Platform.h"

#include <string>

namespace HostKit {

// A new system string the receiver frees.
BSTR NewSystemString(const wchar_t* text);

// The text of a string the plug-in returned, which is freed here; null
// reads as an empty text.
std::wstring TakeSystemString(BSTR text);

} // namespace HostKit
