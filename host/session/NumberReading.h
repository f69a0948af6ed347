// The notations the host's converters read. Lengths are kept in metres and
// angles in degrees inside the host, whatever the field book used.
#pragma once

#include <string>
#include <string_view>

namespace Host {

const double degreesPerGon = 0.9;

// A plain decimal number: an optional sign, digits with at most one '.',
// at least one digit, nothing else (no blanks, no exponent). "1.500",
// "-1.25", ".5" and "2." are numbers; "", "1e3", "1,5" and " 1" are not,
// nor is one too large or too small for a double (400 digits).
bool ReadDecimal(std::wstring_view text, double* value);

// Dotted degrees.minutes.seconds text as the GTS-7 module hands it over
// after unpacking a DDD.MMSS field: an optional sign, then
//   degrees [ '.' minutes [ '.' seconds [ '.' tenths ] ] ]
// Degrees may be empty (".45.30" is 0°45'30") and have any number of
// digits. The groups after the degrees are the decimal places of the
// packed field, so a short group is read from the left: "90.4" is 90°40'
// and "123.45.3" is 123°45'30", just as 90.4 and 123.453 are in the field
// book. Seconds beyond two digits and the fourth group are fractions of a
// second ("123.45.301" and "123.45.30.1" are both 30.1"). A group that
// ends the text may be empty ("90." is 90°); one that is followed by
// another may not. Minutes and seconds must stay below 60. The result is
// in degrees.
bool ReadDottedDms(std::wstring_view text, double* degrees);

} // namespace Host
