#include "host/plan/PlanFiles.h"

#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <fstream>

namespace Host {
namespace Plan {

namespace {

std::wstring::size_type NameStart(const std::wstring& path)
{
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

// Where the last extension of the path's file name begins; npos without
// one. A leading dot (".svg") starts a name, not an extension.
std::wstring::size_type ExtensionStart(const std::wstring& path)
{
    const std::wstring::size_type name = NameStart(path);
    const std::wstring::size_type dot = path.find_last_of(L'.');
    return dot == std::wstring::npos || dot <= name ? std::wstring::npos : dot;
}

std::wstring BaseName(const std::wstring& path)
{
    const std::wstring::size_type name = NameStart(path);
    const std::wstring::size_type extension = ExtensionStart(path);
    return path.substr(name, extension == std::wstring::npos ? std::wstring::npos : extension - name);
}

bool Taken(const std::vector<std::wstring>& paths, const std::wstring& path)
{
    for (const std::wstring& taken : paths)
        if (SameIgnoringCase(taken, path))
            return true;
    return false;
}

// ": the folder x does not exist", ": it is a folder", or the runtime's
// reason where the failed open or write left one (for a folder that is
// "Permission denied").
std::string WhyNotWritten(const std::wstring& path, const std::wstring& shown, int reason)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    std::error_code failed;
    if (std::filesystem::is_directory(std::filesystem::path(path), failed))
        return ": it is a folder";
    if (!folder.empty() && !std::filesystem::is_directory(folder, failed)) {
        const std::wstring::size_type slash = shown.find_last_of(L"\\/");
        const std::string name = Printable(slash == std::wstring::npos ? folder.wstring() : shown.substr(0, slash));
        return std::filesystem::exists(folder, failed) ? ": " + name + " is a file, not a folder"
                                                       : ": the folder " + name + " does not exist";
    }
    return reason != 0 ? ": " + std::generic_category().message(reason) : std::string();
}

} // namespace

std::vector<std::wstring> PlanPaths(const std::wstring& plan, const std::vector<std::wstring>& files)
{
    if (files.size() == 1)
        return {plan};
    const std::wstring::size_type extension = ExtensionStart(plan);
    const std::wstring stem = plan.substr(0, extension);
    const std::wstring suffix = extension == std::wstring::npos ? std::wstring() : plan.substr(extension);
    std::vector<std::wstring> paths;
    for (const std::wstring& file : files) {
        const std::wstring first = stem + L"-" + BaseName(file);
        std::wstring path = first + suffix;
        for (int repeat = 2; Taken(paths, path); ++repeat)
            path = first + L"-" + std::to_wstring(repeat) + suffix;
        paths.push_back(path);
    }
    return paths;
}

bool WritePlanFile(const std::wstring& path, const std::wstring& shown, const std::string& bytes, std::string* error)
{
    errno = 0;
    std::ofstream file(std::filesystem::path(path), std::ios::binary | std::ios::trunc);
    if (file)
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file)
        file.close();
    if (!file) {
        *error = "cannot write the plan " + Printable(shown) + WhyNotWritten(path, shown, errno);
        return false;
    }
    return true;
}

} // namespace Plan
} // namespace Host
