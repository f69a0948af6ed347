// The reference host's whole run against the module's import alone, on
// the same generated books in the same run: gts7-import.exe writing its
// listing, then its JSON, to a file, and import_bench.exe's memory child
// (the DLL loaded, one import into a host that does nothing). Each is a
// process of its own, started the same way, so process start and DLL load
// weigh on both sides alike. Peak memory is the child's peak working set,
// read while it runs (a process's counters are gone once it has ended).
//
// Usage: host_bench [--lines=N[,N...]] [--rounds=R] [--seed=S] [--folder=DIR] [--smoke]
// --smoke: one small book, one round; fails only when a run fails, never
// on a time.
#include "bench/BenchCommandLine.h"
#include "bench/FieldBookGenerator.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

const double MiB = 1024.0 * 1024.0;

void Fail(const std::string& why)
{
    std::fprintf(stderr, "host_bench: %s\n", why.c_str());
    std::exit(1);
}

std::wstring ProgramFolder()
{
    wchar_t buffer[MAX_PATH];
    std::wstring path(buffer, GetModuleFileNameW(0, buffer, MAX_PATH));
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

double Now()
{
    LARGE_INTEGER frequency;
    LARGE_INTEGER now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

struct ChildRun {
    double seconds = 0;
    double peakBytes = 0; // the child's whole working set at its peak
    DWORD exitCode = 1;
};

// Runs `command` with standard output to `output` (NUL when empty),
// timing it and watching its working set until it ends.
ChildRun RunChild(const std::wstring& program, std::wstring command, const std::wstring& output)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    const HANDLE out = CreateFileW(output.empty() ? L"NUL" : output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                                   CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = out;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process = {};
    ChildRun run;
    const double start = Now();
    if (!CreateProcessW(program.c_str(), &command[0], 0, 0, TRUE, 0, 0, 0, &startup, &process))
        Fail("cannot start a child");
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    while (WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT)
        if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters))
            run.peakBytes = std::max(run.peakBytes, static_cast<double>(counters.PeakWorkingSetSize));
    run.seconds = Now() - start;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CloseHandle(out);
    return run;
}

struct Measure {
    std::vector<double> seconds;
    double peakBytes = 0;

    void Add(const ChildRun& run)
    {
        seconds.push_back(run.seconds);
        peakBytes = std::max(peakBytes, run.peakBytes);
    }
};

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    BenchOptions options;
    options.rounds = 3;
    std::wstring unknown;
    if (!ReadBenchOptions(argc, argv, options, unknown))
        Fail("unknown argument");
    const std::vector<std::size_t>& sizes = options.lines;
    const int rounds = options.rounds;
    const std::uint64_t seed = options.seed;
    std::wstring folder = options.folder;
    const bool smoke = options.smoke;
    if (folder.empty()) {
        wchar_t temp[MAX_PATH];
        folder = std::wstring(temp, GetTempPathW(MAX_PATH, temp)) + L"gts7-host-bench-" +
                 std::to_wstring(GetCurrentProcessId());
    }
    CreateDirectoryW(folder.c_str(), 0);
    folder += L"\\";

    const std::wstring bin = ProgramFolder();
    const std::wstring host = bin + L"gts7-import.exe";
    const std::wstring bench = bin + L"import_bench.exe";
    const std::wstring settings = folder + L"settings.ini";

    std::printf("| lines | file MiB | module s | module peak MiB | listing s | listing / module | listing peak MiB "
                "| peak / file | JSON s | JSON / module | JSON peak MiB | peak / file |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    bool goals = true;
    for (const std::size_t lines : sizes) {
        const std::wstring book = folder + L"book-" + std::to_wstring(lines) + L".txt";
        const std::string bytes = GenerateFieldBook(lines, seed);
        {
            std::FILE* file = _wfopen(book.c_str(), L"wb");
            if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
                Fail("cannot write a book");
            std::fclose(file);
        }
        const std::wstring listingFile = folder + L"listing.txt";
        const std::wstring jsonFile = folder + L"listing.json";
        Measure module;
        Measure listing;
        Measure json;
        // Interleaved, so that whatever else the machine does weighs on all three.
        for (int round = 0; round < rounds; ++round) {
            const ChildRun alone = RunChild(
                bench, Quoted(bench) + L" --memory=import " + Quoted(book) + L" " + Quoted(folder + L"memory.txt"), L"");
            const ChildRun text = RunChild(host, Quoted(host) + L" " + Quoted(book) + L" --settings " + Quoted(settings),
                                           listingFile);
            const ChildRun data = RunChild(
                host, Quoted(host) + L" " + Quoted(book) + L" --format json --settings " + Quoted(settings), jsonFile);
            if (alone.exitCode != 0 || text.exitCode != 0 || data.exitCode != 0)
                Fail("a run failed: module " + std::to_string(alone.exitCode) + ", listing " +
                     std::to_string(text.exitCode) + ", JSON " + std::to_string(data.exitCode));
            module.Add(alone);
            listing.Add(text);
            json.Add(data);
        }
        const double fileMiB = static_cast<double>(bytes.size()) / MiB;
        const double moduleSeconds = Median(module.seconds);
        const double listingSeconds = Median(listing.seconds);
        const double jsonSeconds = Median(json.seconds);
        std::printf("| %zu | %.2f | %.2f | %.1f | %.2f | %.2f | %.1f | %.1f | %.2f | %.2f | %.1f | %.1f |\n", lines,
                    fileMiB, moduleSeconds, module.peakBytes / MiB, listingSeconds, listingSeconds / moduleSeconds,
                    listing.peakBytes / MiB, listing.peakBytes / MiB / fileMiB, jsonSeconds,
                    jsonSeconds / moduleSeconds, json.peakBytes / MiB, json.peakBytes / MiB / fileMiB);
        // The goals speak of large books, where the run is the import's and
        // not the start of a process.
        if (lines >= 1000000)
            goals = goals && listingSeconds <= 3 * moduleSeconds && jsonSeconds <= 3 * moduleSeconds &&
                    listing.peakBytes <= 10 * static_cast<double>(bytes.size()) &&
                    json.peakBytes <= 10 * static_cast<double>(bytes.size());
        DeleteFileW(book.c_str());
        DeleteFileW(listingFile.c_str());
        DeleteFileW(jsonFile.c_str());
    }
    DeleteFileW(settings.c_str());
    DeleteFileW((folder + L"memory.txt").c_str());
    RemoveDirectoryW(folder.c_str());
    if (!smoke)
        std::printf("\ngoals at 10^6 lines (host at most 3 x the module's time, at most 10 x the file in memory): %s\n",
                    goals ? "met" : "NOT met");
    return 0;
}
