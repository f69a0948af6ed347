#include "bench/WideLines.h"

#include "bench/WideLinesLineSplitter.h"

bool ReadWideLines(const std::wstring& path, std::vector<std::wstring>& lines)
{
    const std::string narrowPath(path.begin(), path.end()); // the benchmarks use ASCII paths
    std::FILE* file = std::fopen(narrowPath.c_str(), "rb");
    if (!file)
        return false;
    // Bytes widen one to one, as Latin-1: there is no ANSI code page here,
    // and the cost is what a single-byte code page costs.
    SplitLines(file, [&](const char* begin, const char* end) {
        lines.emplace_back();
        std::wstring& line = lines.back();
        line.resize(static_cast<std::size_t>(end - begin));
        for (std::size_t i = 0; begin != end; ++begin, ++i)
            line[i] = static_cast<wchar_t>(static_cast<unsigned char>(*begin));
    });
    std::fclose(file);
    return true;
}
