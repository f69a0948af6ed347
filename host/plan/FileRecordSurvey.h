// The plan's view of one imported file: what the plug-in delivered, as
// the host filed it, turned into a Survey. Only this adapter knows the
// host's FileRecord.
#pragma once

#include "host/FieldBook.h"
#include "host/plan/Axes.h"
#include "host/plan/Survey.h"

namespace Host {
namespace Plan {

Survey SurveyFromFile(const FileRecord& file, NorthAxis north);

// One station's part of SurveyFromFile, for stations handed on one at a
// time; the file's resection points are the caller's to add.
void AddStation(Survey& survey, const Station& station, NorthAxis north);

} // namespace Plan
} // namespace Host
