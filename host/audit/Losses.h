// What the import report says of a file: what its lines held and which
// of their values never arrived. Line indexes count from 0 as the plug-in
// announces them; EndOfPass (-1) stands for after the last line.
#pragma once

#include "host/audit/BookCopy.h"
#include "host/audit/WideEncoding.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Host {

enum class ValueKind { Length, Angle };

// A text one of the host's converters turned down.
struct RejectedValue {
    int line = -1;
    ValueKind kind = ValueKind::Length;
    std::wstring text; // as the converter received it
};

// A field that held a value and gave no call: the value never arrived.
struct FieldLoss {
    int line = -1;
    std::wstring keyword;
    int field = 0;          // counted from 1
    std::wstring text;      // as the book holds it
    std::string reason;     // empty when not known
    std::optional<std::wstring> converted; // the text a converter turned down, when it differs
};

// Lines with one first word that delivered nothing.
struct SkippedWord {
    std::wstring word;
    std::size_t count = 0;
    std::vector<int> lines; // the first few, as indexes
};

// What the file held and what of it arrived, from the last pass.
struct LineReport {
    bool read = false; // the host could read the file's lines
    std::size_t lines = 0;
    std::size_t delivered = 0;    // lines during which the plug-in delivered a value or switched units
    std::size_t resectionSet = 0; // RES_OBS lines and the SD line of each, delivered later
    std::size_t blank = 0;
    std::size_t skipped = 0; // other lines that delivered nothing
    std::vector<SkippedWord> words; // the skipped lines by first word, in order of first appearance
    std::vector<RejectedValue> rejected;
    std::vector<FieldLoss> fields;         // every field not imported, in line order
    std::optional<InputEnd> inputEnd;      // the input ended at a 0x1A before the end of the file
    std::optional<WideEncoding> encoding;  // a book the plug-in cannot read as text
};

} // namespace Host
