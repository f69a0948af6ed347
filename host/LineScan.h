// The lines of a field book as the host classifies them for its import
// report: the first word of each, nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace Host {

class LineScan {
public:
    // Appends a line by its first word (empty for a blank line).
    void Add(const std::wstring& word);
    // The book was read to its end; a scan that stopped short (the file
    // could not be opened or decoded) is no account of the book.
    void MarkRead() { read = true; }

    bool Read() const { return read; }
    std::size_t Count() const { return lineWords.size(); }
    // The first word of the line at `index`; empty for a blank line and for
    // an index the scan does not hold.
    const std::wstring& WordOf(int index) const;

private:
    bool read = false;
    // Few distinct words in a book: each line holds the number of its own.
    std::vector<std::uint32_t> lineWords;
    std::vector<std::wstring> words{std::wstring()};
    std::unordered_map<std::wstring, std::uint32_t> numbers;
};

// Reads the book at `path` with the module's own reader (BookLines.cpp).
LineScan ScanBook(const std::wstring& path);

} // namespace Host
