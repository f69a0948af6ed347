// Writes a synthetic GTS-7 field book.
// Usage: gen_fieldbook <lines> <output-file> [seed]
#include "bench/FieldBookGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: gen_fieldbook <lines> <output-file> [seed]\n");
        return 2;
    }
    const std::size_t lines = std::strtoull(argv[1], 0, 10);
    const std::uint64_t seed = argc == 4 ? std::strtoull(argv[3], 0, 10) : 7;
    const std::string book = GenerateFieldBook(lines, seed);
    // Binary mode: the CR LF pairs go out exactly as generated.
    std::FILE* file = std::fopen(argv[2], "wb");
    if (!file || std::fwrite(book.data(), 1, book.size(), file) != book.size() || std::fclose(file) != 0) {
        std::fprintf(stderr, "gen_fieldbook: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
