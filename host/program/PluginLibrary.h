// The plug-in DLL as a host application loads it: by full path with
// LoadLibraryW, its single export CreatePlugin, and its version resource.
#pragma once

#include "sdk/Plugin.h"

#include <string>

namespace Host {

class PluginLibrary {
public:
    PluginLibrary() {}
    ~PluginLibrary();

    // False, with the reason, when the file cannot be loaded or has no
    // CreatePlugin export.
    bool Load(const std::wstring& path, std::string* error);

    // A new plug-in object with one reference for the caller, or null.
    Plugin::IPlugin* Create() const;

    // FileVersion and FileDescription of the first language the version
    // resource lists; empty when there is none.
    void ReadVersion(std::wstring* version, std::wstring* description) const;

    // String `id` of the DLL's string table; empty when it has none.
    std::wstring LoadText(unsigned id) const;

    const std::wstring& FullPath() const { return fullPath; }

    // gts7import.dll in the folder of the running program.
    static std::wstring DefaultPath();

private:
    PluginLibrary(const PluginLibrary&) = delete;
    PluginLibrary& operator=(const PluginLibrary&) = delete;

    void* module = 0;
    void* create = 0;
    std::wstring fullPath;
};

} // namespace Host
