// The module's first line reader, kept as the reference the fast reader
// (gts7/BookReader.h) is checked against: simple enough to trust, a heap
// string per line. Splits the bytes of a field book into lines. It reads
// the bytes text mode gives through a file of its own (ReferenceTextFile.h),
// not through the runtime's text mode that the module uses.
#pragma once

#include "tests/reference/ReferenceTextFile.h"

#include <deque>
#include <string>
#include <vector>

class CReferenceLineReader {
public:
    explicit CReferenceLineReader(CReferenceTextFile& file);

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

    CReferenceTextFile& file;
    std::vector<char> buffer;
    std::size_t position;
    std::size_t filled;
};

// Every line of `file` as that reader gave it to the driver: the UTF-8
// byte-order mark chooses UTF-8, otherwise the thread's ANSI code page;
// each line decoded on its own.
void ReadReferenceLines(CReferenceTextFile& file, std::deque<std::wstring>& lines);
