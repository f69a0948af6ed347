#include "gts7/TextModeFilter.h"

#include "gts7/ByteSearch.h"

#include <cstring>

namespace TextMode {

namespace {

// Fold with room for every byte given, as a whole file folded in place and
// every block of a stream have it: the runs between CRs are moved whole,
// and only the bytes up to the first 0x1A are looked at.
FoldStep FoldWithRoom(const char* in, const char* inEnd, char* out, bool atEnd)
{
    const char* const mark = FindByte(in, inEnd, EndOfFileMark);
    const char* const stop = mark ? mark : inEnd;
    while (in != stop) {
        const char* const cr = FindByte(in, stop, '\r');
        const char* const runEnd = cr ? cr : stop;
        std::memmove(out, in, static_cast<std::size_t>(runEnd - in));
        out += runEnd - in;
        in = runEnd;
        if (!cr)
            break;
        if (cr + 1 == inEnd) {
            // The byte after it is still to come.
            if (!atEnd)
                return FoldStep{in, out, false};
        } else if (cr[1] == '\n') {
            *out++ = '\n';
            in += 2;
            continue;
        }
        *out++ = '\r';
        ++in;
    }
    return FoldStep{in, out, mark != nullptr};
}

} // namespace

FoldStep Fold(const char* in, const char* inEnd, char* out, char* outEnd, bool atEnd)
{
    if (outEnd - out >= inEnd - in)
        return FoldWithRoom(in, inEnd, out, atEnd);
    while (in != inEnd) {
        const char c = *in;
        // Looked at before the room: a mark right behind a full output
        // still ends the input.
        if (c == EndOfFileMark)
            return FoldStep{in, out, true};
        if (out == outEnd)
            break;
        if (c == '\r') {
            if (in + 1 == inEnd) {
                if (!atEnd)
                    break;
            } else if (in[1] == '\n') {
                *out++ = '\n';
                in += 2;
                continue;
            }
        }
        *out++ = c;
        ++in;
    }
    return FoldStep{in, out, false};
}

} // namespace TextMode

TextModeBytes FoldTextMode(char* bytes, std::size_t size)
{
    const TextMode::FoldStep step = TextMode::Fold(bytes, bytes + size, bytes, bytes + size, true);
    TextModeBytes folded;
    folded.size = static_cast<std::size_t>(step.out - bytes);
    folded.marked = step.marked;
    folded.markOffset = static_cast<std::size_t>(step.in - bytes);
    return folded;
}

std::size_t CTextModeStream::Read(char* buffer, std::size_t size, const RawBytes& read)
{
    std::size_t count = 0;
    while (count < size && !marked) {
        char* const block = buffer + count;
        const std::size_t room = size - count;
        std::size_t got = 0;
        if (carrying) {
            block[got++] = carried;
            carrying = false;
        }
        bool atEnd = false;
        if (got < room) {
            const std::size_t fresh = read(block + got, room - got);
            atEnd = fresh == 0;
            got += fresh;
        }
        if (got == 0)
            break;
        TextMode::FoldStep step = TextMode::Fold(block, block + got, block, block + got, atEnd);
        if (!step.marked && step.in != block + got) {
            // A CR ends the block, and the byte after it decides what it
            // is. It is folded with that byte into the CR's own place; a
            // byte that is no LF waits for the next block.
            char pair[2] = {'\r', 0};
            const std::size_t next = read(pair + 1, 1);
            const char* const pairEnd = pair + 1 + next;
            const TextMode::FoldStep last = TextMode::Fold(pair, pairEnd, step.out, step.out + 1, next == 0);
            step.out = last.out;
            step.marked = last.marked;
            if (!last.marked && last.in != pairEnd) {
                carried = *last.in;
                carrying = true;
            }
        }
        count = static_cast<std::size_t>(step.out - buffer);
        marked = step.marked;
    }
    return count;
}
