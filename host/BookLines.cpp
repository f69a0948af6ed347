#include "host/BookLines.h"

#include "host/LineScan.h"

#include "gts7/BookReader.h"
#include "gts7/CodePage.h"
#include "gts7/RecordSplitter.h"

#include <string_view>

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
    // The keyword as the splitter finds it, with the splitter's own blanks;
    // the fields are of no interest here.
    const CRecordSplitter splitter;
    std::wstring word;
    for (std::size_t index = 0; index < text.LineCount(); ++index) {
        const std::wstring_view record = text.Line(index);
        std::size_t begin = 0;
        while (begin < record.size() && splitter.IsBlank(record[begin]))
            ++begin;
        std::size_t end = begin;
        while (end < record.size() && !splitter.IsBlank(record[end]))
            ++end;
        word.assign(record.data() + begin, end - begin);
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
