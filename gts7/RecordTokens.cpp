#include "RecordTokens.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/find.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <locale>

bool SplitRecord(const std::wstring& line, std::wstring& keyword,
                 std::vector<std::wstring>& fields)
{
    // A fresh copy of the global locale: the module never sets its own.
    const std::locale locale;
    const auto blank = boost::algorithm::is_space(locale);

    // Indented records read like the others. Trailing blanks go with the
    // trim of the last field.
    const std::wstring record = boost::algorithm::trim_left_copy_if(line, blank);
    if (record.empty())
        return false;

    // The keyword ends at the first blank, however many follow (writers pad
    // keywords to a column). A comma is no separator here: "STN,A1" is one
    // keyword, and not one this reader knows.
    const boost::iterator_range<std::wstring::const_iterator> gap =
        boost::algorithm::find_token(record, blank);
    keyword.assign(record.begin(), gap.begin());

    // Empty fields are kept so that every field stays at its position.
    const boost::iterator_range<std::wstring::const_iterator> rest(gap.begin(), record.end());
    boost::algorithm::split(fields, rest, boost::algorithm::is_any_of(L","),
                            boost::algorithm::token_compress_off);
    for (std::wstring& field : fields) {
        boost::algorithm::trim_right_if(field, blank);
        boost::algorithm::trim_left_if(field, blank);
    }
    return true;
}
