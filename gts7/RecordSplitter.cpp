#include "gts7/RecordSplitter.h"

CRecordSplitter::CRecordSplitter() : ctype(&std::use_facet<std::ctype<wchar_t>>(locale))
{
    for (unsigned long c = 0; c < AsciiCount; ++c)
        asciiBlank[c] = ctype->is(std::ctype_base::space, static_cast<wchar_t>(c));
}

std::wstring_view CRecordSplitter::Keyword(std::wstring_view line) const
{
    const wchar_t* c = line.data();
    const wchar_t* const end = c + line.size();

    // Indented records read like the others.
    while (c != end && IsBlank(*c))
        ++c;

    // The keyword ends at the first blank, however many follow (writers pad
    // keywords to a column). A comma is no separator here: "STN,A1" is one
    // keyword, and not one this reader knows.
    const wchar_t* const keywordBegin = c;
    while (c != end && !IsBlank(*c))
        ++c;
    return std::wstring_view(keywordBegin, static_cast<std::size_t>(c - keywordBegin));
}

bool CRecordSplitter::Split(std::wstring_view line, std::wstring_view& keyword,
                            std::vector<std::wstring>& fields) const
{
    // Trailing blanks go with the trim of the last field.
    const std::wstring_view found = Keyword(line);
    if (found.empty())
        return false;
    keyword = found;
    const wchar_t* c = found.data() + found.size();
    const wchar_t* const end = line.data() + line.size();

    // The field text starts at the blank that ended the keyword. Empty
    // fields are kept so that every field stays at its position: k commas
    // make k + 1 fields, and no field text makes one empty field.
    std::size_t count = 0;
    for (;;) {
        const wchar_t* fieldEnd = c;
        while (fieldEnd != end && *fieldEnd != L',')
            ++fieldEnd;
        const wchar_t* first = c;
        const wchar_t* last = fieldEnd;
        while (last != first && IsBlank(last[-1]))
            --last;
        while (first != last && IsBlank(*first))
            ++first;
        if (count == fields.size())
            fields.emplace_back(first, last);
        else
            fields[count].assign(first, last);
        ++count;
        if (fieldEnd == end)
            break;
        c = fieldEnd + 1;
    }
    fields.resize(count);
    return true;
}
