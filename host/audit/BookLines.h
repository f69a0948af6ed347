// The lines of a field book as the plug-in reads them, from the host's one
// read (host/audit/BookCopy.h): each line's keyword, found once, and its
// fields, split as the module splits them when the report is made. Lines
// are decoded a run at a time and not kept.
#pragma once

#include "host/audit/BookCopy.h"

#include "gts7/RecordSplitter.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Host {

class BookLines {
public:
    BookLines();
    // Finds every line's keyword. A book whose lines cannot be decoded in
    // the thread's code page is not read.
    explicit BookLines(BookCopy copy);
    BookLines(BookLines&&) = default;
    BookLines& operator=(BookLines&&) = default;
    ~BookLines();

    // The book was read and its lines decoded: an account of the book.
    bool Read() const { return read; }
    const BookCopy& Copy() const { return copy; }
    std::size_t Count() const { return lineWords.size(); }
    // The keyword of the line at `index`; empty for a blank line and for an
    // index the book does not hold.
    const std::wstring& WordOf(int index) const;
    // Whether the line's record makes the plug-in deliver the resection
    // observations it holds back.
    bool DeliversHeldBack(int index) const;

    // Calls `visit` for each of the first `count` lines, in order, with
    // its keyword and fields (none for a blank line).
    using Visit = std::function<void(int index, const std::wstring& word, const std::vector<std::wstring>& fields)>;
    void ForEachLine(std::size_t count, const Visit& visit);

private:
    // Decodes the lines [from, to) and hands each to `line`.
    void Decode(std::size_t from, std::size_t to, const std::function<void(std::size_t, std::wstring_view)>& line);
    std::uint32_t NumberOf(std::wstring_view word);

    BookCopy copy;
    bool read = false;
    // Few distinct words in a book: each line holds the number of its own.
    std::vector<std::uint32_t> lineWords;
    std::vector<std::wstring> words{std::wstring()};
    std::vector<bool> heldBackWords{false};
    std::unordered_map<std::wstring, std::uint32_t> numbers;
    // Held apart, so that the lines can move.
    std::unique_ptr<CRecordSplitter> splitter;
};

} // namespace Host
