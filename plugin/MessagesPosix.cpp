// Native builds (tests and tools): the string table, generated at configure
// time from the resource script, so the texts have a single source.
#include "plugin/Messages.h"

#include "resources/ResourceIds.h"

namespace {

struct Message {
    unsigned id;
    const wchar_t* text;
};

const Message Table[] = {
#include "plugin/MessageTable.inc"
};

} // namespace

std::wstring LoadMessage(unsigned id)
{
    for (const Message& message : Table)
        if (message.id == id)
            return message.text;
    return std::wstring();
}
