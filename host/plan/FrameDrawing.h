// One frame of a plan drawn into its part of the page: shots and legs,
// rays, point symbols, labels, and the frame's furniture (grid ticks and
// a north arrow for the common frame, a circle-zero arrow and a title for
// a local one, a scale bar for both).
#pragma once

#include "host/plan/Axes.h"
#include "host/plan/LabelPlacer.h"
#include "host/plan/SurveyPlan.h"
#include "host/plan/SvgCanvas.h"

#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct FrameStyle {
    NorthAxis north = NorthAxis::X;
    bool codes = false;        // labels carry point codes too
    std::vector<int> unnamedTargets; // target records that named no point: the sightings after them are marked
};

// Draws frame `frame` of `plan` into `area`; answers the scale's
// denominator it chose.
double DrawFrame(SvgCanvas& canvas, const SurveyPlan& plan, int frame, const Box& area, const FrameStyle& style);

} // namespace Plan
} // namespace Host
