// The reference host's whole run against the module's import alone, on
// the same generated books in the same run: gts7-import.exe writing its
// listing, its JSON, its listing with the plan (--plan, the SVG to a
// temporary folder) to a file, and its call trace (--trace) to a pipe that
// this program reads, against import_bench.exe's memory child (the DLL
// loaded, one import into a host that does nothing). Each is a process of
// its own, started the same way, so process start and DLL load weigh on
// both sides alike. Peak memory is the child's peak working set, read
// while it runs (a process's counters are gone once it has ended). For the
// trace, the time its first byte reaches the pipe is taken as well: a
// reader of the trace sees the first calls while the import still runs.
//
// Usage: host_bench [--lines=N[,N...]] [--rounds=R] [--trace-rounds=R]
//                   [--seed=S] [--folder=DIR] [--programs=DIR]
//                   [--timeout=SECONDS] [--smoke]
// --programs: the folder of the gts7-import.exe and import_bench.exe to
// measure (each with its gts7import.dll beside it), by default this
// program's own; a POSIX path is taken as Wine's drive Z: shows it.
// --trace-rounds: rounds of the --trace run (default --rounds), which
// takes far longer than the others.
// --timeout: seconds one run may take before it counts as failed (900).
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
#include <thread>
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

// A folder as given, with a POSIX path in the DOS form Wine gives it, and
// a separator at its end.
std::wstring FolderArgument(std::wstring folder)
{
    typedef wchar_t*(CDECL * DosFileName)(const char*);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const DosFileName convert = kernel ? reinterpret_cast<DosFileName>(
                                             reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")))
                                       : 0;
    if (convert && folder.size() > 1 && folder[0] == L'/' && folder[1] != L'/') {
        std::string unix(folder.size() * 3 + 1, '\0');
        unix.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, folder.c_str(), -1, &unix[0],
                                                                  static_cast<int>(unix.size()), 0, 0)));
        if (wchar_t* dos = convert(unix.c_str())) {
            folder = dos;
            HeapFree(GetProcessHeap(), 0, dos);
        }
    }
    if (!folder.empty() && folder.back() != L'\\' && folder.back() != L'/')
        folder += L"\\";
    return folder;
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
    double firstByte = -1; // seconds from the start to the first byte on the pipe
    double peakBytes = 0;  // the child's whole working set at its peak
    DWORD exitCode = 1;
};

// Where a child's standard output goes: a file (NUL when empty), or a pipe
// this process reads to its end.
struct Output {
    std::wstring file;
    bool pipe = false;
};

// Runs `command`, timing it and watching its working set until it ends;
// fails the benchmark when it takes longer than `timeout` seconds.
ChildRun RunChild(const std::wstring& program, std::wstring command, const Output& output, double timeout)
{
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, 0, TRUE};
    HANDLE out = INVALID_HANDLE_VALUE;
    HANDLE pipeEnd = INVALID_HANDLE_VALUE;
    if (output.pipe) {
        if (!CreatePipe(&pipeEnd, &out, &inherit, 1 << 20))
            Fail("cannot make a pipe");
        SetHandleInformation(pipeEnd, HANDLE_FLAG_INHERIT, 0);
    } else {
        out = CreateFileW(output.file.empty() ? L"NUL" : output.file.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                          &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, 0);
    }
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
    // The child holds the pipe's write end now: the read ends when it exits.
    CloseHandle(out);
    std::thread reader;
    if (output.pipe) {
        reader = std::thread([pipeEnd, start, &run] {
            std::vector<char> buffer(1 << 20);
            DWORD read = 0;
            while (ReadFile(pipeEnd, buffer.data(), static_cast<DWORD>(buffer.size()), &read, 0))
                if (read > 0 && run.firstByte < 0)
                    run.firstByte = Now() - start;
        });
    }
    PROCESS_MEMORY_COUNTERS counters = {};
    counters.cb = sizeof counters;
    bool timedOut = false;
    while (WaitForSingleObject(process.hProcess, 2) == WAIT_TIMEOUT) {
        if (GetProcessMemoryInfo(process.hProcess, &counters, sizeof counters))
            run.peakBytes = std::max(run.peakBytes, static_cast<double>(counters.PeakWorkingSetSize));
        if (Now() - start > timeout) {
            TerminateProcess(process.hProcess, 124);
            timedOut = true;
        }
    }
    run.seconds = Now() - start;
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    if (reader.joinable())
        reader.join();
    if (output.pipe)
        CloseHandle(pipeEnd);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (timedOut)
        Fail("a run took longer than " + std::to_string(static_cast<int>(timeout)) + " s (--timeout)");
    return run;
}

struct Measure {
    std::vector<double> seconds;
    std::vector<double> firstBytes;
    double peakBytes = 0;

    void Add(const ChildRun& run)
    {
        seconds.push_back(run.seconds);
        if (run.firstByte >= 0)
            firstBytes.push_back(run.firstByte);
        peakBytes = std::max(peakBytes, run.peakBytes);
    }
};

std::wstring Quoted(const std::wstring& text)
{
    return L"\"" + text + L"\"";
}

// One kind of run of the host, with the goals it is held to at 10^6 lines.
struct HostRunKind {
    const char* name;
    std::wstring options; // after the book; {plan} stands for the plan's path
    bool pipe;            // standard output to a pipe read here, else to a file
    double timeGoal;      // at most this many times the module's import
    double memoryGoal;    // peak at most this many times the file; 0: none
    Measure measure;
};

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, value >= 100 ? "%.0f" : value >= 10 ? "%.1f" : "%.2f", value);
    return text;
}

std::string Row(const char* name, const std::vector<double>& seconds, double module, double peakBytes,
                double fileBytes)
{
    const std::vector<double> sorted = [&] {
        std::vector<double> copy = seconds;
        std::sort(copy.begin(), copy.end());
        return copy;
    }();
    std::string row = std::string("| ") + name + " | " + Number(sorted.front()) + " | " + Number(Median(seconds)) +
                      " | " + Number(sorted.back()) + " | " + Number(Median(seconds) / module) + " | ";
    if (peakBytes > 0)
        row += Number(peakBytes / MiB) + " | " + Number(peakBytes / fileBytes) + " |";
    else
        row += " |  |";
    return row;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    BenchOptions options;
    options.rounds = 3;
    int traceRounds = 0;
    double timeout = 900;
    std::wstring programs = ProgramFolder();
    std::vector<wchar_t*> shared = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const wchar_t* value = 0;
        if (StartsWith(argv[i], L"--programs=", &value))
            programs = FolderArgument(value);
        else if (StartsWith(argv[i], L"--trace-rounds=", &value))
            traceRounds = std::max(1, static_cast<int>(std::wcstol(value, 0, 10)));
        else if (StartsWith(argv[i], L"--timeout=", &value))
            timeout = std::wcstod(value, 0);
        else
            shared.push_back(argv[i]);
    }
    std::wstring unknown;
    if (!ReadBenchOptions(static_cast<int>(shared.size()), shared.data(), options, unknown))
        Fail("unknown argument");
    const std::vector<std::size_t>& sizes = options.lines;
    const int rounds = options.rounds;
    if (traceRounds == 0 || options.smoke)
        traceRounds = rounds;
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

    const std::wstring host = programs + L"gts7-import.exe";
    const std::wstring bench = programs + L"import_bench.exe";
    if (GetFileAttributesW(host.c_str()) == INVALID_FILE_ATTRIBUTES ||
        GetFileAttributesW(bench.c_str()) == INVALID_FILE_ATTRIBUTES)
        Fail("no gts7-import.exe or import_bench.exe in the programs' folder");
    const std::wstring settings = folder + L"settings.ini";
    const std::wstring plan = folder + L"plan.svg";
    std::printf("Programs: %ls\n", programs.c_str());

    bool goals = true;
    bool goalsTaken = false;
    for (const std::size_t lines : sizes) {
        const std::wstring book = folder + L"book-" + std::to_wstring(lines) + L".txt";
        const std::string bytes = GenerateFieldBook(lines, seed);
        {
            std::FILE* file = _wfopen(book.c_str(), L"wb");
            if (!file || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
                Fail("cannot write a book");
            std::fclose(file);
        }
        const std::wstring outputFile = folder + L"output.txt";
        Measure module;
        std::vector<HostRunKind> kinds = {
            {"listing", L"", false, 2, 4, {}},
            {"--format json", L"--format json", false, 2, 4, {}},
            {"--plan (listing and SVG)", L"--plan " + Quoted(plan), false, 3, 0, {}},
            {"--trace (to a pipe)", L"--trace", true, 5, 4, {}},
        };
        // Interleaved, so that whatever else the machine does weighs on all.
        for (int round = 0; round < std::max(rounds, traceRounds); ++round) {
            if (round < rounds) {
                const ChildRun alone = RunChild(bench,
                                                Quoted(bench) + L" --memory=import " + Quoted(book) + L" " +
                                                    Quoted(folder + L"memory.txt"),
                                                Output(), timeout);
                if (alone.exitCode != 0)
                    Fail("the module's import failed: " + std::to_string(alone.exitCode));
                module.Add(alone);
            }
            for (HostRunKind& kind : kinds) {
                if (round >= (kind.pipe ? traceRounds : rounds))
                    continue;
                std::wstring command = Quoted(host) + L" " + Quoted(book) + L" --settings " + Quoted(settings);
                if (!kind.options.empty())
                    command += L" " + kind.options;
                Output output;
                output.pipe = kind.pipe;
                output.file = kind.pipe ? L"" : outputFile;
                const ChildRun run = RunChild(host, command, output, timeout);
                if (run.exitCode != 0)
                    Fail(std::string("a run failed: ") + kind.name + ", exit code " + std::to_string(run.exitCode));
                if (kind.pipe && run.firstByte < 0)
                    Fail(std::string(kind.name) + ": nothing reached the pipe");
                kind.measure.Add(run);
                DeleteFileW(plan.c_str());
            }
        }

        const double fileBytes = static_cast<double>(bytes.size());
        const double moduleSeconds = Median(module.seconds);
        std::printf("\n%zu lines, %.2f MiB, %d rounds (--trace %d):\n\n", lines, fileBytes / MiB, rounds, traceRounds);
        std::printf("| run | min s | median s | max s | median / import | peak MiB | peak / file |\n");
        std::printf("|---|---:|---:|---:|---:|---:|---:|\n");
        std::printf("%s\n", Row("module's import alone", module.seconds, moduleSeconds, module.peakBytes, fileBytes).c_str());
        for (const HostRunKind& kind : kinds)
            std::printf("%s\n",
                        Row(kind.name, kind.measure.seconds, moduleSeconds, kind.measure.peakBytes, fileBytes).c_str());
        const HostRunKind& trace = kinds.back();
        const double firstByte = Median(trace.measure.firstBytes);
        std::printf("%s\n", Row("--trace: first byte on the pipe", trace.measure.firstBytes, moduleSeconds, 0, fileBytes)
                                .c_str());
        std::printf("\nThe trace's first byte came %s the import alone would have ended (%.2f s against %.2f s).\n",
                    firstByte < moduleSeconds ? "before" : "NOT before", firstByte, moduleSeconds);

        // The goals speak of large books, where the run is the import's and
        // not the start of a process.
        if (lines >= 1000000 && !smoke) {
            goalsTaken = true;
            std::printf("\n| goal at %zu lines | measured | verdict |\n|---|---:|---|\n", lines);
            for (const HostRunKind& kind : kinds) {
                const double ratio = Median(kind.measure.seconds) / moduleSeconds;
                const bool met = ratio <= kind.timeGoal;
                goals = goals && met;
                std::printf("| %s at most %.0f x the import's time | %.2f x | %s |\n", kind.name, kind.timeGoal, ratio,
                            met ? "met" : "NOT met");
            }
            const bool early = firstByte < moduleSeconds;
            goals = goals && early;
            std::printf("| --trace's first line out before the import alone ends | %.2f s, import %.2f s | %s |\n",
                        firstByte, moduleSeconds, early ? "met" : "NOT met");
            for (const HostRunKind& kind : kinds) {
                if (kind.memoryGoal == 0)
                    continue;
                const double ratio = kind.measure.peakBytes / fileBytes;
                const bool met = ratio <= kind.memoryGoal;
                goals = goals && met;
                std::printf("| %s peak memory at most %.0f x the file | %.2f x | %s |\n", kind.name, kind.memoryGoal,
                            ratio, met ? "met" : "NOT met");
            }
        }
        DeleteFileW(book.c_str());
        DeleteFileW(outputFile.c_str());
    }
    DeleteFileW(settings.c_str());
    DeleteFileW(plan.c_str());
    DeleteFileW((folder + L"memory.txt").c_str());
    RemoveDirectoryW(folder.c_str());
    if (goalsTaken)
        std::printf("\ngoals at 10^6 lines: %s\n", goals ? "all met" : "NOT all met");
    return 0;
}
