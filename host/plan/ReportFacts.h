// What the import report found of a file that its plan says too. The
// plan reads no report: whoever holds one hands these facts over.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct ReportFacts {
    // Why none of the file's lines could be read ("The file could not be
    // opened"); empty when they were.
    std::string unread;
    // The input ended at a 0x1A before the end of the file: the mark's
    // offset and the lines after it, which were not read.
    struct InputEnd {
        std::uint64_t offset = 0;
        std::uint64_t linesAfter = 0;
    };
    std::optional<InputEnd> inputEnd;
    // Lines (from 0) of target records that name no point: the sightings
    // after each, up to the next target, reached the target before it.
    std::vector<int> unnamedTargets;
};

} // namespace Plan
} // namespace Host
