// Loads gts7import.dll the way a host does: LoadLibraryW on the file next
// to the test program, GetProcAddress("CreatePlugin").
#pragma once

#include "sdk/Sdk.h"

#include <string>

#if defined(_WIN32)

class PluginDll {
public:
    PluginDll();
    ~PluginDll();

    bool Loaded() const { return module != 0 && create != 0; }
    // Why loading failed, for the test's message.
    const std::string& Error() const { return error; }

    HMODULE Module() const { return module; }
    CreatePluginFunction Create() const { return create; }
    // A new plug-in object with one reference, as the export gave it.
    Plugin::IGroundBasedMIP* NewPlugin() const;

    static std::wstring Path();

private:
    HMODULE module;
    CreatePluginFunction create;
    std::string error;
};

// Frees a BSTR and answers its text.
std::wstring TakeText(BSTR text);

#endif
