// How the host writes numbers for people: angles in degrees, minutes and
// seconds, lengths in metres, everything else as delivered.
#pragma once

#include "hostkit/CallText.h"

#include <string>

namespace Host {

// 12°30'00.0": seconds to the hundredth, the second decimal only when it
// is not 0; a minus sign for negative angles that do not round to zero.
std::string FormatDms(double degrees);
// The same, appended to `out`: a long listing writes one for every angle.
void AppendDms(std::string& out, double degrees);

// Metres to the tenth of a millimetre, written with three decimals when
// the fourth is 0 ("1.520", "1.6002"); no unit.
std::string FormatLength(double metres);
// The same, appended to `out`.
void AppendLength(std::string& out, double metres);
// A whole number's digits, appended to `out`.
void AppendInteger(std::string& out, long long value);

// The shortest text that reads back as the same double ("20", "1013.2"),
// appended or on its own, and a single-precision value with 8 significant
// digits ("33.333332"): as the trace writes numbers.
using HostKit::AppendNumber;
using HostKit::FormatFloat;
using HostKit::FormatNumber;

// "1998-10-23" for a text of eight digits that form a calendar date
// (year, month, day), otherwise empty.
std::string IsoDate(const std::string& yearMonthDay);

// The ISO form where there is one, otherwise the text unchanged.
std::string FormatDate(const std::string& yearMonthDay);

} // namespace Host
