// The plug-in's own message texts by number, so that a message it reports
// can be shown with its number and what it means in English.
#pragma once

#include "host/book/FieldBook.h"

#include <map>
#include <string>

namespace Host {

class MessageCatalog {
public:
    // The numbers whose texts the host loads from the plug-in's string table.
    static const int First = 101;
    static const int Last = 103;

    // The plug-in's text for `id`, as its string table holds it.
    void Add(int id, const std::wstring& text);

    // A message the plug-in reported about `path` at `line`: its number
    // when the text is one of the plug-in's, and an English gloss.
    // `pathIsFolder`: the path names a folder, which a file that cannot be
    // opened then says.
    Message Describe(int line, const std::wstring& text, bool pathIsFolder) const;

private:
    std::map<std::wstring, int> ids;
};

} // namespace Host
