/*
 * Reads a field book line by line and decodes each line to wide text.
 */
#include "gts7/FileLines.h"

#include "gts7/CodePage.h"
#include "gts7/LineReader.h"

void ReadFileLines(CTextFile& file, FileLines& lines)
{
    CLineReader reader(file);
    // The mark is checked once, before any line, and fixes one encoding for every line.
    const LineEncoding encoding = reader.SkipUtf8Mark() ? LineEncoding::Utf8 : LineEncoding::ThreadAnsi;
    std::string bytes;
    while (reader.ReadLine(bytes))
        lines.push_back(DecodeLine(bytes, encoding));
}
