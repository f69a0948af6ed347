// The lines of a field book as the plug-in reads them, from the host's one
// read (host/audit/BookCopy.h): each line's keyword, found once, and its
// fields, split as the module splits them when the report asks for them.
// No decoded line is kept.
#pragma once

#include "host/audit/BookCopy.h"

#include "gts7/RecordSplitter.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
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
    std::size_t Count() const { return lineWords.Size(); }
    // The keyword of the line at `index`; empty for a blank line and for an
    // index the book does not hold.
    const std::wstring& WordOf(int index) const;
    // The same as a number: 0 for none, 1 up for each word in the order it
    // first came; Words() holds them.
    std::uint32_t WordNumberOf(int index) const;
    const std::vector<std::wstring>& Words() const { return words; }
    // Whether the line's record makes the plug-in deliver the resection
    // observations it holds back.
    bool DeliversHeldBack(int index) const;

    // The fields of the line at `index`, split as the module splits them;
    // empty for a blank line and for an index the book does not hold.
    void FieldsOf(int index, std::vector<std::wstring>& fields);

private:
    // Line `index` as the plug-in decodes it.
    std::wstring Decoded(std::size_t index) const;
    std::uint32_t NumberOf(std::wstring_view word);
    std::uint32_t lastNumber = 0; // the word of the line before: lines repeat their keywords

    BookCopy copy;
    bool read = false;
    // The number of each line's word. A book has few distinct words, so a
    // byte a line holds them, until a book has more than a byte can count.
    class WordNumbers {
    public:
        void Reserve(std::size_t lines) { narrow.reserve(lines); }
        void Add(std::uint32_t number);
        std::size_t Size() const { return wide.empty() ? narrow.size() : wide.size(); }
        std::uint32_t operator[](std::size_t index) const { return wide.empty() ? narrow[index] : wide[index]; }
        void Clear();

    private:
        std::vector<std::uint8_t> narrow;
        std::vector<std::uint32_t> wide;
    };
    WordNumbers lineWords;
    std::vector<std::wstring> words{std::wstring()};
    // Each word's characters packed into a number where they fit, so that
    // a line's word is found by comparing numbers.
    std::vector<std::uint64_t> packed{0};
    std::vector<bool> heldBackWords{false};
    // Held apart, so that the lines can move.
    std::unique_ptr<CRecordSplitter> splitter;
};

} // namespace Host
