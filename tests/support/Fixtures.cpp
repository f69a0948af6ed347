/*
 * Turns build-machine paths into the form the test program sees. It also checks that the
 * real-world field book folder exists before tests read from it, and gives the skip message for
 * when it does not.
 */
#include "tests/support/Fixtures.h"

#include "tests/support/CallLog.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <sys/stat.h>
#endif

std::wstring HostPath(const std::string& path)
{
#if defined(_WIN32)
    // Wine maps the build machine's root to drive Z:.
    std::string windows = path;
    for (char& c : windows)
        if (c == '/')
            c = '\\';
    // Only an absolute path gets the drive: /src/books becomes Z:\src\books, while a relative path
    // stays without one.
    if (!windows.empty() && windows[0] == '\\')
        windows = "Z:" + windows;
    return Wide(windows);
#else
    return Wide(path);
#endif
}

std::wstring RealWorldFolder()
{
    const std::wstring folder = HostPath(GTS7_REALWORLD_DIR);
#if defined(_WIN32)
    const DWORD attributes = GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::wstring();
#else
    struct stat info;
    // The native check uses the build path as given, which HostPath leaves unchanged there apart
    // from widening.
    if (stat(GTS7_REALWORLD_DIR, &info) != 0 || !S_ISDIR(info.st_mode))
        return std::wstring();
#endif
    return folder;
}

std::string RealWorldAbsent()
{
    return std::string("no real-world field books: the folder ") + GTS7_REALWORLD_DIR +
           " (CMake cache variable GTS7_REALWORLD_DIR) is absent";
}
