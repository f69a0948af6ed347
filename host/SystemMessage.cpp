/*
 * Expands a system message's inserts in one pass over the text, copying plain characters and
 * replacing each %-sequence, then trims the end.
 */
#include "host/SystemMessage.h"

namespace Host {

std::wstring FillInserts(const std::wstring& text, const std::wstring& first)
{
    std::wstring out;
    for (std::wstring::size_type i = 0; i < text.size(); ++i) {
        if (text[i] != L'%' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const wchar_t next = text[i + 1];
        if (next == L'0')
            break;
        if (next == L'n') {
            out += L'\n';
            ++i;
        } else if (next >= L'1' && next <= L'9') {
            std::wstring::size_type end = i + 2;
            int number = next - L'0';
            // A second digit is taken too, so "%10" is insert 10 and dropped, not insert 1
            // followed by a 0.
            if (end < text.size() && text[end] >= L'0' && text[end] <= L'9')
                number = number * 10 + (text[end++] - L'0');
            // A printf-like format of the insert: "%1!d!".
            if (end < text.size() && text[end] == L'!') {
                // With no closing '!' the format is not skipped, and the '!' onward is copied as
                // text.
                const std::wstring::size_type close = text.find(L'!', end + 1);
                if (close != std::wstring::npos)
                    end = close + 1;
            }
            if (number == 1)
                out += first;
            i = end - 1;
        } else {
            // "%%", "%.", "%!" and the like stand for the character itself.
            out += next;
            ++i;
        }
    }
    // Trailing breaks and blanks go: "Cannot open %1.%n" with first "a.txt" gives "Cannot open
    // a.txt." once the '\n' from "%n" is trimmed.
    while (!out.empty() && (out.back() == L'\n' || out.back() == L'\r' || out.back() == L' '))
        out.pop_back();
    return out;
}

} // namespace Host
