// Splits the bytes of a field book into lines.
#pragma once

#include "gts7/TextFile.h"

#include <string>
#include <vector>

class CLineReader {
public:
    explicit CLineReader(CTextFile& file);

    // Consumes the UTF-8 byte-order mark if the input starts with it. Call
    // before the first ReadLine; true when the mark was there.
    bool SkipUtf8Mark();

    // The next line's bytes without its line feed, NUL bytes included.
    // False once the input is exhausted: a last line without a line feed is
    // still a line, but a line feed at the very end adds no empty line.
    bool ReadLine(std::string& line);

private:
    // Refills the buffer; false at the end of the input.
    bool Fill();

    CTextFile& file;
    std::vector<char> buffer;
    std::size_t position;
    std::size_t filled;
};
