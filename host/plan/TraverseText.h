// The traverse check in words, for people: the plan's caption shows these
// lines, and so can a listing.
#pragma once

#include "host/plan/Axes.h"
#include "host/plan/SurveyPlan.h"

#include <string>
#include <vector>

namespace Host {
namespace Plan {

// Per traverse a line with its stations, legs, length and linear
// misclosure (ΔX, ΔY in the delivered axes, computed minus known, its
// length and 1 : N), or why it has no check, and, when it was checked, an
// indented line with the angular misclosure. A gross misclosure says so.
// Indented lines follow for each leg whose two ends measured it
// differently, and for where a gross traverse's blunder most likely is.
// UTF-8.
struct TraverseLine {
    std::string text;
    bool gross = false; // the misclosure on this line is gross
};
std::vector<TraverseLine> TraverseNotes(const SurveyPlan& plan, NorthAxis north);
// Points that one station sighted in determinations that disagree beyond
// the spread limits: a line each.
std::vector<TraverseLine> DisagreementNotes(const SurveyPlan& plan);

// The same, the texts alone.
std::vector<std::string> TraverseLines(const SurveyPlan& plan, NorthAxis north);

// The names of the stations none of whose setups could be tied to the
// common frame: their shots are drawn apart, in local frames.
std::vector<std::string> NotOrientedStations(const SurveyPlan& plan);

// The listing's "Traverse" section of one file: TraverseLines, or why
// there is no traverse, and the stations not oriented. UTF-8, each line
// ending in a newline, with the listing's indents.
std::string TraverseSection(const SurveyPlan& plan, NorthAxis north);

// "+0.2 mm" below a metre, "+1.234 m" from a metre on.
std::string SignedMillimetres(double metres);

// "+12.0\"" below a minute, "-0°01'30.0\"" from a minute on.
std::string SignedSeconds(double degrees);

// "1 : 2 300 000", N rounded down to two significant digits.
std::string Ratio(double length, double misclosure);

} // namespace Plan
} // namespace Host
