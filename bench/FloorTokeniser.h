// The floor of the import: the least work any reader of a GTS-7 file must
// do for a line, with no dispatch and no conversion. The benchmarks time
// the module against it.
#pragma once

#include <locale>
#include <string>
#include <vector>

// Splits a line as the module's reader does (keyword up to the first blank,
// the rest split at every comma, each field trimmed; blanks as the locale's
// ctype classifies them), written plainly with the standard library: one
// pass over the characters, buffers reused from line to line. Answers the
// number of fields, 0 for a blank line.
class CFloorTokeniser {
public:
    CFloorTokeniser();

    std::size_t Tokenise(const std::wstring& line);

    const std::wstring& Keyword() const { return keyword; }
    // Only the first Tokenise() answer's count of entries are this line's.
    const std::vector<std::wstring>& Fields() const { return fields; }

private:
    bool Blank(wchar_t c) const { return ctype.is(std::ctype_base::space, c); }

    std::locale locale;
    const std::ctype<wchar_t>& ctype;
    std::wstring keyword;
    std::vector<std::wstring> fields;
};
