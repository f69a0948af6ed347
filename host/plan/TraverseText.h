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
// length and 1 : N), and, when it was checked, an indented line with the
// angular misclosure. UTF-8.
std::vector<std::string> TraverseLines(const SurveyPlan& plan, NorthAxis north);

// "+0.2 mm" below a metre, "+1.234 m" from a metre on.
std::string SignedMillimetres(double metres);

// "+12.0\"" below a minute, "-0°01'30.0\"" from a minute on.
std::string SignedSeconds(double degrees);

// "1 : 2 300 000", N rounded down to two significant digits.
std::string Ratio(double length, double misclosure);

} // namespace Plan
} // namespace Host
