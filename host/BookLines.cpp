#include "host/BookLines.h"

#include "host/LineScan.h"

#include "gts7/CodePage.h"
#include "gts7/FileLines.h"
#include "gts7/RecordTokens.h"
#include "gts7/TextFile.h"

#include <vector>

namespace Host {

bool ReadBookWords(const std::wstring& path, const std::function<void(const std::wstring& word)>& line)
{
    CTextFile file;
    if (!file.Open(path))
        return false;
    FileLines lines;
    try {
        ReadFileLines(file, lines);
    } catch (const CCodePageError&) {
        return false;
    }
    std::wstring keyword;
    std::vector<std::wstring> fields;
    const std::wstring blank;
    for (const std::wstring& text : lines)
        line(SplitRecord(text, keyword, fields) ? keyword : blank);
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
