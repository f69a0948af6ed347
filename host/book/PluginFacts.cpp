/*
 * Turns a DeviceInForce into words: a sentence of the shown value and where it came from, and a
 * one-word key for that source.
 */
#include "host/book/PluginFacts.h"

#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

namespace Host {

std::string DeviceInForce::Describe() const
{
    std::string text = Printable(shown);
    switch (source) {
    case Source::Default:
        return text + ", the plug-in's default: the settings file holds none";
    case Source::Unreadable:
        return text + ", the plug-in's default: the settings file's value is no whole number";
    case Source::File:
        return text + ", read from the settings file";
    case Source::Option:
        // `saved` only matters for an option: it tells whether the choice reached the settings
        // file.
        return text + (saved ? ", chosen with --device and kept in the settings file"
                             : ", chosen with --device; the settings file could not be written");
    }
    // Reached only for a source value outside the enumerators, and then gives the shown text
    // alone.
    return text;
}

const char* DeviceInForce::SourceName() const
{
    switch (source) {
    case Source::File:
        return "settings";
    case Source::Option:
        return "option";
    // Default and Unreadable both give "default".
    default:
        return "default";
    }
}

} // namespace Host
