// What the plug-in object says about itself.
#pragma once

#include "sdk/Platform.h"

namespace PluginIdentity {

extern const wchar_t* const Name;          // also the format name
extern const wchar_t* const FileFilter;
extern const wchar_t* const DeviceTypeKey; // settings key of the device type
extern const GUID Id;                      // {285D9577-8A1E-46DB-971D-5598BC65F75B}
const int Kind = 2;

} // namespace PluginIdentity
