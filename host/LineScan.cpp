/*
 * Keeps a book's lines and, for each line, the number of its first word in a table of distinct
 * words, so a keyword repeated on many lines is stored once. Entry 0 of the table is the empty
 * word, used for blank lines and for indexes out of range. Add and Adopt both record words through
 * AddWord. FieldsOf splits its line again with the splitter on each call.
 */
#include "host/LineScan.h"

#include <algorithm>

namespace Host {

LineScan::LineScan() : splitter(new CRecordSplitter()) {}

void LineScan::Add(std::wstring_view line)
{
    // Room for the separator after the line as well.
    std::copy(line.begin(), line.end(), text.Room(line.size() + 1));
    text.AddLine(line.size());
    AddWord(line);
}

// Only the lines and their word numbers are replaced; the word table is kept, and words seen
// before keep their numbers.
void LineScan::Adopt(CBookText book)
{
    text = std::move(book);
    lineWords.clear();
    lineWords.reserve(text.LineCount());
    for (std::size_t index = 0; index < text.LineCount(); ++index)
        AddWord(text.Line(index));
}

// With "  STN A1", leading blanks are skipped to index 2, and the word runs to the next blank:
// "STN".
void LineScan::AddWord(std::wstring_view line)
{
    // The keyword as the splitter finds it, with the splitter's own blanks.
    std::size_t begin = 0;
    while (begin < line.size() && splitter->IsBlank(line[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < line.size() && !splitter->IsBlank(line[end]))
        ++end;
    const std::wstring word(line.substr(begin, end - begin));
    std::uint32_t number = 0;
    if (!word.empty()) {
        const auto found = numbers.find(word);
        if (found != numbers.end()) {
            number = found->second;
        } else {
            number = static_cast<std::uint32_t>(words.size());
            words.push_back(word);
            numbers.emplace(word, number);
        }
    }
    // A blank line records 0, the empty word.
    lineWords.push_back(number);
}

const std::wstring& LineScan::WordOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.size())
        return words[0];
    return words[lineWords[static_cast<std::size_t>(index)]];
}

void LineScan::FieldsOf(int index, std::vector<std::wstring>& fields) const
{
    fields.clear();
    if (index < 0 || static_cast<std::size_t>(index) >= text.LineCount())
        return;
    std::wstring_view keyword;
    // If the split fails, no fields are returned.
    if (!splitter->Split(text.Line(static_cast<std::size_t>(index)), keyword, fields))
        fields.clear();
}

} // namespace Host
