// Field books that another program holds open, under Windows: the module
// opens a book without any sharing restriction, so a book that another
// program holds open for writing is still read, and only one that another
// program opened without letting others read it cannot be opened
// (message 101). The other program is file_holder.exe beside this one.
#include "tests/plugin/DriverCalls.h"
#include "tests/plugin/ImportFixture.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

using namespace DriverCalls;

namespace {

// How the other program opens the book, and whether the module reads it.
struct SharingCase {
    const char* name;
    DWORD access;
    DWORD share;
    bool read;
};

void PrintTo(const SharingCase& row, std::ostream* out)
{
    *out << row.name;
}

std::wstring HolderPath()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(0, buffer, MAX_PATH);
    std::wstring path(buffer, length);
    path.erase(path.find_last_of(L"\\/") + 1);
    return path + L"file_holder.exe";
}

// Another process that holds `path` open as `row` says while it lives.
class OtherProgram {
public:
    OtherProgram(const std::wstring& path, const SharingCase& row)
    {
        const std::wstring stem = L"gts7-file-holder-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                  std::to_wstring(GetTickCount()) + L"-";
        const std::wstring readyName = stem + L"ready";
        const std::wstring releaseName = stem + L"release";
        ready = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        release = CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
        std::wstring command = L"\"" + HolderPath() + L"\" \"" + path + L"\" " + std::to_wstring(row.access) + L" " +
                               std::to_wstring(row.share) + L" " + readyName + L" " + releaseName;
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started = {};
        if (!CreateProcessW(nullptr, &command[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
            error = "CreateProcessW failed with error " + std::to_string(GetLastError());
            return;
        }
        process = started.hProcess;
        CloseHandle(started.hThread);
        const HANDLE waited[] = {ready, process};
        const DWORD woke = WaitForMultipleObjects(2, waited, FALSE, 60000);
        if (woke != WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            error = "the other program did not hold the file (exit code " + std::to_string(code) + ")";
        }
    }
    ~OtherProgram()
    {
        SetEvent(release);
        if (process) {
            WaitForSingleObject(process, 60000);
            CloseHandle(process);
        }
        CloseHandle(ready);
        CloseHandle(release);
    }

    // Empty when the other program holds the file.
    const std::string& Error() const { return error; }

private:
    HANDLE ready = nullptr;
    HANDLE release = nullptr;
    HANDLE process = nullptr;
    std::string error;
};

class SharedFiles : public ImportFixture, public ::testing::WithParamInterface<SharingCase> {};

TEST_P(SharedFiles, ReadUnlessReadingIsShutOut)
{
    const SharingCase& row = GetParam();
    const std::wstring path = folder.Write("held.txt", "STN A1\r\nBS B1\r\n");
    const OtherProgram other(path, row);
    ASSERT_EQ("", other.Error());

    Import({path});
    const std::vector<std::string> calls =
        row.read ? ReadableFile(path, {{"BeginStation(\"A1\")"}, {"BeginTarget(\"B1\")"}}, true)
                 : std::vector<std::string>{"BeginFile(" + Quoted(path.c_str()) + ")", CannotOpen};
    EXPECT_EQ(WholeImport({{path, calls}}), host.log.All());
}

INSTANTIATE_TEST_SUITE_P(
    OtherProgram, SharedFiles,
    ::testing::Values(
        // An instrument's transfer program still writing the book, letting
        // others read it: the module's open, which lets others write,
        // goes along with it.
        SharingCase{"OpenForWritingLettingOthersRead", GENERIC_WRITE, FILE_SHARE_READ, true},
        SharingCase{"OpenForReadingAndWritingSharingAll", GENERIC_READ | GENERIC_WRITE,
                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, true},
        // Reading shut out: message 101.
        SharingCase{"OpenWithoutAnySharing", GENERIC_READ, 0, false},
        SharingCase{"OpenForWritingLettingOthersWriteOnly", GENERIC_WRITE, FILE_SHARE_WRITE, false}),
    [](const ::testing::TestParamInfo<SharingCase>& info) { return std::string(info.param.name); });

} // namespace
