#include "host/BookLines.h"

#include "host/LineScan.h"

#include "gts7/BookReader.h"
#include "gts7/CodePage.h"
#include "gts7/RecordSplitter.h"

#include <string_view>
#include <vector>

namespace Host {

bool ReadBookWords(const std::wstring& path, const std::function<void(const std::wstring& word)>& line)
{
    // The whole book, as the import driver holds it: about two bytes a
    // character and an index entry a line, given back when this returns.
    CBookText text;
    try {
        if (!ReadBookFile(path, text))
            return false;
    } catch (const CCodePageError&) {
        return false;
    }
    const CRecordSplitter splitter;
    std::wstring_view keyword;
    std::vector<std::wstring> fields;
    std::wstring word;
    for (std::size_t index = 0; index < text.LineCount(); ++index) {
        if (splitter.Split(text.Line(index), keyword, fields))
            word.assign(keyword.begin(), keyword.end());
        else
            word.clear();
        line(word);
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
