#include "gts7/BookText.h"

#include <algorithm>
#include <utility>

void CBookText::Reserve(std::size_t units)
{
    // Never less than it has: what it holds stays.
    if (units > capacity)
        Resize(units);
}

void CBookText::AddLineBlock()
{
    // Owned before the index grows: an index that cannot grow frees it.
    std::unique_ptr<std::size_t[]> block(new std::size_t[LinesPerBlock]);
    lineBlocks.push_back(std::move(block));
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
