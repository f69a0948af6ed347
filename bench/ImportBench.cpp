// The whole import through gts7import.dll, loaded as a host loads it, timed
// against two floors on the same file in the same process: the physical
// floor (one read of the whole file, CR LF folded, one conversion of the
// whole buffer, one tokenising pass with a table of ASCII blanks), which
// the goals refer to, and the per-line floor of earlier runs (the file read
// into one wide string per line, a conversion per line, every line
// tokenised with the locale's facet), kept so that old figures still
// compare. Peak memory of each is taken in a fresh child process.
//
// Usage: import_bench [--lines=N[,N...]] [--rounds=R] [--seed=S]
//                     [--folder=DIR] [--smoke]
//        import_bench --memory=import|floor|physical <book> <result-file>   (child)
// --smoke: one small book, one round; fails only when the import did
// not read every line twice or reported an error, never on a time.
#include "bench/BenchCommandLine.h"
#include "bench/BenchHost.h"
#include "bench/BenchPass.h"
#include "bench/FieldBookGenerator.h"
#include "bench/FloorTokeniser.h"
#include "bench/PhysicalFloor.h"
#include "bench/WideLines.h"

#include "hostkit/FileList.h"

#include "gts7/BookReader.h"
#include "sdk/Sdk.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <string>
#include <vector>

namespace {

const double MiB = 1024.0 * 1024.0;
const std::size_t MaximumRunsPerRound = 100;

class CPlugin {
public:
    CPlugin()
    {
        wchar_t buffer[MAX_PATH];
        std::wstring path(buffer, GetModuleFileNameW(0, buffer, MAX_PATH));
        path.erase(path.find_last_of(L"\\/") + 1);
        module = LoadLibraryW((path + L"gts7import.dll").c_str());
        if (!module)
            Fail("cannot load gts7import.dll");
        const CreatePluginFunction create = reinterpret_cast<CreatePluginFunction>(
            reinterpret_cast<void*>(GetProcAddress(module, PLUGIN_EXPORT_NAME)));
        if (!create)
            Fail("gts7import.dll has no CreatePlugin");
        plugin = static_cast<Plugin::IGroundBasedMIP*>(create());
        if (!plugin)
            Fail("CreatePlugin answered null");
    }
    ~CPlugin()
    {
        plugin->Release();
        FreeLibrary(module);
    }

    // One Import of one file with a fresh do-nothing target.
    void Import(const std::wstring& path, CBenchHost& host)
    {
        HostKit::CallLog silent(false);
        HostKit::FileList files(silent, {path});
        plugin->Import(&files, &host.target);
    }

    static void Fail(const char* why)
    {
        std::fprintf(stderr, "import_bench: %s\n", why);
        std::exit(1);
    }

private:
    HMODULE module = 0;
    Plugin::IGroundBasedMIP* plugin = 0;
};

// The per-line floor: read into wide lines, tokenise each line once.
std::size_t Floor(const std::wstring& path)
{
    std::vector<std::wstring> lines;
    if (!ReadWideLines(path, lines))
        CPlugin::Fail("the floor cannot open the book");
    CFloorTokeniser tokeniser;
    std::size_t fields = 0;
    for (const std::wstring& line : lines)
        fields += tokeniser.Tokenise(line);
    return fields + lines.size();
}

// The import's phases, run in this process from the module's own code
// (the same sources the DLL is built from): the file read into wide lines
// as the driver reads it, then one pass of the parser as the driver runs it.
void ModuleRead(const std::wstring& path, CBookText& lines)
{
    if (!ReadBookFile(path, lines))
        CPlugin::Fail("the module's reader cannot open the book");
}

void ModulePass(const CBookText& lines, bool dryRun)
{
    CBenchHost host;
    RunBenchPass(lines, dryRun, host);
}

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

PROCESS_MEMORY_COUNTERS_EX Memory()
{
    PROCESS_MEMORY_COUNTERS_EX counters = {};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                         sizeof counters);
    return counters;
}

// Child: everything set up first, then the baseline, then one import (or
// one floor) and the peaks. The peaks of a process never go down, so each
// measurement needs a process of its own.
int MeasureMemory(const std::wstring& what, const std::wstring& book, const std::wstring& result)
{
    CPlugin plugin;
    CBenchHost target;
    const bool import = what == L"import";
    const PROCESS_MEMORY_COUNTERS_EX before = Memory();
    if (import)
        plugin.Import(book, target);
    else if (what == L"physical")
        PhysicalFloor(book);
    else
        Floor(book);
    const PROCESS_MEMORY_COUNTERS_EX after = Memory();
    std::FILE* out = _wfopen(result.c_str(), L"w");
    if (!out)
        return 1;
    std::fprintf(out, "%lld %lld\n",
                 static_cast<long long>(after.PeakWorkingSetSize) - static_cast<long long>(before.WorkingSetSize),
                 static_cast<long long>(after.PeakPagefileUsage) - static_cast<long long>(before.PagefileUsage));
    std::fclose(out);
    return import && target.errors != 0 ? 1 : 0;
}

struct CPeak {
    double workingSet = 0; // bytes above the baseline
    double privateBytes = 0;
};

CPeak MeasureInChild(const wchar_t* what, const std::wstring& book, const std::wstring& folder)
{
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(0, self, MAX_PATH);
    const std::wstring result = folder + L"memory-result.txt";
    std::wstring command = L"\"" + std::wstring(self) + L"\" --memory=" + what + L" \"" + book + L"\" \"" +
                           result + L"\"";
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessW(self, &command[0], 0, 0, FALSE, 0, 0, 0, &startup, &process))
        CPlugin::Fail("cannot start the memory child");
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    CPeak peak;
    long long workingSet = 0;
    long long privateBytes = 0;
    std::FILE* in = _wfopen(result.c_str(), L"r");
    if (code != 0 || !in || std::fscanf(in, "%lld %lld", &workingSet, &privateBytes) != 2)
        CPlugin::Fail("the memory child failed");
    std::fclose(in);
    DeleteFileW(result.c_str());
    peak.workingSet = static_cast<double>(workingSet);
    peak.privateBytes = static_cast<double>(privateBytes);
    return peak;
}

struct CRow {
    std::size_t lines = 0;
    double bytes = 0;
    int runs = 0;
    double floorSeconds = 0; // medians
    double physicalSeconds = 0;
    double importSeconds = 0;
    double floorBest = 0;
    double physicalBest = 0;
    double importBest = 0;
    CPeak importPeak;
    CPeak floorPeak;
    CPeak physicalPeak;
    // Medians of the phases.
    double floorRead = 0;
    double floorTokenise = 0;
    CPhysicalFloorTimes physical;
    double moduleRead = 0;
    double dryPass = 0;
    double realPass = 0;
    double release = 0;
};

std::wstring WriteBook(const std::wstring& folder, std::size_t lines, std::uint64_t seed, double& bytes)
{
    const std::string book = GenerateFieldBook(lines, seed);
    const std::wstring path = folder + L"book-" + std::to_wstring(lines) + L".txt";
    std::FILE* file = _wfopen(path.c_str(), L"wb");
    if (!file || std::fwrite(book.data(), 1, book.size(), file) != book.size() || std::fclose(file) != 0)
        CPlugin::Fail("cannot write the book");
    bytes = static_cast<double>(book.size());
    return path;
}

void MeasurePhases(const std::wstring& book, int repetitions, CRow& row)
{
    std::vector<double> floorRead, floorTokenise, moduleRead, dryPass, realPass, release;
    std::vector<double> physicalRead, physicalDecode, physicalTokenise;
    for (int r = 0; r < repetitions; ++r) {
        CPhysicalFloorTimes physical;
        PhysicalFloor(book, &physical, Now);
        physicalRead.push_back(physical.read);
        physicalDecode.push_back(physical.decode);
        physicalTokenise.push_back(physical.tokenise);
        {
            std::vector<std::wstring> lines;
            double start = Now();
            ReadWideLines(book, lines);
            floorRead.push_back(Now() - start);
            start = Now();
            CFloorTokeniser tokeniser;
            for (const std::wstring& line : lines)
                tokeniser.Tokenise(line);
            floorTokenise.push_back(Now() - start);
        }
        std::unique_ptr<CBookText> lines(new CBookText);
        double start = Now();
        ModuleRead(book, *lines);
        moduleRead.push_back(Now() - start);
        start = Now();
        ModulePass(*lines, true);
        dryPass.push_back(Now() - start);
        start = Now();
        ModulePass(*lines, false);
        realPass.push_back(Now() - start);
        start = Now();
        lines.reset();
        release.push_back(Now() - start);
    }
    row.physical.read = Median(physicalRead);
    row.physical.decode = Median(physicalDecode);
    row.physical.tokenise = Median(physicalTokenise);
    row.floorRead = Median(floorRead);
    row.floorTokenise = Median(floorTokenise);
    row.moduleRead = Median(moduleRead);
    row.dryPass = Median(dryPass);
    row.realPass = Median(realPass);
    row.release = Median(release);
}

const char* Verdict(bool met) { return met ? "met" : "NOT MET"; }

} // namespace

int wmain(int argc, wchar_t** argv)
{
    for (int i = 1; i < argc; ++i) {
        const wchar_t* value = 0;
        if (StartsWith(argv[i], L"--memory=", &value) && i + 2 < argc)
            return MeasureMemory(value, argv[i + 1], argv[i + 2]);
    }
    BenchOptions options;
    options.rounds = 7;
    std::wstring unknown;
    if (!ReadBenchOptions(argc, argv, options, unknown)) {
        std::fwprintf(stderr, L"import_bench: unknown argument %ls\n", unknown.c_str());
        return 2;
    }
    const std::vector<std::size_t>& counts = options.lines;
    const int repetitions = options.rounds;
    const std::uint64_t seed = options.seed;
    std::wstring folder = options.folder;
    const bool smoke = options.smoke;
    if (folder.empty()) {
        wchar_t temp[MAX_PATH];
        folder.assign(temp, GetTempPathW(MAX_PATH, temp));
        folder += L"gts7-bench";
    }
    if (folder.back() != L'\\' && folder.back() != L'/')
        folder += L'\\';
    CreateDirectoryW(folder.c_str(), 0);

    CPlugin plugin;
    std::vector<CRow> rows(counts.size());
    std::vector<std::wstring> books(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        rows[i].lines = counts[i];
        books[i] = WriteBook(folder, counts[i], seed, rows[i].bytes);
    }

    // Rounds over all sizes, so that whatever else the machine does at a
    // time weighs on every size alike. In a round each size reads about as
    // many lines as the largest (a book of 10^4 lines runs 100 times where
    // one of 10^6 runs once), floor and import alternating; the round's
    // time for a size is the mean of its runs, the result the median of
    // the rounds. A first round warms the file cache and the heap.
    const std::size_t largest = *std::max_element(counts.begin(), counts.end());
    std::vector<std::vector<double>> floorTimes(counts.size());
    std::vector<std::vector<double>> physicalTimes(counts.size());
    std::vector<std::vector<double>> importTimes(counts.size());
    for (int round = -1; round < repetitions; ++round) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            const int runs = smoke ? 1 : static_cast<int>(std::min<std::size_t>(MaximumRunsPerRound,
                                                                                  largest / counts[i]));
            double floorTotal = 0;
            double physicalTotal = 0;
            double importTotal = 0;
            for (int run = 0; run < runs; ++run) {
                double start = Now();
                Floor(books[i]);
                floorTotal += Now() - start;

                start = Now();
                PhysicalFloor(books[i]);
                physicalTotal += Now() - start;

                CBenchHost target;
                start = Now();
                plugin.Import(books[i], target);
                importTotal += Now() - start;
                if (target.linesSeen != 2 * static_cast<long long>(counts[i]) || target.errors != 0) {
                    std::fprintf(stderr, "import_bench: the import of %zu lines saw %lld lines and %d errors\n",
                                 counts[i], target.linesSeen, target.errors);
                    return 1;
                }
            }
            if (round >= 0) {
                floorTimes[i].push_back(floorTotal / runs);
                physicalTimes[i].push_back(physicalTotal / runs);
                importTimes[i].push_back(importTotal / runs);
                rows[i].runs += runs;
            }
        }
    }
    for (std::size_t i = 0; i < counts.size(); ++i) {
        CRow& row = rows[i];
        row.floorSeconds = Median(floorTimes[i]);
        row.physicalSeconds = Median(physicalTimes[i]);
        row.physicalBest = *std::min_element(physicalTimes[i].begin(), physicalTimes[i].end());
        row.importSeconds = Median(importTimes[i]);
        row.floorBest = *std::min_element(floorTimes[i].begin(), floorTimes[i].end());
        row.importBest = *std::min_element(importTimes[i].begin(), importTimes[i].end());
        MeasurePhases(books[i], repetitions, row);
        row.importPeak = MeasureInChild(L"import", books[i], folder);
        row.floorPeak = MeasureInChild(L"floor", books[i], folder);
        row.physicalPeak = MeasureInChild(L"physical", books[i], folder);
        DeleteFileW(books[i].c_str());
    }
    RemoveDirectoryW(folder.c_str());

    std::printf("| lines | file MiB | physical floor ms | per-line floor ms | import ms | import / physical "
                "| import / per-line | import lines/s | import MiB/s |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const CRow& row : rows)
        std::printf("| %zu | %.2f | %.1f | %.1f | %.1f | %.2f | %.2f | %.0f | %.1f |\n", row.lines, row.bytes / MiB,
                    row.physicalSeconds * 1e3, row.floorSeconds * 1e3, row.importSeconds * 1e3,
                    row.importSeconds / row.physicalSeconds, row.importSeconds / row.floorSeconds,
                    row.lines / row.importSeconds, row.bytes / MiB / row.importSeconds);
    std::printf("\nMedians of %d rounds (runs in all; best round's physical floor, per-line floor and import ms: ",
                repetitions);
    for (const CRow& row : rows)
        std::printf("%zu lines: %d; %.1f, %.1f, %.1f. ", row.lines, row.runs, row.physicalBest * 1e3,
                    row.floorBest * 1e3, row.importBest * 1e3);
    std::printf(")\n\n");

    std::printf("Peak memory above the process's baseline (MiB), each in a fresh process:\n\n");
    std::printf("| lines | file MiB | import peak WS | import peak commit | import / file | limit (2.5 x file + 16) "
                "| physical floor peak WS | per-line floor peak WS |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const CRow& row : rows) {
        const double peak = std::max(row.importPeak.workingSet, row.importPeak.privateBytes);
        std::printf("| %zu | %.2f | %.1f | %.1f | %.2f | %.1f | %.1f | %.1f |\n", row.lines, row.bytes / MiB,
                    row.importPeak.workingSet / MiB, row.importPeak.privateBytes / MiB, peak / row.bytes,
                    (2.5 * row.bytes + 16 * MiB) / MiB, row.physicalPeak.workingSet / MiB,
                    row.floorPeak.workingSet / MiB);
    }
    std::printf("\n");

    std::printf("Where the time goes (ms, medians; the module's phases run in this process from the same "
                "sources as the DLL):\n\n");
    std::printf("| lines | physical: read + CR LF | physical: decode | physical: tokenise | per-line floor: read "
                "| per-line floor: tokenise | import: read | import: dry pass | import: real pass "
                "| import: release | passes / physical tokenise |\n");
    std::printf("|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const CRow& row : rows)
        std::printf("| %zu | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.1f | %.2f |\n", row.lines,
                    row.physical.read * 1e3, row.physical.decode * 1e3, row.physical.tokenise * 1e3,
                    row.floorRead * 1e3, row.floorTokenise * 1e3, row.moduleRead * 1e3, row.dryPass * 1e3,
                    row.realPass * 1e3, row.release * 1e3, (row.dryPass + row.realPass) / row.physical.tokenise);
    std::printf("\n");

    if (smoke)
        return 0;
    std::printf("Goals:\n");
    for (const CRow& row : rows) {
        const double ratio = row.importSeconds / row.physicalSeconds;
        const double limit = 2.5 * row.bytes + 16 * MiB;
        const double peak = std::max(row.importPeak.workingSet, row.importPeak.privateBytes);
        std::printf("- %zu lines: time %.2f x the physical floor (goal <= 2 at 10^5 lines and more: %s); "
                    "peak %.1f MiB of %.1f MiB allowed (%s)\n",
                    row.lines, ratio, row.lines >= 100000 ? Verdict(ratio <= 2.0) : "not a goal", peak / MiB,
                    limit / MiB, Verdict(peak <= limit));
    }
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const double lineRatio = static_cast<double>(rows[i].lines) / static_cast<double>(rows[i - 1].lines);
        const double timeRatio = rows[i].importSeconds / rows[i - 1].importSeconds;
        std::printf("- %zu -> %zu lines: time x %.2f for lines x %.0f (goal <= %.1f: %s)\n", rows[i - 1].lines,
                    rows[i].lines, timeRatio, lineRatio, lineRatio * 1.1, Verdict(timeRatio <= lineRatio * 1.1));
    }
    return 0;
}
