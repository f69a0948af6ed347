// Old against new on one field book, for the differential test and its
// fuzz target: the reference reader's lines against the book reader's (as
// the driver reads the file, and with the bytes handed over in pieces of
// several sizes, so that line ends, CR LF pairs, the byte-order mark and
// multi-byte characters fall across reads) and against the lines a host
// gets from the file's bytes (read whole in binary, folded by the
// text-mode filter, cut by CBookLayout, each decoded by DecodeLine), the
// reference tokeniser's keyword and fields against the splitter's on
// every line, and every call the host sees when the plug-in object imports
// the book against the calls the reference import of the reference lines
// makes.
//
// The calls of both sides go through the same parser dispatch and record
// handlers. That the tokens agree on every line is what makes the
// dispatch see the same keyword and fields; the calls then show that the
// driver hands over the same lines, with the same indexes, progress and
// messages.
#pragma once

#include "sdk/Sdk.h"

#include <cstddef>
#include <string>
#include <vector>

struct BookComparison {
    // Sizes in which the file's bytes are handed to the book reader,
    // besides the driver's own reading of the file.
    std::vector<std::size_t> chunkSizes;
    // Also import the book through the plug-in object and compare calls.
    bool calls = true;
    int deviceType = 0;
};

// "" when old and new agree on the book at `path`; otherwise the first
// difference, said in a line.
std::string CompareBook(const std::wstring& path, CreatePluginFunction create, const BookComparison& options);
