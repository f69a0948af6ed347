// Scales and round steps for drawing a survey on paper.
#pragma once

#include <string>

namespace Host {
namespace Plan {

// The smallest of 1, 2, 5 × 10^k that is at least `value` (> 0).
double RoundStep(double value);

// The largest scale of the series 1 : 1, 2, 2.5, 5 × 10^k, at least
// 1 : 100, at which `north` × `east` metres fit into `width` × `height`
// millimetres of paper. Answers the denominator.
double PaperScale(double north, double east, double width, double height);

// N of a ratio 1 : N, rounded down to two significant digits as a
// surveyor quotes it: 2 345 678 becomes 2 300 000.
double RoundedRatio(double value);

// A whole number with its digits grouped in threes: "2 300 000".
std::string Grouped(double whole);

// "1 : 1 000"
std::string ScaleText(double denominator);

} // namespace Plan
} // namespace Host
