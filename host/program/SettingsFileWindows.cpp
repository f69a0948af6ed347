/*
 * Keeps the settings store on disk on Windows: it finds the store's path, reads the file whole and
 * replaces it. Reading opens the file with read and write sharing and appends 4 KiB chunks until a
 * read returns nothing. Writing goes through a sibling ".new" file that is then moved over the
 * target. Every write failure becomes one message, built by CannotWrite from the system's text for
 * the error code.
 */
#include "host/program/SettingsFile.h"

#include "host/text/ControlEscapes.h"
#include "host/program/SystemMessage.h"
#include "host/text/WideText.h"

#include <windows.h>

#include <vector>

namespace Host {

namespace {

std::wstring FolderOf(const std::wstring& path)
{
    // Either separator counts: "C:\s\settings.ini" gives "C:\s", and a bare "settings.ini" gives
    // an empty folder.
    const std::wstring::size_type slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

// "cannot write the settings file C:\s\settings.ini: Access denied. (error 5)"
std::string CannotWrite(const std::wstring& path, DWORD code)
{
    return "cannot write the settings file " + Printable(path) + ": " + SystemMessage(code, path);
}

} // namespace

std::wstring DefaultSettingsPath()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"APPDATA", buffer, MAX_PATH);
    // 0 means APPDATA is unset; a value of MAX_PATH or more is the size the variable would need,
    // so the buffer holds nothing usable.
    if (length > 0 && length < MAX_PATH)
        return std::wstring(buffer, length) + L"\\gts7-import\\settings.ini";
    // The fallback is the folder of the running executable.
    const DWORD own = GetModuleFileNameW(0, buffer, MAX_PATH);
    return FolderOf(std::wstring(buffer, own)) + L"\\settings.ini";
}

bool ReadSettingsFile(const std::wstring& path, std::string* bytes)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, 0, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bytes->clear();
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(file, buffer, sizeof buffer, &got, 0) && got > 0)
        bytes->append(buffer, got);
    CloseHandle(file);
    return true;
}

bool WriteSettingsFile(const std::wstring& path, const std::string& bytes, std::string* error)
{
    const std::wstring folder = FolderOf(path);
    if (!folder.empty())
        CreateDirectoryW(folder.c_str(), 0); // one level: %APPDATA% itself exists

    // Write a sibling first and move it over the old file, so that a
    // failed write never leaves half a settings file behind.
    const std::wstring temporary = path + L".new";
    // CREATE_ALWAYS truncates a ".new" left by an earlier failed write; no other opener may share
    // the file while it is written.
    const HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    if (file == INVALID_HANDLE_VALUE) {
        *error = CannotWrite(path, GetLastError());
        return false;
    }
    DWORD written = 0;
    DWORD failure = ERROR_SUCCESS;
    // A write that returns fewer bytes than asked is reported as a full disk.
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, 0))
        failure = GetLastError();
    else if (written != bytes.size())
        failure = ERROR_DISK_FULL;
    // The handle is closed before the move, because the file was opened with no sharing.
    CloseHandle(file);
    if (failure == ERROR_SUCCESS && !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        failure = GetLastError();
    if (failure != ERROR_SUCCESS) {
        *error = CannotWrite(path, failure);
        // The sibling is removed whatever failed, so the old settings file stays as it was.
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace Host
