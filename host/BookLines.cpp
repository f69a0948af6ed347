#include "host/BookLines.h"

#include "host/LineScan.h"

#include "gts7/CodePage.h"
#include "gts7/LineReader.h"
#include "gts7/RecordTokens.h"
#include "gts7/TextFile.h"

#include <vector>

namespace Host {

bool ReadBookWords(const std::wstring& path, const std::function<void(const std::wstring& word)>& line)
{
    CTextFile file;
    if (!file.Open(path))
        return false;
    // Line by line as ReadFileLines reads them, without holding the book.
    CLineReader reader(file);
    const LineEncoding encoding = reader.SkipUtf8Mark() ? LineEncoding::Utf8 : LineEncoding::ThreadAnsi;
    std::string bytes;
    std::wstring keyword;
    std::vector<std::wstring> fields;
    const std::wstring blank;
    try {
        while (reader.ReadLine(bytes))
            line(SplitRecord(DecodeLine(bytes, encoding), keyword, fields) ? keyword : blank);
    } catch (const CCodePageError&) {
        return false;
    }
    return true;
}

LineScan ScanBook(const std::wstring& path)
{
    LineScan scan;
    if (ReadBookWords(path, [&scan](const std::wstring& word) { scan.Add(word); }))
        scan.MarkRead();
    return scan;
}

} // namespace Host
