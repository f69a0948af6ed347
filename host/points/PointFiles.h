// The point files of an import: for each --points path one file per book,
// named as the plans are (host/plan/PlanFiles.h), in the format the
// path's extension names.
#pragma once

#include "host/book/FieldBook.h"
#include "host/points/PointList.h"
#include "host/points/PointsDxf.h"

#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Points {

enum class PointFormat { Csv, Dxf };

// The format a path's extension names: .csv or .dxf, in any case; none
// for any other or none.
std::optional<PointFormat> PointFormatOf(const std::string& utf8Path);

struct PointRequest {
    std::wstring path;  // as given to --points, in the form the system opens
    std::wstring shown; // as the user typed it
    DxfOptions dxf;
};

// Writes the points of every file in `files`, `points` in the same order,
// to the paths Plan::PlanPaths gives; false, with the reason, at the first
// that cannot be written.
bool WritePointFiles(const std::vector<FileRecord>& files, const std::vector<FilePoints>& points,
                     const PointRequest& request, std::string* error);

} // namespace Points
} // namespace Host
