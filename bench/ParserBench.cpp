// Native benchmarks of the record reader and of the floors it is measured
// against: the module's reading of a book, the line parser alone (one pass
// and the driver's two), reading plus both passes, the module's tokeniser,
// the physical floor (one read, CR LF folded, one widening of the whole
// buffer, one tokenising pass with a table of ASCII blanks) and the
// per-line floor of earlier runs (the file read into wide lines, each line
// tokenised once with the locale's facet, no dispatch, no conversion).
//
// Usage: parser_bench [--lines=N[,N...]] [Google Benchmark flags]
// Books of 10^4, 10^5 and 10^6 lines unless --lines says otherwise.
#include "bench/BenchHost.h"
#include "bench/BenchPass.h"
#include "bench/FieldBookGenerator.h"
#include "bench/FloorTokeniser.h"
#include "bench/PhysicalFloor.h"
#include "bench/WideLines.h"

#include "gts7/BookReader.h"
#include "gts7/RecordSplitter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

const std::uint64_t Seed = 7;

// One generated book, on disk for the readers and in memory as the driver
// holds it for the parser, and as the per-line floor holds it.
struct CBook {
    std::wstring path;
    std::size_t bytes = 0;
    CBookText text;
    std::vector<std::wstring> lines;
};

std::unique_ptr<CBook> MakeBook(std::size_t lineCount)
{
    std::unique_ptr<CBook> book(new CBook);
    const char* folder = std::getenv("TMPDIR");
    const std::string path = std::string(folder && *folder ? folder : "/tmp") + "/gts7-bench-" +
                             std::to_string(getpid()) + "-" + std::to_string(lineCount) + ".txt";
    const std::string text = GenerateFieldBook(lineCount, Seed);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size())
        throw std::runtime_error("cannot write " + path);
    std::fclose(file);
    book->path.assign(path.begin(), path.end());
    book->bytes = text.size();
    if (!ReadWideLines(book->path, book->lines) || !ReadBookFile(book->path, book->text))
        throw std::runtime_error("cannot read " + path);
    return book;
}

void Count(benchmark::State& state, const CBook& book)
{
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * book.text.LineCount()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * book.bytes));
    state.counters["file_MiB"] = static_cast<double>(book.bytes) / (1024.0 * 1024.0);
}

// One pass of the parser over the book's text, as the driver runs it:
// lines in, target calls out, a line index and progress per line.
void RunParserPass(const CBookText& text, bool dryRun)
{
    CBenchHost host;
    benchmark::DoNotOptimize(RunBenchPass(text, dryRun, host));
    benchmark::DoNotOptimize(host.stations);
}

void ParserPass(benchmark::State& state, const CBook* book, bool dryRun)
{
    for (auto _ : state)
        RunParserPass(book->text, dryRun);
    Count(state, *book);
}

void ParserTwoPasses(benchmark::State& state, const CBook* book)
{
    for (auto _ : state) {
        RunParserPass(book->text, true);
        RunParserPass(book->text, false);
    }
    Count(state, *book);
}

// The module's reading of the book, as the driver reads it.
void ModuleRead(benchmark::State& state, const CBook* book)
{
    for (auto _ : state) {
        CBookText text;
        ReadBookFile(book->path, text);
        benchmark::DoNotOptimize(text.LineCount());
    }
    Count(state, *book);
}

// What the driver does with a book, without the host: read it, then both
// passes. The native goal compares this with the physical floor.
void ReadAndTwoPasses(benchmark::State& state, const CBook* book)
{
    for (auto _ : state) {
        CBookText text;
        ReadBookFile(book->path, text);
        RunParserPass(text, true);
        RunParserPass(text, false);
    }
    Count(state, *book);
}

// The module's tokeniser alone, with one keyword and field list for every
// line as the parser keeps them.
void SplitRecords(benchmark::State& state, const CBook* book)
{
    const CRecordSplitter splitter;
    std::wstring_view keyword;
    std::vector<std::wstring> fields;
    for (auto _ : state) {
        for (std::size_t i = 0; i < book->text.LineCount(); ++i)
            benchmark::DoNotOptimize(splitter.Split(book->text.Line(i), keyword, fields));
    }
    Count(state, *book);
}

void Physical(benchmark::State& state, const CBook* book)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(PhysicalFloor(book->path));
    Count(state, *book);
}

void FloorTokenise(benchmark::State& state, const CBook* book)
{
    for (auto _ : state) {
        CFloorTokeniser tokeniser;
        for (const std::wstring& line : book->lines)
            benchmark::DoNotOptimize(tokeniser.Tokenise(line));
    }
    Count(state, *book);
}

void ReadLines(benchmark::State& state, const CBook* book)
{
    for (auto _ : state) {
        std::vector<std::wstring> lines;
        ReadWideLines(book->path, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    Count(state, *book);
}

// The floor: read into wide lines, tokenise each line once.
void Floor(benchmark::State& state, const CBook* book)
{
    for (auto _ : state) {
        std::vector<std::wstring> lines;
        ReadWideLines(book->path, lines);
        CFloorTokeniser tokeniser;
        for (const std::wstring& line : lines)
            benchmark::DoNotOptimize(tokeniser.Tokenise(line));
    }
    Count(state, *book);
}

std::vector<std::size_t> LineCounts(int& argc, char** argv)
{
    std::vector<std::size_t> counts;
    const char flag[] = "--lines=";
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], flag, sizeof flag - 1) != 0) {
            argv[kept++] = argv[i];
            continue;
        }
        for (const char* c = argv[i] + sizeof flag - 1; *c;) {
            char* end = 0;
            counts.push_back(std::strtoull(c, &end, 10));
            c = *end == ',' ? end + 1 : end;
            if (end == c && *c)
                break;
        }
    }
    argc = kept;
    if (counts.empty())
        counts = {10000, 100000, 1000000};
    return counts;
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::size_t> counts = LineCounts(argc, argv);
    std::vector<std::unique_ptr<CBook>> books;
    for (std::size_t count : counts) {
        books.push_back(MakeBook(count));
        const CBook* book = books.back().get();
        const std::string suffix = "/" + std::to_string(count);
        benchmark::RegisterBenchmark(("module_read" + suffix).c_str(), ModuleRead, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("module_read_two_passes" + suffix).c_str(), ReadAndTwoPasses, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("physical_floor" + suffix).c_str(), Physical, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("parser_real_pass" + suffix).c_str(), ParserPass, book, false)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("parser_dry_pass" + suffix).c_str(), ParserPass, book, true)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("parser_two_passes" + suffix).c_str(), ParserTwoPasses, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("split_record" + suffix).c_str(), SplitRecords, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("floor_tokenise" + suffix).c_str(), FloorTokenise, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("floor_read_lines" + suffix).c_str(), ReadLines, book)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("floor" + suffix).c_str(), Floor, book)->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& book : books)
        std::remove(std::string(book->path.begin(), book->path.end()).c_str());
    return 0;
}
