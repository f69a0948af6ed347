// Texts handed to the host: new system strings the caller frees.
#pragma once

#include "sdk/Platform.h"

BSTR AllocateHostText(const wchar_t* text);

// Frees a text made by AllocateHostText (for the module's own tests and
// tools; hosts call SysFreeString).
void FreeHostText(BSTR text);
