// The calls the host's objects receive, as lines of text. A call that
// opens a step (a file, a pass, a line of the book, a move through a list)
// begins a new line; the calls it leads to are added to that line. So the
// expected calls of a book read one line per line of the field book.
#pragma once

#include "tests/abi/msvc/Text.h"

class CallLog {
public:
    constexpr CallLog() : lines{}, count(0), overflow(false) {}

    // A new line, to write the call into.
    Text& Begin();
    // The current line with a space added, or a new line if none.
    Text& Continue();

    // Compares the lines with `expected`, reports the first line that
    // differs and a missing or extra line, then empties the log.
    void Expect(const char* what, const char* const* expected, int expectedCount);

private:
    static const int Capacity = 120;
    Text lines[Capacity];
    int count;
    bool overflow;
};

// The one log every host object writes to.
CallLog& Log();
