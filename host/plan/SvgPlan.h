// The plan of one imported file as an SVG document on an A4 landscape
// page: the common frame with grid ticks, north arrow and scale bar; the
// stations that could not be tied in, each in a panel of its own marked
// "not oriented"; and a caption with the file, date, device type, scale
// and the traverse misclosures. A book of several parts (a date after
// stations begins a new one) gets a set of frames per part, headed by its
// date. Points whose sightings from one station disagree, sightings that
// may belong to another point, and where the blunder of a gross traverse
// most likely is are marked on the map and said in the caption.
#pragma once

#include "host/plan/Axes.h"
#include "host/plan/ReportFacts.h"
#include "host/plan/SurveyPlan.h"

#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct PlanCaption {
    std::wstring file;  // as the user named it
    std::string device; // the device type the plug-in read the file as
    ReportFacts facts;  // what the import report found of the file
    std::vector<std::string> messages; // the plug-in's messages about the whole file, UTF-8
};

struct DrawOptions {
    NorthAxis north = NorthAxis::X;
    bool codes = false; // point codes beside the names
};

// A4 landscape in millimetres.
const double pageWidth = 297;
const double pageHeight = 210;

std::string DrawPlan(const FilePlan& plan, const PlanCaption& caption, const DrawOptions& options);

// How a part of a book is named: its date, in ISO form where it is a
// calendar date; "no date" without one.
std::string PartName(const SectionPlan& part);

} // namespace Plan
} // namespace Host
