/*
 * Gets the plug-in's CreatePlugin entry point. Under Windows it loads the DLL beside the test
 * program and looks up the export; natively it takes the linked-in function. A load failure is
 * stored as text rather than thrown, so the fixture can report it.
 */
#include "tests/support/PluginDll.h"

#if defined(_WIN32)

std::wstring PluginDll::Path()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(0, buffer, MAX_PATH);
    std::wstring path(buffer, length);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + L"gts7import.dll";
}

PluginDll::PluginDll() : module(0), create(0)
{
    module = LoadLibraryW(Path().c_str());
    if (!module) {
        error = "LoadLibraryW failed with error " + std::to_string(GetLastError());
        return;
    }
    // The cast goes through void* to turn the generic procedure pointer into the typed one.
    create = reinterpret_cast<CreatePluginFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, PLUGIN_EXPORT_NAME)));
    if (!create)
        error = "GetProcAddress(CreatePlugin) failed";
}

PluginDll::~PluginDll()
{
    if (module)
        FreeLibrary(module);
}

#else

#include "sdk/Export.h"

PluginDll::PluginDll() : create(&CreatePlugin) {}

PluginDll::~PluginDll() {}

#endif

Plugin::IGroundBasedMIP* PluginDll::NewPlugin() const
{
    // Loaded() must be true first, because create is called without a check.
    return static_cast<Plugin::IGroundBasedMIP*>(create());
}
