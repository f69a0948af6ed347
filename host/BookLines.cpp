#include "host/BookLines.h"

#include "host/LineScan.h"

#include "gts7/BookReader.h"
#include "gts7/CodePage.h"

namespace Host {

bool ReadBookLines(const std::wstring& path, CBookText& text)
{
    try {
        return ReadBookFile(path, text);
    } catch (const CCodePageError&) {
        return false;
    }
}

LineScan ScanBook(const std::wstring& path)
{
    // The whole book, as the import driver holds it: about two bytes a
    // character and an index entry a line, kept until the file's report
    // is made.
    LineScan scan;
    CBookText text;
    if (ReadBookLines(path, text)) {
        scan.Adopt(std::move(text));
        scan.MarkRead();
    }
    scan.SetBytes(ScanBookBytes(path));
    return scan;
}

} // namespace Host
