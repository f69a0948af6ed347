// The points of a book as CSV, for GIS programs and spreadsheets: a header
// row, then one row per point of each part,
//
//   name,north,east,height,code,fixed,unit,part
//   S1,5000.000,1000.000,120.450,BP,given,metre,1
//   102,,,,FENCE,not fixed: station not fixed,metre,1
//
// in UTF-8 with a byte-order mark (spreadsheets read Cyrillic right only
// with it) and CRLF line ends. Numbers have a point and three decimals; a
// value that is not there is an empty field. A field is quoted where CSV
// needs it (a comma, a quote, a line break, a space at either end), its
// quotes doubled. Nothing but points: a comment or summary line would be
// read as a row, so the checks are given in the listing and the JSON.
#pragma once

#include "host/points/PointList.h"

#include <string>

namespace Host {
namespace Points {

std::string PointsCsv(const FilePoints& parts);

// One field as CSV writes it: quoted where it must be.
std::string CsvField(const std::string& utf8);

// "1234.568": three decimals, a point whatever the locale, no "-0.000".
std::string Millimetres(double value);

} // namespace Points
} // namespace Host
