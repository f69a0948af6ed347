/*
 * Picks the point-file format from the extension of the path as the user typed it, then writes one
 * file per book, CSV or DXF, to paths derived the same way the plans' paths are.
 */
#include "host/points/PointFiles.h"

#include "host/plan/PlanFiles.h"
#include "host/points/PointsCsv.h"
#include "host/text/FileWriting.h"
#include "host/text/WideText.h"

namespace Host {
namespace Points {

std::optional<PointFormat> PointFormatOf(const std::string& utf8Path)
{
    const std::string::size_type name = utf8Path.find_last_of("\\/");
    // Example: in "out/pts.dxf" the last slash is at 3 and the last dot at 7, giving ".dxf". In
    // "out/.csv" the dot comes right after the slash, so there is no format.
    const std::string::size_type dot = utf8Path.find_last_of('.');
    // A leading dot (".csv") begins a name, not an extension.
    if (dot == std::string::npos || (name != std::string::npos && dot <= name + 1) || dot == 0)
        return std::nullopt;
    // The extension keeps its dot, so "a.CSV" yields ".CSV", which matches ".csv" ignoring case.
    const std::wstring extension = FromUtf8(utf8Path.substr(dot));
    if (SameIgnoringCase(extension, L".csv"))
        return PointFormat::Csv;
    if (SameIgnoringCase(extension, L".dxf"))
        return PointFormat::Dxf;
    return std::nullopt;
}

bool WritePointFiles(const std::vector<FileRecord>& files, const std::vector<FilePoints>& points,
                     const PointRequest& request, std::string* error)
{
    // What the user typed names the format and the shown paths; the system path is used only when
    // nothing typed was kept.
    const std::wstring& typed = request.shown.empty() ? request.path : request.shown;
    const std::optional<PointFormat> format = PointFormatOf(ToUtf8(typed));
    std::vector<std::wstring> books;
    for (const FileRecord& file : files)
        books.push_back(file.path);
    const std::vector<std::wstring> paths = Plan::PlanPaths(request.path, books);
    const std::vector<std::wstring> shown = Plan::PlanPaths(typed, books);
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FilePoints none;
        // A book that has no computed points still gets a file, written from an empty list.
        const FilePoints& file = i < points.size() ? points[i] : none;
        // Any format other than DXF, including no recognised extension, is written as CSV.
        const std::string bytes = format == PointFormat::Dxf ? PointsDxf(file, request.dxf) : PointsCsv(file);
        if (!WriteWholeFile(paths[i], shown[i], bytes, "point file", error))
            return false;
    }
    return true;
}

} // namespace Points
} // namespace Host
