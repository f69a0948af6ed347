// Decodes the bytes of a field book's lines into a CBookText.
#pragma once

#include "gts7/BookText.h"
#include "gts7/CodePage.h"

class CBookDecoder {
public:
    // Chooses, for one file, how its lines may be decoded: a run of whole
    // lines in one conversion where that gives exactly what converting
    // each line on its own gives, line by line otherwise.
    explicit CBookDecoder(LineEncoding encoding);

    // [begin, end) is one or more whole lines, each ending with its line
    // feed. A line ends at its first NUL byte. The bytes may be changed.
    // Throws CCodePageError when the system cannot convert a line.
    void DecodeLines(char* begin, char* end, CBookText& text);

    // The bytes after the last line feed of a file: its last line, when
    // there are any. `*end` must be writable.
    void DecodeLastLine(char* begin, char* end, CBookText& text);


private:
    // The platform's part. DecodeRun converts the lines of a run with no
    // NUL byte at Room() in one call; false, with nothing added, when that
    // did not give one character per byte. DecodeOneLine converts one line
    // as the module always has; `*end` may be overwritten.
    bool DecodeRun(const char* begin, const char* end, CBookText& text);
    void DecodeOneLine(char* begin, char* end, CBookText& text);

    LineEncoding encoding;
    bool wholeRuns;
};
