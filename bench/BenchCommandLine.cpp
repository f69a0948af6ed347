/*
 * Reads the benchmark options shared by the Windows benchmarks from wide-character arguments, with
 * helpers for comma-separated counts, option prefixes and medians. ReadBenchOptions checks each
 * argument against the known prefixes in turn, so a repeated option keeps its last value. --smoke
 * is applied only after the loop, so it overrides --lines and --rounds wherever they appear.
 */
#include "bench/BenchCommandLine.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>

std::vector<std::size_t> ParseCounts(const wchar_t* text)
{
    std::vector<std::size_t> counts;
    while (*text) {
        wchar_t* end = 0;
        counts.push_back(std::wcstoull(text, &end, 10));
        if (end == text)
            break;
        // A comma after a number is stepped over, so "10000,100000" yields 10000 and then 100000.
        text = *end == L',' ? end + 1 : end;
    }
    return counts;
}

bool StartsWith(const wchar_t* text, const wchar_t* prefix, const wchar_t** rest)
{
    const std::size_t length = std::wcslen(prefix);
    if (std::wcsncmp(text, prefix, length) != 0)
        return false;
    *rest = text + length;
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // The values come by copy, so sorting leaves the caller's vector alone; e.g. {3,1,4,2} sorts
    // to {1,2,3,4} and gives (2+3)/2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

bool ReadBenchOptions(int argc, wchar_t** argv, BenchOptions& options, std::wstring& unknown)
{
    for (int i = 1; i < argc; ++i) {
        const wchar_t* value = 0;
        if (StartsWith(argv[i], L"--lines=", &value)) {
            options.lines = ParseCounts(value);
        } else if (StartsWith(argv[i], L"--rounds=", &value)) {
            // A count below 1, or text that is not a number (wcstol then gives 0), becomes 1.
            options.rounds = std::max(1, static_cast<int>(std::wcstol(value, 0, 10)));
        } else if (StartsWith(argv[i], L"--seed=", &value)) {
            options.seed = std::wcstoull(value, 0, 10);
        } else if (StartsWith(argv[i], L"--folder=", &value)) {
            options.folder = value;
        } else if (std::wcscmp(argv[i], L"--smoke") == 0) {
            options.smoke = true;
        } else {
            unknown = argv[i];
            return false;
        }
    }
    if (options.smoke) {
        options.lines = {1000};
        options.rounds = 1;
    }
    return true;
}
