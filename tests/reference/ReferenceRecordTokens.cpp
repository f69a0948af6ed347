#include "tests/reference/ReferenceRecordTokens.h"

#include <boost/algorithm/string/find.hpp>
#include <boost/algorithm/string/finder.hpp>
#include <boost/algorithm/string/find_iterator.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <boost/range/iterator_range.hpp>

#include <locale>

namespace {

typedef boost::iterator_range<std::wstring::const_iterator> TextRange;

// White space as the global locale's ctype classifies it. Boost's is_space
// looks the facet up again for every character it tests, which costs more
// than the test itself; this looks it up once per line.
class CBlank {
public:
    explicit CBlank(const std::locale& locale) : ctype(&std::use_facet<std::ctype<wchar_t>>(locale)) {}
    bool operator()(wchar_t c) const { return ctype->is(std::ctype_base::space, c); }

private:
    const std::ctype<wchar_t>* ctype;
};

// The comma is the only field separator.
struct CComma {
    bool operator()(wchar_t c) const { return c == L','; }
};

} // namespace

bool ReferenceSplitRecord(const std::wstring& line, std::wstring& keyword,
                 std::vector<std::wstring>& fields)
{
    // A fresh copy of the global locale: the module never sets its own.
    const std::locale locale;
    const CBlank blank(locale);

    // Indented records read like the others. Trailing blanks go with the
    // trim of the last field. The tokens are ranges into the line: only the
    // keyword and the fields themselves are copied out.
    const TextRange record = boost::algorithm::trim_left_copy_if(TextRange(line.begin(), line.end()), blank);
    if (record.empty())
        return false;

    // The keyword ends at the first blank, however many follow (writers pad
    // keywords to a column). A comma is no separator here: "STN,A1" is one
    // keyword, and not one this reader knows.
    const TextRange gap = boost::algorithm::find_token(record, blank);
    keyword.assign(record.begin(), gap.begin());

    // Empty fields are kept so that every field stays at its position. The
    // strings already in `fields` are written over in place, so a caller
    // that passes the same list for every line reuses their storage.
    const TextRange rest(gap.begin(), record.end());
    std::size_t count = 0;
    typedef boost::algorithm::split_iterator<std::wstring::const_iterator> FieldIterator;
    for (FieldIterator field = boost::algorithm::make_split_iterator(
             rest, boost::algorithm::token_finder(CComma(), boost::algorithm::token_compress_off));
         !field.eof(); ++field) {
        const TextRange trimmed = boost::algorithm::trim_copy_if(*field, blank);
        if (count == fields.size())
            fields.emplace_back(trimmed.begin(), trimmed.end());
        else
            fields[count].assign(trimmed.begin(), trimmed.end());
        ++count;
    }
    fields.resize(count);
    return true;
}
