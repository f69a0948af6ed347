// The C runtime's text mode on a file's own bytes: each CR LF pair becomes
// one LF, a CR without an LF right after it stays, and the first 0x1A (the
// old DOS end-of-file mark some transfer programs still append) ends the
// input, itself and everything after it unread. Folding only ever shortens
// the bytes, so it is done in place.
//
// Under Windows the runtime's "rt" mode folds a field book as the module
// reads it (TextFileWindows.cpp); the POSIX reader folds with the stream
// below, and a host that reads a book whole in binary folds it with
// FoldTextMode to get the bytes the plug-in reads.
#pragma once

#include <cstddef>
#include <functional>

namespace TextMode {

const char EndOfFileMark = 0x1A;

// Where one step of folding stopped.
struct FoldStep {
    // The first raw byte not used: the end of the input given, a 0x1A, or
    // a CR whose next byte is still to come.
    const char* in;
    // Just past the last folded byte written.
    char* out;
    // `in` stands on a 0x1A: the input ends there.
    bool marked;
};

// The rule itself, once. Folds the raw bytes [in, inEnd) to `out`, writing
// no further than `outEnd`; `out` may be `in` (the output never overtakes
// the input). Stops at a 0x1A, when the output is full, and at a CR that is
// the last byte given unless `atEnd` says no byte follows it (then it stays
// a CR).
FoldStep Fold(const char* in, const char* inEnd, char* out, char* outEnd, bool atEnd);

} // namespace TextMode

// A whole file's bytes folded in place.
struct TextModeBytes {
    // Folded bytes now at the front of the buffer.
    std::size_t size;
    // A 0x1A ended the input; `markOffset` is where it stood in the raw
    // bytes, counted from 0 (the raw size when there is none).
    bool marked;
    std::size_t markOffset;
};

// Folds all the raw bytes of a file, [bytes, bytes + size), in place.
TextModeBytes FoldTextMode(char* bytes, std::size_t size);

// The same rule for a file read a block at a time: a CR that ends one read
// is decided by the first byte of the next.
class CTextModeStream {
public:
    // Where the raw bytes come from: up to `size` bytes into `buffer`, 0 at
    // the end of the input (and from then on).
    typedef std::function<std::size_t(char* buffer, std::size_t size)> RawBytes;

    // Up to `size` folded bytes into `buffer`, as many as the raw bytes
    // give; 0 at the end of the input and from a 0x1A on. Raw bytes are read
    // into `buffer` and folded where they stand: `read` is asked for at
    // most the room left, and for one byte more only after a CR that ends
    // what it gave.
    std::size_t Read(char* buffer, std::size_t size, const RawBytes& read);

    // A 0x1A ended the input.
    bool Marked() const { return marked; }

private:
    // The byte after a lone CR that ended a block, read to decide the CR
    // and folded first by the next read.
    char carried = 0;
    bool carrying = false;
    bool marked = false;
};
