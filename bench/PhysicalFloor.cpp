/*
 * Reads a file whole, folds its CR LF pairs to LF, widens the bytes to wide text in one call, then
 * walks every line counting lines, fields and field characters. PhysicalFloor runs the three steps
 * in that order and, when asked, times each with the caller's clock. The byte buffer is released
 * before tokenising, so only the wide text is held during the last step.
 */
#include "bench/PhysicalFloor.h"

#include <cstdio>
#include <locale>
#include <memory>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

std::FILE* OpenBinary(const std::wstring& path)
{
#if defined(_WIN32)
    return _wfopen(path.c_str(), L"rb");
#else
    const std::string narrow(path.begin(), path.end()); // the benchmarks use ASCII paths
    return std::fopen(narrow.c_str(), "rb");
#endif
}

// Folds every CR LF into LF in place; answers the new length.
std::size_t FoldLineEnds(char* bytes, std::size_t length)
{
    std::size_t out = 0;
    for (std::size_t in = 0; in < length; ++in) {
        // A CR is dropped only when an LF follows it; a lone CR, or one at the very end, is kept.
        // For example "ab\r\n" (4 bytes) becomes "ab\n" and the answer is 3.
        if (bytes[in] == '\r' && in + 1 < length && bytes[in + 1] == '\n')
            continue;
        bytes[out++] = bytes[in];
    }
    return out;
}

std::size_t Widen(const char* bytes, std::size_t length, wchar_t* wide)
{
#if defined(_WIN32)
    // An empty input skips the call. The output room passed is one wide character per byte, and a
    // failed conversion answers 0, which leaves nothing to tokenise.
    return length == 0 ? 0
                       : static_cast<std::size_t>(MultiByteToWideChar(CP_THREAD_ACP, 0, bytes, static_cast<int>(length),
                                                                       wide, static_cast<int>(length)));
#else
    for (std::size_t i = 0; i < length; ++i)
        wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(bytes[i]));
    return length;
#endif
}

class CBlanks {
public:
    // The locale member is declared before the facet reference, so it is built first and keeps the
    // facet alive for this object's lifetime.
    CBlanks() : ctype(std::use_facet<std::ctype<wchar_t>>(locale))
    {
        for (unsigned c = 0; c < 128; ++c)
            ascii[c] = ctype.is(std::ctype_base::space, static_cast<wchar_t>(c));
    }
    bool operator()(wchar_t c) const
    {
        return static_cast<unsigned long>(c) < 128 ? ascii[static_cast<unsigned long>(c)]
                                                   : ctype.is(std::ctype_base::space, c);
    }

private:
    std::locale locale;
    const std::ctype<wchar_t>& ctype;
    bool ascii[128];
};

// Every line's keyword and trimmed fields as ranges; answers lines plus
// fields plus the characters of all fields.
std::size_t Tokenise(const wchar_t* text, std::size_t length)
{
    const CBlanks blank;
    std::size_t seen = 0;
    const wchar_t* const textEnd = text + length;
    // A last line with no LF is counted like any other; the loop ends once the next start lies
    // past the text.
    for (const wchar_t* line = text; line < textEnd;) {
        const wchar_t* end = line;
        while (end != textEnd && *end != L'\n')
            ++end;
        ++seen;
        const wchar_t* c = line;
        while (c != end && blank(*c))
            ++c;
        // An empty or all-blank line adds only its own count. Fields begin at the blank after the
        // keyword, so that blank is trimmed from the first field.
        if (c != end) {
            while (c != end && !blank(*c))
                ++c;
            for (;;) {
                const wchar_t* fieldEnd = c;
                while (fieldEnd != end && *fieldEnd != L',')
                    ++fieldEnd;
                const wchar_t* first = c;
                const wchar_t* last = fieldEnd;
                while (last != first && blank(last[-1]))
                    --last;
                while (first != last && blank(*first))
                    ++first;
                // For "PT  a, b ,," the fields are "a", "b", "" and "", adding 2, 2, 1 and 1; with
                // the line itself the total is 7.
                seen += 1 + static_cast<std::size_t>(last - first);
                if (fieldEnd == end)
                    break;
                c = fieldEnd + 1;
            }
        }
        line = end + 1;
    }
    return seen;
}

double NoClock()
{
    return 0;
}

} // namespace

std::size_t PhysicalFloor(const std::wstring& path, CPhysicalFloorTimes* times, double (*clock)())
{
    // With no clock, every time written is 0.
    if (!clock)
        clock = NoClock;
    double start = clock();
    std::FILE* file = OpenBinary(path);
    if (!file)
        return 0;
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    std::fseek(file, 0, SEEK_SET);
    // A failed size is treated like a file that cannot be opened: the answer is 0.
    if (size < 0) {
        std::fclose(file);
        return 0;
    }
    std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(size) + 1]);
    const std::size_t read = std::fread(bytes.get(), 1, static_cast<std::size_t>(size), file);
    std::fclose(file);
    // Only the bytes actually read are folded, so a short read shortens the text instead of
    // leaving garbage in it.
    const std::size_t length = FoldLineEnds(bytes.get(), read);
    double now = clock();
    if (times)
        times->read = now - start;

    start = now;
    std::unique_ptr<wchar_t[]> wide(new wchar_t[length + 1]);
    const std::size_t wideLength = Widen(bytes.get(), length, wide.get());
    bytes.reset();
    now = clock();
    if (times)
        times->decode = now - start;

    start = now;
    const std::size_t seen = Tokenise(wide.get(), wideLength);
    if (times)
        times->tokenise = clock() - start;
    return seen;
}
