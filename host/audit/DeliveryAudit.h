// The import audit: which of a book's fields arrived. Fed the target calls
// of an import (host/session/ImportRecorder.h) beside the book model, it
// notes which calls each line of the last pass delivered, which texts the
// converters turned down, and which held-back resection sets arrived, and
// when a file is done it holds every field that held a value and gave no
// call against the host's own reading of the book (host/audit/BookLines.h)
// and the delivery table (host/audit/DeliveryTable.h).
//
// A pass begins at progress 0; a line runs from SetCurrentLine to the next
// progress report. Only the last pass of a file counts: the first, dry
// pass delivers no values.
#pragma once

#include "host/audit/BookLines.h"
#include "host/audit/DeliveryTable.h"
#include "host/audit/Losses.h"

#include <string>
#include <vector>

namespace Host {

class DeliveryAudit {
public:
    // `lines` is the host's reading of the book (not read when the host
    // could not read it). Ends the file before, if one is open.
    void BeginFile(BookLines lines);
    // Whether the line's record makes the plug-in deliver the resection
    // observations it held back.
    bool DeliversHeldBack(int line) const { return lines.DeliversHeldBack(line); }
    void SetCurrentLine(int line);
    void SetProgress(float percent);
    // A converter turned `text` down at the current line; an empty text
    // is no value and is not noted.
    void Rejected(ValueKind kind, const std::wstring& text);
    // The plug-in took other converters at the current line: the line was
    // read, though it delivers no value.
    void UnitsSwitched() { Delivered(Call::Units); }
    void StationBegun();
    // `heldBack`: a held-back resection observation begins; its values
    // are its own.
    void TargetBegun(bool heldBack);
    // A value arrived by `call`.
    void Delivered(CallSet call);
    // The file is done: its report is complete.
    void FileDone();

    // One report per file begun, in order.
    const std::vector<LineReport>& Reports() const { return reports; }

private:
    struct WordFacts {
        bool holdsBack; // holds a resection observation back: a set begins
        bool fills;     // fills the observation held back, while it waits
        bool station;   // a station record: with a name, it begins a station
        const std::vector<FieldRule>* rules;
    };

    // Each field of the last pass against what arrived for its line;
    // `filling`: the line fills the set held back last.
    void CheckLine(int line, const std::wstring& word, const WordFacts& facts, bool filling, std::size_t& rejected,
                   DeliveryCheck& check);

    std::vector<LineReport> reports;
    bool fileOpen = false;
    BookLines lines;
    std::vector<CallSet> arrived; // the calls by line index, in the current pass
    // The calls of each held-back resection observation, in the order the
    // plug-in delivered them, which is the order of the RES_OBS lines.
    std::vector<CallSet> heldBack;
    bool heldOpen = false; // values now go to heldBack.back()
    int announced = 0;     // lines the plug-in announced in the current pass
    int currentLine = -1;
    bool inLine = false;
    // The held-back set a line began last, while the report is made.
    std::size_t observation = 0;
    CallSet set = 0;
    std::vector<WordFacts> words; // by the numbers of the book's words
    // Scratch space of CheckLine, kept from line to line.
    std::vector<std::wstring> fields;
    std::vector<DeliveryCheck::Rejection> rejections;
};

} // namespace Host
