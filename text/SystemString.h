// System strings (BSTR): the texts that cross the plug-in boundary as new
// strings which the receiver frees. Windows has these functions in
// oleaut32. The native builds get the stand-in of SystemStringPosix.cpp,
// the only one, which both the module and the host use: like a real
// system string it keeps the length in front of the first character, so a
// string made on one side is measured and freed correctly on the other,
// and one handed to the plain heap's free() is a fault the sanitizers see.
#pragma once

#include "sdk/Platform.h"

#if !defined(_WIN32)

// A new string holding a copy of `text` up to its NUL; null for a null text
// or when memory runs out.
BSTR SysAllocString(const wchar_t* text);
// Frees a string made by SysAllocString; null is allowed.
void SysFreeString(BSTR text);
// The length in characters kept in front of the string; 0 for null.
unsigned int SysStringLen(BSTR text);

#endif
