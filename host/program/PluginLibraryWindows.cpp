#include "host/program/PluginLibrary.h"

#include "host/program/SystemMessage.h"
#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

#include "sdk/Export.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace Host {

namespace {

std::wstring QueryString(const std::vector<char>& block, const std::wstring& path)
{
    void* value = 0;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &value, &length) || !value || length == 0)
        return std::wstring();
    std::wstring text(static_cast<const wchar_t*>(value), length);
    while (!text.empty() && text.back() == L'\0')
        text.pop_back();
    return text;
}

bool IsFile(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// LoadLibraryW looks for NAME.dll when the file name has no extension: a
// file of that name is loaded itself, with a trailing dot that says the
// name is the whole of it.
std::wstring LoadName(const std::wstring& path)
{
    const std::wstring::size_type name = path.find_last_of(L"\\/");
    const std::wstring::size_type dot = path.find_last_of(L'.');
    const bool extension = dot != std::wstring::npos && (name == std::wstring::npos || dot > name);
    return extension || !IsFile(path) ? path : path + L".";
}

// Why the file could not be loaded. For a file that is there, the
// system's own words mislead: "not a valid Win32 application" or "Bad EXE
// format" (193) of a file that is no DLL, or a DLL for another machine,
// and "Module not found" (126) where the loader looked for another file
// or a DLL the file needs is missing.
std::string WhyNotLoaded(DWORD code, const std::wstring& path)
{
    const std::string number = " (error " + std::to_string(code) + ")";
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return "it is a folder" + number;
    if (IsFile(path) && (code == ERROR_MOD_NOT_FOUND || code == ERROR_BAD_EXE_FORMAT))
        return "it is not a plug-in DLL that Windows can load" + number;
    return SystemMessage(code, path);
}

} // namespace

PluginLibrary::~PluginLibrary()
{
    if (module)
        FreeLibrary(static_cast<HMODULE>(module));
}

std::wstring PluginLibrary::DefaultPath()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(0, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            path.erase(path.find_last_of(L"\\/") + 1);
            return path + L"gts7import.dll";
        }
        buffer.resize(buffer.size() * 2);
    }
}

bool PluginLibrary::Load(const std::wstring& path, std::string* error)
{
    // A bare file name would make LoadLibraryW search the system folders:
    // a plug-in is always loaded from the file the user named.
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, 0, 0);
    std::vector<wchar_t> buffer(needed ? needed : 1);
    const DWORD length = GetFullPathNameW(path.c_str(), static_cast<DWORD>(buffer.size()), buffer.data(), 0);
    fullPath = length && length < buffer.size() ? std::wstring(buffer.data(), length) : path;

    HMODULE loaded = LoadLibraryW(LoadName(fullPath).c_str());
    if (!loaded) {
        const DWORD code = GetLastError();
        *error = "cannot load the plug-in " + Printable(fullPath) + ": " + WhyNotLoaded(code, fullPath);
        return false;
    }
    module = loaded;
    create = reinterpret_cast<void*>(GetProcAddress(loaded, PLUGIN_EXPORT_NAME));
    if (!create) {
        *error = Printable(fullPath) + " is no plug-in: it has no export " PLUGIN_EXPORT_NAME;
        return false;
    }
    return true;
}

Plugin::IPlugin* PluginLibrary::Create() const
{
    return create ? reinterpret_cast<CreatePluginFunction>(create)() : 0;
}

std::wstring PluginLibrary::LoadText(unsigned id) const
{
    // With a length of 0 LoadStringW answers a read-only pointer into the
    // resource itself, so no text is cut to a buffer's size.
    const wchar_t* text = 0;
    const int length = module ? LoadStringW(static_cast<HMODULE>(module), id, reinterpret_cast<LPWSTR>(&text), 0) : 0;
    return length > 0 && text ? std::wstring(text, static_cast<std::size_t>(length)) : std::wstring();
}

void PluginLibrary::ReadVersion(std::wstring* version, std::wstring* description) const
{
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(fullPath.c_str(), &handle);
    if (size == 0)
        return;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(fullPath.c_str(), 0, size, block.data()))
        return;
    struct Translation {
        WORD language;
        WORD codePage;
    };
    void* value = 0;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length) || length < sizeof(Translation))
        return;
    const Translation* first = static_cast<const Translation*>(value);
    wchar_t prefix[64];
    std::swprintf(prefix, 64, L"\\StringFileInfo\\%04X%04X\\", first->language, first->codePage);
    *version = QueryString(block, std::wstring(prefix) + L"FileVersion");
    *description = QueryString(block, std::wstring(prefix) + L"FileDescription");
}

} // namespace Host
