#include "gts7/BookText.h"

#include <algorithm>

void CBookText::Clear()
{
    text.reset();
    capacity = 0;
    size = 0;
    std::vector<std::unique_ptr<std::size_t[]>>().swap(lineBlocks);
    lineCount = 0;
}

void CBookText::Reserve(std::size_t units)
{
    if (units > capacity)
        Resize(units);
}

void CBookText::AddLineBlock()
{
    lineBlocks.emplace_back(new std::size_t[LinesPerBlock]);
}

wchar_t* CBookText::Room(std::size_t units)
{
    if (capacity - size < units)
        Resize(std::max(size + units, capacity + capacity / 2));
    return text.get() + size;
}

void CBookText::Resize(std::size_t units)
{
    std::unique_ptr<wchar_t[]> larger(new wchar_t[units]);
    std::copy(text.get(), text.get() + size, larger.get());
    text.swap(larger);
    capacity = units;
}
