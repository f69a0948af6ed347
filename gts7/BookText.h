// The text of one field book as the import holds it for its two passes:
// every line decoded to wide text, one after another in a single buffer,
// and where each line ends. Nothing is allocated per line; a book takes
// about two bytes per character of its file under Windows, plus one index
// entry per line.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class CBookText {
public:
    CBookText() = default;
    CBookText(CBookText&&) = default;
    CBookText& operator=(CBookText&&) = default;

    // Lines of the book, empty lines included.
    std::size_t LineCount() const { return lineCount; }

    // Line `index`, counted from 0, without its line end. Valid while the
    // text is neither changed nor destroyed.
    std::wstring_view Line(std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : LineEnd(index - 1) + 1;
        return std::wstring_view(text.get() + begin, LineEnd(index) - begin);
    }
    std::wstring_view operator[](std::size_t index) const { return Line(index); }

    // For the reader that fills the text.
    //
    // Room for `units` characters in all, so that a book whose size is
    // known takes its memory in one piece instead of growing.
    void Reserve(std::size_t units);
    // Where the next `units` characters go; the buffer grows when they do
    // not fit. Characters written there belong to the text once AddLine
    // takes them.
    wchar_t* Room(std::size_t units);
    // The next `length` characters at Room() are a line, and the one after
    // them separates it from the next line (it is no part of either).
    void AddLine(std::size_t length)
    {
        size += length;
        if (lineCount % LinesPerBlock == 0)
            AddLineBlock();
        lineBlocks.back()[lineCount % LinesPerBlock] = size;
        ++lineCount;
        ++size;
    }

private:
    CBookText(const CBookText&) = delete;
    CBookText& operator=(const CBookText&) = delete;

    // The index grows by blocks of this many lines: never copied, and
    // never more than one block larger than the book needs.
    static const std::size_t LinesPerBlock = 8192;

    std::size_t LineEnd(std::size_t index) const
    {
        return lineBlocks[index / LinesPerBlock][index % LinesPerBlock];
    }
    void AddLineBlock();
    void Resize(std::size_t units);

    // Default-initialised: pages the text never reaches are never touched.
    std::unique_ptr<wchar_t[]> text;
    std::size_t capacity = 0;
    std::size_t size = 0;
    // Where each line ends; the next begins one character later.
    std::vector<std::unique_ptr<std::size_t[]>> lineBlocks;
    std::size_t lineCount = 0;
};
