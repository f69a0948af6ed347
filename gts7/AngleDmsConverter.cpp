#include "gts7/AngleDmsConverter.h"

#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <vector>

namespace {

// The shortest text without a '.' that can hold DDDMMSS.
const std::size_t PackedLength = 7;

// Angle fields are short: the rewritten text is built on the stack, and
// only a longer one takes heap memory.
const std::size_t StackBufferLength = 64;

const std::size_t NoInsertion = static_cast<std::size_t>(-1);

} // namespace

// GTS-7 writes an angle as degrees, a '.', then minutes and seconds as two
// digits each and any tenths after them ("123.45305"); some instruments
// leave the '.' out and pad the degrees to three digits ("1234530"). The
// host's DMS converter wants each group behind a '.' of its own. Only the
// grouping is done here; whether the digits make an angle is the host's
// call.
bool GroupDegreesMinutesSeconds(const wchar_t* text, std::size_t length, wchar_t* grouped)
{
    if (length == 0)
        return false;
    // Only a minus in the very first place makes the angle negative; the
    // rest of a leading run of signs is noise.
    const bool negative = text[0] == L'-';
    std::size_t signs = 0;
    while (signs < length && (text[signs] == L'+' || text[signs] == L'-'))
        ++signs;
    const wchar_t* const digits = text + signs;
    const std::size_t size = length - signs;

    // A '.' goes in before the digit at each of these two positions: after
    // the degrees and after the minutes.
    std::size_t minutes = NoInsertion;
    std::size_t seconds = NoInsertion;
    const wchar_t* const dot = std::wmemchr(digits, L'.', size);
    if (!dot) {
        if (size < PackedLength)
            return false;
        minutes = 3;
        seconds = 5;
    } else {
        const std::size_t at = static_cast<std::size_t>(dot - digits);
        const std::size_t after = size - at - 1;
        if (after >= 3)
            minutes = at + 3;
        if (after >= 5)
            seconds = at + 5;
    }

    wchar_t* out = grouped;
    if (negative)
        *out++ = L'-';
    for (std::size_t i = 0; i < size; ++i) {
        if (i == minutes || i == seconds)
            *out++ = L'.';
        *out++ = digits[i];
    }
    *out = L'\0';
    return true;
}

bool GroupDegreesMinutesSeconds(std::wstring_view text, std::wstring& grouped)
{
    const std::size_t length = std::min(text.find(L'\0'), text.size());
    grouped.resize(length + DmsGroupingRoom);
    if (!GroupDegreesMinutesSeconds(text.data(), length, &grouped[0])) {
        grouped.clear();
        return false;
    }
    grouped.resize(std::wcslen(grouped.c_str()));
    return true;
}

CAngleDMSConverter::CAngleDMSConverter(Plugin::IAngleConverter* host)
    : hostConverter(Plugin::CRefPtr<Plugin::IAngleConverter>::Share(host))
{
}

bool PLUGIN_CALL CAngleDMSConverter::Convert(const wchar_t* text, double* value)
{
    const std::size_t length = text ? std::wcslen(text) : 0;
    wchar_t stackBuffer[StackBufferLength];
    std::vector<wchar_t> heapBuffer;
    wchar_t* grouped = stackBuffer;
    if (length + DmsGroupingRoom > StackBufferLength) {
        heapBuffer.resize(length + DmsGroupingRoom);
        grouped = heapBuffer.data();
    }
    if (!GroupDegreesMinutesSeconds(text, length, grouped))
        return false;
    // A host that gave no DMS converter cannot read any angle.
    if (!hostConverter)
        return false;
    return hostConverter->Convert(grouped, value);
}
