#include "host/session/MessageCatalog.h"

namespace Host {

namespace {

// What the plug-in's Russian texts say; by number, as its string table
// numbers them.
std::string Gloss(int id)
{
    switch (id) {
    case 101:
        return "cannot open the file";
    case 102:
        return "the file holds data in an unknown format";
    case 103:
        return "the import of the file stopped on an error";
    default:
        return std::string();
    }
}

} // namespace

void MessageCatalog::Add(int id, const std::wstring& text)
{
    // A missing string loads as empty; an empty message names no number.
    if (!text.empty())
        ids.emplace(text, id);
}

Message MessageCatalog::Describe(int line, const std::wstring& text, bool pathIsFolder) const
{
    Message message;
    message.line = line;
    message.text = text;
    const auto found = ids.find(text);
    if (found == ids.end())
        return message;
    message.id = found->second;
    message.gloss = Gloss(message.id);
    if (message.id == 101 && pathIsFolder)
        message.gloss += ": the path is a folder";
    return message;
}

} // namespace Host
