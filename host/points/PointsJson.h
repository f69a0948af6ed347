// The points of one file as a value of the listing's JSON
// (docs/gts7-import.schema.json, "points"): each part with its unit, its
// points, legs and checks, and the file's summary of checks.
#pragma once

#include "host/points/PointList.h"
#include "host/text/JsonWriter.h"

namespace Host {
namespace Points {

void WritePointsJson(JsonWriter& json, const FilePoints& parts);

} // namespace Points
} // namespace Host
