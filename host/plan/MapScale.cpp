/*
 * Picks round numbers for scale bars and paper scales, and formats ratios. RoundStep and
 * PaperScale both walk decades upward through a fixed series. RoundedRatio keeps two significant
 * digits, and Grouped spaces digits in threes for ScaleText.
 */
#include "host/plan/MapScale.h"

#include <cmath>
#include <cstdio>

namespace Host {
namespace Plan {

double RoundStep(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        return 1;
    // The search starts at the value's own decade. For 0.3 the decade is 0.1; steps 0.1 and 0.2
    // fall short, so 0.5 is returned.
    double decade = std::pow(10.0, std::floor(std::log10(value)));
    for (;;) {
        for (const double step : {1.0, 2.0, 5.0}) {
            // A relative tolerance, so that 0.3 × 10 is not taken for more than 3.
            if (step * decade >= value * (1 - 1e-12))
                return step * decade;
        }
        decade *= 10;
    }
}

double PaperScale(double north, double east, double width, double height)
{
    // Beyond 1 : 10^12 a field book holds no survey, only a broken number.
    for (double decade = 100; decade < 1e12; decade *= 10) {
        for (const double step : {1.0, 2.0, 2.5, 5.0}) {
            const double denominator = step * decade;
            // Metres to paper millimetres at 1 : denominator.
            const double factor = 1000.0 / denominator;
            if (north * factor <= height && east * factor <= width)
                return denominator;
        }
    }
    return 1e12;
}

double RoundedRatio(double value)
{
    if (value < 100)
        return std::floor(value);
    // The unit is a tenth of the value's decade. For 2 345 678 the decade is 10^6 and the unit
    // 10^5, so the value floors to 23 units, 2 300 000.
    const double unit = std::pow(10.0, std::floor(std::log10(value)) - 1);
    return std::floor(value / unit) * unit;
}

std::string Grouped(double whole)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    const std::string digits = buffer;
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += ' ';
        out += digits[i];
    }
    return out;
}

std::string ScaleText(double denominator)
{
    return "1 : " + Grouped(denominator);
}

} // namespace Plan
} // namespace Host
