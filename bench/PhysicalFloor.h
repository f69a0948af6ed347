// The physical floor of an import: the least work any reader of a GTS-7
// file must do, whatever its design. One read of the whole file, the CR LF
// line ends folded, one conversion of the whole buffer to wide text (the
// thread's ANSI code page under Windows, one character per byte natively),
// and one tokenising pass over every line (keyword up to the first blank,
// fields split at every comma and trimmed) with ASCII blanks from a table
// and the locale's facet for the rest. Tokens are ranges; nothing is
// copied, looked up or converted. It shares no code with the module.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct CPhysicalFloorTimes {
    double read = 0;     // the read and the CR LF folding, seconds
    double decode = 0;   // the one conversion
    double tokenise = 0; // the tokenising pass
};

// Runs the floor over the file; answers the number of lines and fields
// seen (so that no step can be left out), 0 when the file cannot be read.
// `times`, when given, receives each step's time, taken with `clock`.
std::size_t PhysicalFloor(const std::wstring& path, CPhysicalFloorTimes* times = nullptr,
                          double (*clock)() = nullptr);
