#include "host/audit/BookLines.h"

#include "gts7/CodePage.h"

#include <algorithm>

namespace Host {

namespace {

// The keyword as the splitter finds it, with the splitter's own blanks.
std::wstring_view KeywordOf(const CRecordSplitter& splitter, std::wstring_view line)
{
    std::size_t begin = 0;
    while (begin < line.size() && splitter.IsBlank(line[begin]))
        ++begin;
    std::size_t end = begin;
    while (end < line.size() && !splitter.IsBlank(line[end]))
        ++end;
    return line.substr(begin, end - begin);
}

// The keyword straight from the line's bytes, where they are ASCII: every
// code page the plug-in decodes with, and UTF-8, reads an ASCII byte as
// the character of the same number, and a NUL ends the line. False when a
// byte beyond ASCII comes before the keyword ends: only the decoded line
// can tell then.
bool AsciiKeyword(const CRecordSplitter& splitter, std::string_view line, std::wstring& keyword)
{
    std::size_t at = 0;
    for (; at < line.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(line[at]);
        if (c >= 0x80)
            return false;
        if (c == 0 || !splitter.IsBlank(c))
            break;
    }
    const std::size_t begin = at;
    for (; at < line.size(); ++at) {
        const unsigned char c = static_cast<unsigned char>(line[at]);
        if (c >= 0x80)
            return false;
        if (c == 0 || splitter.IsBlank(c))
            break;
    }
    keyword.assign(line.begin() + static_cast<std::ptrdiff_t>(begin), line.begin() + static_cast<std::ptrdiff_t>(at));
    return true;
}

// Up to four characters of 16 bits each, and the length: equal numbers
// are equal words. A longer word, or one beyond 16 bits, packs as
// NotPacked and is compared as text.
const std::uint64_t NotPacked = ~std::uint64_t(0);

std::uint64_t Packed(std::wstring_view word)
{
    if (word.size() > 4)
        return NotPacked;
    std::uint64_t key = word.size();
    for (const wchar_t c : word) {
        const unsigned long code = static_cast<unsigned long>(c);
        if (code > 0xFFFF)
            return NotPacked;
        key = (key << 16) | code;
    }
    return key;
}

bool DeliversPending(std::wstring_view keyword)
{
    // Only these records make the plug-in deliver the resection
    // observations it holds back; the target records deliver their own.
    return keyword == L"STN" || keyword == L"RES_OBS";
}

} // namespace

BookLines::BookLines() : splitter(new CRecordSplitter()) {}

BookLines::~BookLines() = default;

BookLines::BookLines(BookCopy book) : copy(std::move(book)), splitter(new CRecordSplitter())
{
    if (!copy.WasRead())
        return;
    lineWords.Reserve(copy.LineCount());
    std::wstring keyword;
    try {
        for (std::size_t index = 0; index < copy.LineCount(); ++index) {
            if (AsciiKeyword(*splitter, copy.Line(index), keyword)) {
                lineWords.Add(NumberOf(keyword));
            } else {
                const std::wstring line = Decoded(index);
                lineWords.Add(NumberOf(KeywordOf(*splitter, line)));
            }
        }
        read = true;
    } catch (const CCodePageError&) {
        lineWords.Clear();
    }
}

void BookLines::WordNumbers::Add(std::uint32_t number)
{
    if (wide.empty() && number <= 0xFF) {
        narrow.push_back(static_cast<std::uint8_t>(number));
        return;
    }
    if (wide.empty()) {
        wide.reserve(narrow.capacity());
        wide.assign(narrow.begin(), narrow.end());
        narrow = std::vector<std::uint8_t>();
    }
    wide.push_back(number);
}

void BookLines::WordNumbers::Clear()
{
    narrow.clear();
    wide.clear();
}

std::uint32_t BookLines::NumberOf(std::wstring_view word)
{
    if (word.empty())
        return 0;
    // A book has a few dozen words at most, and a line's is mostly the one
    // before it or one of a few: a look along the list beats hashing.
    const std::uint64_t key = Packed(word);
    if (packed[lastNumber] == key && (key != NotPacked || words[lastNumber] == word))
        return lastNumber;
    for (std::uint32_t number = 1; number < words.size(); ++number)
        if (packed[number] == key && (key != NotPacked || words[number] == word))
            return lastNumber = number;
    words.emplace_back(word);
    packed.push_back(key);
    heldBackWords.push_back(DeliversPending(word));
    return lastNumber = static_cast<std::uint32_t>(words.size() - 1);
}

const std::wstring& BookLines::WordOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.Size())
        return words[0];
    return words[lineWords[static_cast<std::size_t>(index)]];
}

std::uint32_t BookLines::WordNumberOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.Size())
        return 0;
    return lineWords[static_cast<std::size_t>(index)];
}

bool BookLines::DeliversHeldBack(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.Size())
        return false;
    return heldBackWords[lineWords[static_cast<std::size_t>(index)]];
}

std::wstring BookLines::Decoded(std::size_t index) const
{
    return DecodeLine(std::string(copy.Line(index)), copy.Encoding());
}

void BookLines::FieldsOf(int index, std::vector<std::wstring>& fields)
{
    fields.clear();
    if (!read || index < 0 || static_cast<std::size_t>(index) >= lineWords.Size())
        return;
    try {
        const std::wstring line = Decoded(static_cast<std::size_t>(index));
        std::wstring_view keyword;
        if (!splitter->Split(line, keyword, fields))
            fields.clear();
    } catch (const CCodePageError&) {
        // Read once already: the same bytes decode the same way.
        fields.clear();
    }
}

} // namespace Host
