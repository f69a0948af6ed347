/*
 * Defines the object's fixed self-description: display name, file filter, settings key and class
 * id.
 */
#include "plugin/PluginIdentity.h"

namespace PluginIdentity {

const wchar_t* const Name = L"Topcon GTS-7";
const wchar_t* const FileFilter = L"*.txt";
const wchar_t* const DeviceTypeKey = L"DeviceType";
const GUID Id = {0x285D9577, 0x8A1E, 0x46DB, {0x97, 0x1D, 0x55, 0x98, 0xBC, 0x65, 0xF7, 0x5B}};

} // namespace PluginIdentity
