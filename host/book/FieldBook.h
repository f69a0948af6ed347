// What the host keeps of an import, file by file: the book's parts, the
// points declared for resections, the plug-in's messages, how many
// stations, targets and observations arrived, and whether the names look
// read in the wrong code page. The stations themselves go
// to a BookObserver as they are done (host/book/BookObserver.h).
#pragma once

#include "host/book/CodePageHint.h"
#include "host/book/Observation.h"
#include "host/book/Station.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Host {

struct Message {
    int line = -1; // 0-based line index the plug-in named; -1: the whole file
    std::wstring text;
    int id = 0;        // the plug-in's string number; 0 when the text is none of them
    std::string gloss; // in English; empty when unknown
};

// How many of each a file delivered.
struct FileCounts {
    std::size_t stations = 0;
    std::size_t targets = 0;
    std::size_t observations = 0;
};

// A part of a book that a DATE record begins after stations were measured:
// a download that holds two jobs has two parts. Its date and the
// atmosphere before its first station are its own.
struct Section {
    int line = EndOfPass; // of the DATE record
    Conditions conditions;
    std::size_t firstStation = 0; // how many stations of the file came before it
};

struct FileRecord {
    std::wstring path;  // as the plug-in was handed it
    std::wstring shown; // as the user named it
    Conditions conditions; // of the book's first part
    std::vector<Section> sections; // the parts a DATE after stations began, in order
    std::vector<std::wstring> resectionPoints; // each name once, first declaration first
    std::vector<Message> messages;
    FileCounts counts;
    std::optional<CodePageHint> codePageHint; // its names look written in another code page
};

struct FieldBook {
    std::vector<FileRecord> files;

    std::size_t MessageCount() const;
};

} // namespace Host
