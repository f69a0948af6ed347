/*
 * Chooses the output path of each file's plan and writes the plan there. PlanPaths splits the plan
 * path into a stem and an extension with ExtensionStart, then adds each input file's BaseName to
 * the stem. Taken adds a counter until the path differs, ignoring case, from every path chosen
 * before it. WritePlanFile passes the bytes to WriteWholeFile, with "plan" as the kind of file.
 */
#include "host/plan/PlanFiles.h"

#include "host/text/FileWriting.h"
#include "host/text/WideText.h"

namespace Host {
namespace Plan {

namespace {

std::wstring::size_type NameStart(const std::wstring& path)
{
    // Both kinds of separator count, so paths with backslashes or with slashes both find their
    // name; with no separator the name starts at 0.
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? 0 : slash + 1;
}

// Where the last extension of the path's file name begins; npos without
// one. A leading dot (".svg") starts a name, not an extension.
std::wstring::size_type ExtensionStart(const std::wstring& path)
{
    const std::wstring::size_type name = NameStart(path);
    const std::wstring::size_type dot = path.find_last_of(L'.');
    // The test dot <= name also rejects a dot that lies in a folder: for dir.v1/plan the name
    // starts at 7 and the dot is at 3, so there is no extension.
    return dot == std::wstring::npos || dot <= name ? std::wstring::npos : dot;
}

std::wstring BaseName(const std::wstring& path)
{
    const std::wstring::size_type name = NameStart(path);
    const std::wstring::size_type extension = ExtensionStart(path);
    // For out/a.txt the name starts at 4 and the extension at 5, so the length is 1 and the result
    // is "a"; with no extension, substr runs to the end.
    return path.substr(name, extension == std::wstring::npos ? std::wstring::npos : extension - name);
}

bool Taken(const std::vector<std::wstring>& paths, const std::wstring& path)
{
    // The comparison ignores case, so names that differ only in case still get a counter.
    for (const std::wstring& taken : paths)
        if (SameIgnoringCase(taken, path))
            return true;
    return false;
}

} // namespace

std::vector<std::wstring> PlanPaths(const std::wstring& plan, const std::vector<std::wstring>& files)
{
    // A single file keeps the exact path given, with no suffix and no check for a repeat.
    if (files.size() == 1)
        return {plan};
    const std::wstring::size_type extension = ExtensionStart(plan);
    // When there is no extension, a count of npos keeps the whole plan path as the stem and the
    // suffix stays empty.
    const std::wstring stem = plan.substr(0, extension);
    const std::wstring suffix = extension == std::wstring::npos ? std::wstring() : plan.substr(extension);
    std::vector<std::wstring> paths;
    for (const std::wstring& file : files) {
        const std::wstring first = stem + L"-" + BaseName(file);
        std::wstring path = first + suffix;
        // For out/plan.svg with a.txt and A.gt7, the second file first tries out/plan-A.svg, which
        // is taken ignoring case, and so gets out/plan-A-2.svg.
        for (int repeat = 2; Taken(paths, path); ++repeat)
            path = first + L"-" + std::to_wstring(repeat) + suffix;
        paths.push_back(path);
    }
    return paths;
}

bool WritePlanFile(const std::wstring& path, const std::wstring& shown, const std::string& bytes, std::string* error)
{
    return WriteWholeFile(path, shown, bytes, "plan", error);
}

} // namespace Plan
} // namespace Host
