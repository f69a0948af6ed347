/*
 * Scans the text run by run: each run of U+00C0 to U+00FF is measured, and the first run of two or
 * more with no ASCII letter beside it answers true.
 */
#include "host/book/CodePageHint.h"

namespace Host {

namespace {

bool AsciiLetter(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

bool HighLatin1(wchar_t c)
{
    return c >= 0x00C0 && c <= 0x00FF;
}

} // namespace

bool ReadsLikeCyrillicIn1252(std::wstring_view text)
{
    for (std::size_t begin = 0; begin < text.size();) {
        if (!HighLatin1(text[begin])) {
            ++begin;
            continue;
        }
        std::size_t end = begin;
        while (end < text.size() && HighLatin1(text[end]))
            ++end;
        // A run at the very start or the very end is untouched on that side.
        const bool touched = (begin > 0 && AsciiLetter(text[begin - 1])) || (end < text.size() && AsciiLetter(text[end]));
        if (end - begin >= 2 && !touched)
            return true;
        begin = end;
    }
    return false;
}

} // namespace Host
