// The module's first tokeniser, kept unchanged as the reference the fast
// one (gts7/RecordSplitter.h) is checked against: Boost's string
// algorithms and the locale's facet for every character.
// Splits one GTS-7 line into its keyword and its fields.
#pragma once

#include <string>
#include <vector>

// A GTS-7 record: "KEYWORD field,field,...". The keyword is the first run
// of non-blank characters; everything after it is split at every comma and
// each field is trimmed. False for a blank line (keyword and fields then
// untouched). A line with a keyword always yields at least one field,
// possibly empty. White space is what the global locale classifies as such.
// `fields` is replaced by the line's fields; the strings it already holds
// are written over, so one list passed for every line allocates little.
bool ReferenceSplitRecord(const std::wstring& line, std::wstring& keyword,
                 std::vector<std::wstring>& fields);
