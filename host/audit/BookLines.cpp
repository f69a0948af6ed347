#include "host/audit/BookLines.h"

#include "gts7/BookDecoder.h"

namespace Host {

namespace {

// Bytes decoded at a time: a run of lines, never the whole book.
const std::size_t RunBytes = 64 * 1024;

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
    lineWords.reserve(copy.LineCount());
    try {
        Decode(0, copy.LineCount(), [this](std::size_t, std::wstring_view line) {
            lineWords.push_back(NumberOf(KeywordOf(*splitter, line)));
        });
        read = true;
    } catch (const CCodePageError&) {
        lineWords.clear();
    }
}

std::uint32_t BookLines::NumberOf(std::wstring_view word)
{
    if (word.empty())
        return 0;
    const std::wstring key(word);
    const auto found = numbers.find(key);
    if (found != numbers.end())
        return found->second;
    const std::uint32_t number = static_cast<std::uint32_t>(words.size());
    words.push_back(key);
    heldBackWords.push_back(DeliversPending(word));
    numbers.emplace(key, number);
    return number;
}

const std::wstring& BookLines::WordOf(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.size())
        return words[0];
    return words[lineWords[static_cast<std::size_t>(index)]];
}

bool BookLines::DeliversHeldBack(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= lineWords.size())
        return false;
    return heldBackWords[lineWords[static_cast<std::size_t>(index)]];
}

void BookLines::Decode(std::size_t from, std::size_t to,
                       const std::function<void(std::size_t, std::wstring_view)>& line)
{
    CBookDecoder decoder(copy.Encoding());
    std::size_t next = from;
    while (next < to) {
        // A run of whole lines with their line feeds, then the last line of
        // a book that ends without one on its own.
        std::size_t end = next;
        std::size_t bytes = 0;
        while (end < to && copy.HasFeed(end) && (end == next || bytes < RunBytes)) {
            bytes += copy.Line(end).size() + 1;
            ++end;
        }
        CBookText text;
        if (end > next) {
            char* const begin = copy.RunBegin(next);
            char* const stop = copy.RunEnd(end) + 1;
            decoder.DecodeLines(begin, stop, text);
            // The decoder may end each line with a NUL where its line feed
            // stood; the copy keeps its line feeds for the next reading.
            for (std::size_t index = next; index < end; ++index)
                copy.RunEnd(index + 1)[0] = '\n';
        } else {
            decoder.DecodeLastLine(copy.RunBegin(next), copy.RunEnd(next + 1), text);
            end = next + 1;
        }
        for (std::size_t index = next; index < end; ++index)
            line(index, text.Line(index - next));
        next = end;
    }
}

void BookLines::ForEachLine(std::size_t count, const Visit& visit)
{
    if (!read)
        return;
    count = std::min(count, lineWords.size());
    std::vector<std::wstring> fields;
    static const std::vector<std::wstring> none;
    try {
        Decode(0, count, [&](std::size_t index, std::wstring_view line) {
            const std::wstring& word = words[lineWords[index]];
            std::wstring_view keyword;
            if (word.empty() || !splitter->Split(line, keyword, fields))
                fields.clear();
            visit(static_cast<int>(index), word, fields);
        });
    } catch (const CCodePageError&) {
        // Read once already: the same bytes decode the same way.
    }
}

} // namespace Host
