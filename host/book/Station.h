// A station of a field book with its backsights and the targets it
// sighted, in the order the plug-in delivered them.
#pragma once

#include "host/book/LinearUnit.h"
#include "host/book/Observation.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Host {

// A point sighted from a station. Records that name the same point again
// (the second face, a check) add their sightings here.
struct Target {
    std::optional<std::wstring> name; // none: values came before any target
    int line = EndOfPass;             // of the first record
    bool resection = false;           // the first record was a held-back resection observation
    std::optional<double> targetHeight;
    std::optional<std::wstring> code;
    std::vector<Coordinates> coordinates;
    std::vector<Observation> observations;
    int records = 0; // how many records named it
};

struct Backsight {
    int line = EndOfPass;
    std::optional<std::wstring> point;
    std::optional<double> angle;
    std::vector<Coordinates> coordinates;
};

struct Station {
    std::optional<std::wstring> name; // none: values came before any station
    int line = EndOfPass;
    std::size_t section = 0; // 0: the book's first part; n: FileRecord::sections[n - 1]
    std::optional<double> instrumentHeight;
    std::optional<std::wstring> code;
    bool basePoint = false;
    std::vector<Coordinates> coordinates;
    Conditions conditions;
    std::vector<Backsight> backsights;
    std::vector<Target> targets;
    LengthUnits lengthUnits; // the units its lengths were read in

    std::size_t ObservationCount() const;
};

} // namespace Host
