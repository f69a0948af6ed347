/*
 * Builds the plain-text wording of plug-in messages, the code-page hint and the places messages
 * point to, turning the 0-based line numbers the host keeps into the 1-based ones people read.
 */
#include "host/listing/MessageText.h"

#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

namespace Host {

std::string DescribeMessage(const Message& message)
{
    std::string text;
    // An id of 0 gets no bracketed number, so the text starts with the message itself.
    if (message.id != 0)
        text += "[" + std::to_string(message.id) + "] ";
    text += Printable(message.text);
    if (!message.gloss.empty())
        text += " (" + message.gloss + ")";
    return text;
}

std::string DescribeCodePageHint(const CodePageHint& hint)
{
    return "point names and codes such as " + Quote(hint.example) + " look like Cyrillic text read in code page "
        + std::to_string(hint.inForce) + ": try --code-page " + std::to_string(hint.suggested);
}

std::string MessagePlace(const std::wstring& path, int line)
{
    return Printable(path) + (line < 0 ? std::string() : ":" + std::to_string(line + 1));
}

std::string LinePlace(int line)
{
    return line < 0 ? std::string("end of file") : "line " + std::to_string(line + 1);
}

} // namespace Host
