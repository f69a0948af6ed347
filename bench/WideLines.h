// The floor's file reading: every line of a file as wide text, the least
// a reader must do before it can tokenise. Each platform decodes as its
// import would.
#pragma once

#include <string>
#include <vector>

// Appends the file's lines without their line ends (CR LF and LF alike).
// False when the file cannot be opened.
bool ReadWideLines(const std::wstring& path, std::vector<std::wstring>& lines);
