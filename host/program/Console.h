// The host's console: UTF-8 text to standard output and error, whatever
// they are connected to.
#pragma once

#include <string>
#include <vector>

namespace Host {

enum class Stream { Output, Error };

// Writes UTF-8 text. To a console it goes as UTF-16 (so Russian texts
// show whatever the console's code page); to a file or pipe it goes as
// the UTF-8 bytes themselves, with LF line ends as written.
void Write(Stream stream, const std::string& utf8);

// True when the stream is an interactive console, not a file or pipe.
bool IsTerminal(Stream stream);

// The program's arguments as UTF-8, without the program name, read from
// the wide command line so that any file name survives.
std::vector<std::string> Arguments();

} // namespace Host
