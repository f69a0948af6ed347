// What the host needs of Windows beyond the console: paths as a shell hands
// them over, and the thread's ANSI code page, to read books in and to
// write texts in.
#pragma once

#include <string>

namespace Host {

// A path from the command line as Windows opens it. Under Wine a POSIX
// path ("/home/user/book.txt") becomes its DOS form ("Z:\home\user\book.txt"),
// whatever the current drive; any other path is left as it is.
std::wstring ArgumentPath(const std::string& utf8);

// Makes `codePage` the calling thread's ANSI code page through the thread
// locale, as the plug-in decodes books with it. False, with the reason,
// when no locale has that ANSI code page or the switch did not take.
bool UseCodePage(int codePage, std::string* error);

// The calling thread's ANSI code page, by its locale; 0 when not known.
int ThreadCodePage();

// The bytes of `text` in `codePage`; false where a character has none
// there (no best-fit stand-in is taken).
bool EncodeInCodePage(int codePage, const std::wstring& text, std::string* bytes);

} // namespace Host
