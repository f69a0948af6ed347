// The plan of one imported file as an SVG document on an A4 landscape
// page: the common frame with grid ticks, north arrow and scale bar; the
// stations that could not be tied in, each in a panel of its own marked
// "not oriented"; and a caption with the file, date, device type, scale
// and the traverse misclosures.
#pragma once

#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"

#include <string>

namespace Host {
namespace Plan {

struct PlanCaption {
    std::wstring file;  // as the user named it
    std::string date;   // as a listing shows it; empty when none was delivered
    std::string device; // the device type the plug-in read the file as
};

struct DrawOptions {
    NorthAxis north = NorthAxis::X;
    bool codes = false; // point codes beside the names
};

// A4 landscape in millimetres.
const double pageWidth = 297;
const double pageHeight = 210;

std::string DrawPlan(const SurveyPlan& plan, const PlanCaption& caption, const DrawOptions& options);

} // namespace Plan
} // namespace Host
