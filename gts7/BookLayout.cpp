#include "gts7/BookLayout.h"

#include <algorithm>

LineEncoding BookEncoding(std::string_view firstBytes)
{
    const std::string_view mark(Utf8Mark, Utf8MarkLength);
    return firstBytes.substr(0, mark.size()) == mark ? LineEncoding::Utf8 : LineEncoding::ThreadAnsi;
}

std::size_t ByteOrderMarkLength(LineEncoding encoding)
{
    return encoding == LineEncoding::Utf8 ? Utf8MarkLength : 0;
}

CBookLayout::CBookLayout(std::string_view bytes)
    : encoding(BookEncoding(bytes)), textBegin(ByteOrderMarkLength(encoding))
{
    const char* const begin = bytes.data() + textBegin;
    const char* const end = bytes.data() + bytes.size();
    // One line a line feed, and perhaps one more: counted first, so that
    // the index takes its memory once.
    ends.reserve(static_cast<std::size_t>(std::count(begin, end, '\n')) + 1);
    CutLines(begin, end, true, [&](const char*, const char* lineEnd) {
        ends.push_back(static_cast<std::size_t>(lineEnd - bytes.data()));
    });
}
