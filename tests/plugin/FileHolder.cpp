// file_holder PATH ACCESS SHARE READY RELEASE: another program that holds a
// field book open, for the tests of files held by others. Opens PATH with
// CreateFileW, ACCESS and SHARE given as numbers (GENERIC_READ,
// FILE_SHARE_READ, ...), signals the named event READY, and keeps the file
// open until the named event RELEASE is signalled (a minute at most).
// Exit code 0 when the file was held, 2 when it could not be opened, 1 for
// anything else.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv)
{
    if (argc != 6)
        return 1;
    const DWORD access = std::wcstoul(argv[2], nullptr, 0);
    const DWORD share = std::wcstoul(argv[3], nullptr, 0);
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[4]);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[5]);
    if (!ready || !release)
        return 1;
    HANDLE file = CreateFileW(argv[1], access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 2;
    SetEvent(ready);
    WaitForSingleObject(release, 60000);
    CloseHandle(file);
    CloseHandle(ready);
    CloseHandle(release);
    return 0;
}
