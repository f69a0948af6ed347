/*
 * Helpers for host tests that start the built importer as a child process and check what it
 * prints. RunHost builds a command line of quoted arguments and points the child's standard input,
 * output and error at fresh inheritable files in a temporary folder. It then waits up to a minute,
 * closes its own handles and reads the captured bytes back. ExpectGolden compares text with a
 * stored file under the golden folder, or rewrites or deletes that file when GTS7_UPDATE_GOLDEN is
 * 1. The path helpers place the program beside the test executable and resolve the samples and
 * fixtures folders through HostPath.
 */
#include "tests/host/HostRun.h"

#include "tests/support/Fixtures.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Module handle 0 names the running test executable. Everything up to and including its last
// separator is kept, so a file name appended to the result names a sibling; for example,
// C:\b\tests.exe gives C:\b\.
std::wstring ProgramFolder()
{
    wchar_t buffer[MAX_PATH];
    const DWORD length = GetModuleFileNameW(0, buffer, MAX_PATH);
    std::wstring path(buffer, length);
    // With no separator, find_last_of gives npos, npos + 1 wraps to 0, and the result is empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

// Quotes one argument the way CommandLineToArgvW reads it back.
std::wstring Quoted(const std::wstring& argument)
{
    // An empty argument falls through to the quoting below so it survives as "" instead of
    // vanishing from the command line.
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos)
        return argument;
    std::wstring out = L"\"";
    int backslashes = 0;
    // Backslashes are only counted at first, because their meaning depends on what follows. Before
    // a quote they must be doubled plus one more to escape the quote; before anything else they
    // stand as they are.
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // For a\"b the run of 1 backslash meets a quote, so 1*2+1 = 3 backslashes are written,
        // then the quote.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

HANDLE InheritableFile(const std::wstring& path)
{
    // bInheritHandle TRUE lets the child, created with handle inheritance on, use these handles as
    // its standard streams. CREATE_ALWAYS starts each file empty.
    SECURITY_ATTRIBUTES security = {sizeof security, 0, TRUE};
    return CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                       CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
}

std::string ReadAll(const std::wstring& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string GoldenPath(const std::string& name)
{
    return std::string(GTS7_HOST_TEST_DIR) + "/golden/" + name;
}

} // namespace

std::wstring HostProgramPath()
{
    return ProgramFolder() + L"gts7-import.exe";
}

std::wstring SamplesFolder()
{
    return HostPath(GTS7_SAMPLES_DIR);
}

std::wstring HostFixturesFolder()
{
    return HostPath(std::string(GTS7_HOST_TEST_DIR) + "/fixtures");
}

HostRun RunHost(const std::vector<std::wstring>& arguments, const std::wstring& folder)
{
    HostRun run;
    TempFolder outputs;
    const std::wstring outPath = outputs.PathOf("stdout");
    const std::wstring errPath = outputs.PathOf("stderr");
    const HANDLE out = InheritableFile(outPath);
    const HANDLE err = InheritableFile(errPath);
    // Standard input is an empty file, so a child that reads input meets end of file at once
    // instead of waiting.
    const HANDLE in = InheritableFile(outputs.PathOf("stdin"));

    const std::wstring program = HostProgramPath();
    // The program comes first in the command line because the child parses it as argv[0].
    std::wstring commandLine = Quoted(program);
    for (const std::wstring& argument : arguments)
        commandLine += L" " + Quoted(argument);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    // CreateProcessW may write into the command line buffer, so a mutable pointer into commandLine
    // is passed, not c_str(). Inheritance TRUE hands over the three handles, and folder becomes
    // the child's working directory.
    if (CreateProcessW(program.c_str(), &commandLine[0], 0, 0, TRUE, CREATE_NO_WINDOW, 0, folder.c_str(), &startup,
                       &process)) {
        // The wait is 60000 ms. On timeout the child is killed with code 99, and run.exitCode
        // keeps its default of -1.
        if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process.hProcess, &code);
            run.exitCode = static_cast<int>(code);
        } else {
            TerminateProcess(process.hProcess, 99);
            ADD_FAILURE() << "gts7-import did not finish within a minute";
        }
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    } else {
        ADD_FAILURE() << "cannot start gts7-import.exe, error " << GetLastError();
    }
    // The handles are closed on every path, whether the start succeeded or not. The captured files
    // are read only after that.
    CloseHandle(in);
    CloseHandle(out);
    CloseHandle(err);
    run.out = ReadAll(outPath);
    run.err = ReadAll(errPath);
    return run;
}

void ExpectGolden(const std::string& name, const std::string& actual)
{
    const std::wstring path = HostPath(GoldenPath(name));
    const char* update = std::getenv("GTS7_UPDATE_GOLDEN");
    // Only the exact value "1" switches to update mode; any other value compares.
    if (update && std::string(update) == "1") {
        // An empty text deletes the file, matching the comparison below, where a missing file
        // reads as empty expected text.
        if (actual.empty()) {
            DeleteFileW(path.c_str());
        } else {
            std::ofstream file(path.c_str(), std::ios::binary);
            file << actual;
        }
        return;
    }
    std::ifstream file(path.c_str(), std::ios::binary);
    std::ostringstream expected;
    // A missing golden file leaves expected empty, so an empty actual text passes.
    if (file)
        expected << file.rdbuf();
    EXPECT_EQ(expected.str(), actual) << "differs from tests/host/golden/" << name
                                      << " (GTS7_UPDATE_GOLDEN=1 rewrites it; review the diff)";
}
