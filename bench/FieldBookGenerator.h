// Synthetic GTS-7 field books of any length for the benchmarks, shaped like
// an instrument's output for a real job.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Exactly `lines` lines with CR LF ends, as ANSI bytes, the same for the
// same seed on every platform and compiler. The job header (JOB, INST,
// UNITS, DATE, TEMP) comes first; then stations: STN with XYZ and BKB, a
// backsight and targets (BS/FS/SS), each followed by SD, or HV with an HD;
// now and then a resection set (RES_OBS and SD pairs) before a station, a
// new DATE or TEMP. Keywords are padded to a column as instruments write
// them, and some point codes carry letters above 0x7F (Cyrillic in
// Windows-1251, accented letters in Windows-1252).
std::string GenerateFieldBook(std::size_t lines, std::uint64_t seed);
