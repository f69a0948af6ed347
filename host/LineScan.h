// The lines of a field book as the host reads them for its import report:
// the same lines as the plug-in's, each with its first word, and what the
// file's bytes say beside them.
#pragma once

#include "host/ByteScan.h"

#include "gts7/BookText.h"
#include "gts7/RecordSplitter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Host {

class LineScan {
public:
    LineScan();

    // Appends a line.
    void Add(std::wstring_view line);
    // Takes the lines of a whole book.
    void Adopt(CBookText text);
    // The book was read to its end; a scan that stopped short (the file
    // could not be opened or decoded) is no account of the book.
    void MarkRead() { read = true; }
    void SetBytes(const ByteScan& facts) { bytes = facts; }

    bool Read() const { return read; }
    std::size_t Count() const { return lineWords.size(); }
    // The first word of the line at `index`, as the module's tokeniser
    // finds the keyword; empty for a blank line and for an index the scan
    // does not hold.
    const std::wstring& WordOf(int index) const;
    // The fields of the line at `index`, split as the module splits them;
    // empty for a blank line.
    void FieldsOf(int index, std::vector<std::wstring>& fields) const;
    const ByteScan& Bytes() const { return bytes; }

private:
    void AddWord(std::wstring_view line);

    bool read = false;
    CBookText text;
    // Few distinct words in a book: each line holds the number of its own.
    std::vector<std::uint32_t> lineWords;
    std::vector<std::wstring> words{std::wstring()};
    std::unordered_map<std::wstring, std::uint32_t> numbers;
    // Held apart, so that a scan can move.
    std::unique_ptr<CRecordSplitter> splitter;
    ByteScan bytes;
};

// Reads the book at `path` with the module's own reader (BookLines.cpp),
// and its bytes.
LineScan ScanBook(const std::wstring& path);

} // namespace Host
