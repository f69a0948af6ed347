// Splits GTS-7 lines into their keyword and their fields, once for every
// line of a pass.
#pragma once

#include <locale>
#include <string>
#include <string_view>
#include <vector>

// A GTS-7 record: "KEYWORD field,field,...". The keyword is the first run
// of non-blank characters after any leading blanks; everything after it is
// split at every comma and each field is trimmed of blanks at both ends.
// White space is what the global locale's ctype<wchar_t> calls space, as
// the locale stood when the splitter was made: its answers for ASCII are
// asked once and kept in a table, which is what nearly every character of a
// field book needs; any other character is asked of the facet itself, and
// the answer kept for the next time that character comes (point codes in
// a national script repeat their letters line after line, and the facet
// tries each of its character classes in turn for them).
class CRecordSplitter {
public:
    CRecordSplitter();

    // The line's keyword, as Split finds it: a view into `line`, empty for
    // a blank line.
    std::wstring_view Keyword(std::wstring_view line) const;

    // False for a blank line (keyword and fields then untouched). A line
    // with a keyword always yields at least one field, possibly empty.
    // `fields` is replaced by the line's fields; the strings it already
    // holds are written over, so one list passed for every line allocates
    // nothing once it has held the longest line's fields.
    // `keyword` is a view into `line`.
    bool Split(std::wstring_view line, std::wstring_view& keyword, std::vector<std::wstring>& fields) const;

    bool IsBlank(wchar_t c) const
    {
        const unsigned long code = static_cast<unsigned long>(c);
        if (code < AsciiCount)
            return asciiBlank[code];
        Answer& answer = answers[code % AnswerCount];
        if (answer.character != c) {
            answer.character = c;
            answer.blank = ctype->is(std::ctype_base::space, c);
        }
        return answer.blank;
    }

private:
    static const unsigned long AsciiCount = 128;
    static const unsigned long AnswerCount = 256;

    // The facet's last answer for one character beyond ASCII; the NUL it
    // starts with stands for none, since NUL is answered by the table.
    struct Answer {
        wchar_t character = 0;
        bool blank = false;
    };

    std::locale locale;
    const std::ctype<wchar_t>* ctype;
    bool asciiBlank[AsciiCount];
    mutable Answer answers[AnswerCount];
};
