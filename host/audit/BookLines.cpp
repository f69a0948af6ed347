#include "host/audit/BookLines.h"

#include "gts7/BookLayout.h"
#include "gts7/CodePage.h"
#include "gts7/ResectionSets.h"

#include <algorithm>

namespace Host {

namespace {

// Bytes of a line widened first to find its keyword.
const std::size_t FirstBytes = 16;

// The keyword straight from the line's bytes where they are ASCII: every
// code page the plug-in decodes with, and UTF-8, reads an ASCII byte as the
// character of the same number, and a NUL ends the line. So the ASCII bytes
// before any other are the decoded line's beginning, and the splitter's
// keyword of them is the line's when it ends before them. False when it
// may not: only the decoded line can tell then.
bool AsciiKeyword(const CRecordSplitter& splitter, std::string_view line, std::wstring& widened,
                  std::wstring& keyword)
{
    std::size_t ascii = 0;
    while (ascii < line.size() && line[ascii] != 0 && static_cast<unsigned char>(line[ascii]) < 0x80)
        ++ascii;
    const bool whole = ascii == line.size() || line[ascii] == 0;
    // A keyword is short: the first bytes mostly hold it and a blank after
    // it, and only a line where they do not is widened whole.
    for (const std::size_t taken : {std::min<std::size_t>(ascii, FirstBytes), ascii}) {
        // Widened in place: assigning the bytes as a range would build a
        // temporary string for every line.
        widened.resize(taken);
        for (std::size_t i = 0; i < taken; ++i)
            widened[i] = static_cast<wchar_t>(static_cast<unsigned char>(line[i]));
        const std::wstring_view found = splitter.Keyword(widened);
        // A keyword that reaches the end of what was widened, or is still
        // to come after it, may go on past it.
        const bool open = found.empty() || found.data() + found.size() == widened.data() + widened.size();
        if (!open) {
            keyword.assign(found);
            return true;
        }
        if (taken == ascii) {
            if (!whole)
                return false;
            keyword.assign(found);
            return true;
        }
    }
    return false;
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

// Only a station record or one that holds a resection observation back
// can make the plug-in deliver the observations it holds back; the target
// records deliver their own.
bool MayDeliverHeldBack(std::wstring_view keyword)
{
    return keyword == ResectionSets::StationKeyword || ResectionSets::HoldsBack(keyword);
}

} // namespace

BookLines::BookLines() : splitter(new CRecordSplitter()) {}

BookLines::~BookLines() = default;

BookLines::BookLines(BookCopy book) : copy(std::move(book)), splitter(new CRecordSplitter())
{
    if (!copy.WasRead())
        return;
    lineWords.Reserve(copy.LineCount());
    std::wstring widened;
    std::wstring keyword;
    try {
        for (std::size_t index = 0; index < copy.LineCount(); ++index) {
            const std::string_view bytes = copy.Line(index);
            if (AsciiKeyword(*splitter, bytes, widened, keyword)) {
                lineWords.Add(NumberOf(keyword));
            } else {
                const std::wstring line = DecodeLine(bytes, copy.Encoding());
                lineWords.Add(NumberOf(splitter->Keyword(line)));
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
    heldBackWords.push_back(MayDeliverHeldBack(word));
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
    return DecodeLine(copy.Line(index), copy.Encoding());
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
