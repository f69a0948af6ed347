// What the benchmark programs share of their command lines and results.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// "10000,100000" as numbers; stops at the first text that is none.
std::vector<std::size_t> ParseCounts(const wchar_t* text);

// True when `text` begins with `prefix`; `rest` then points after it.
bool StartsWith(const wchar_t* text, const wchar_t* prefix, const wchar_t** rest);

// The middle value (the mean of the two middle ones for an even count).
double Median(std::vector<double> values);

// The options the Windows benchmarks share.
struct BenchOptions {
    std::vector<std::size_t> lines{10000, 100000, 1000000};
    int rounds = 1;
    unsigned long long seed = 7;
    std::wstring folder; // empty: one of the system's temporary folder
    bool smoke = false;  // one book of 1000 lines, one round
};

// Reads --lines=N[,N...], --rounds=R, --seed=S, --folder=DIR and --smoke
// from the arguments after the program's name. False at any other
// argument, with it in `unknown`.
bool ReadBenchOptions(int argc, wchar_t** argv, BenchOptions& options, std::wstring& unknown);
