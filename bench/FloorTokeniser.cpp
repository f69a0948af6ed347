/*
 * Splits one line into a keyword and trimmed comma-separated fields in a single forward pass,
 * testing for blanks with the ctype facet of a locale the object holds.
 */
#include "bench/FloorTokeniser.h"

CFloorTokeniser::CFloorTokeniser() : ctype(std::use_facet<std::ctype<wchar_t>>(locale)) {}

std::size_t CFloorTokeniser::Tokenise(const std::wstring& line)
{
    const wchar_t* c = line.data();
    const wchar_t* const end = c + line.size();
    while (c != end && Blank(*c))
        ++c;
    if (c == end)
        return 0;
    const wchar_t* const keywordBegin = c;
    while (c != end && !Blank(*c))
        ++c;
    keyword.assign(keywordBegin, c);

    std::size_t count = 0;
    for (;;) {
        const wchar_t* fieldEnd = c;
        while (fieldEnd != end && *fieldEnd != L',')
            ++fieldEnd;
        const wchar_t* first = c;
        const wchar_t* last = fieldEnd;
        while (first != last && Blank(*first))
            ++first;
        while (last != first && Blank(last[-1]))
            --last;
        if (count == fields.size())
            fields.emplace_back();
        fields[count++].assign(first, last);
        if (fieldEnd == end)
            return count;
        // E.g. "SD 1, 2," gives keyword SD and the fields 1, 2 and an empty one, for a count of 3;
        // a bare keyword gives 1.
        c = fieldEnd + 1;
    }
}
