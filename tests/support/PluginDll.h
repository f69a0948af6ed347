// Loads gts7import.dll the way a host does: LoadLibraryW on the file next
// to the test program, GetProcAddress("CreatePlugin"). A native build has
// no DLL: there the module's export is linked into the test program, and
// the plug-in object is still reached only through CreatePlugin.
#pragma once

#include "sdk/Sdk.h"

#include <string>

class PluginDll {
public:
    PluginDll();
    ~PluginDll();

    bool Loaded() const { return create != 0; }
    // Why loading failed, for the test's message.
    const std::string& Error() const { return error; }

    CreatePluginFunction Create() const { return create; }
    // A new plug-in object with one reference, as the export gave it.
    Plugin::IGroundBasedMIP* NewPlugin() const;

#if defined(_WIN32)
    HMODULE Module() const { return module; }
    static std::wstring Path();
#endif

private:
    PluginDll(const PluginDll&) = delete;
    PluginDll& operator=(const PluginDll&) = delete;

#if defined(_WIN32)
    HMODULE module;
#endif
    CreatePluginFunction create;
    std::string error;
};
