// The module's single export and the type a host casts GetProcAddress's
// answer to, side by side.
#pragma once

#include "sdk/Plugin.h"

#define PLUGIN_EXPORT_NAME "CreatePlugin"

extern "C" {
// Creates a new plug-in object holding one reference for the caller, or
// answers null when it cannot be made.
typedef Plugin::IPlugin* (*CreatePluginFunction)();
#if defined(PLUGIN_BUILDING_MODULE)
PLUGIN_EXPORT Plugin::IPlugin* CreatePlugin();
#endif
}
