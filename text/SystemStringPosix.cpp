// Native builds: a system string is one heap block that starts with the
// string's length in bytes (not counting the terminating NUL), followed by
// the characters; the string's address is that of its first character.
#include "text/SystemString.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <limits>

namespace {

typedef std::uint32_t LengthPrefix;
static_assert(sizeof(LengthPrefix) % alignof(wchar_t) == 0, "the characters must stay aligned");

char* BlockOf(BSTR text)
{
    return reinterpret_cast<char*>(text) - sizeof(LengthPrefix);
}

} // namespace

BSTR SysAllocString(const wchar_t* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::wcslen(text);
    if (length > std::numeric_limits<LengthPrefix>::max() / sizeof(wchar_t) - 1)
        return nullptr;
    char* block = static_cast<char*>(std::malloc(sizeof(LengthPrefix) + (length + 1) * sizeof(wchar_t)));
    if (!block)
        return nullptr;
    const LengthPrefix bytes = static_cast<LengthPrefix>(length * sizeof(wchar_t));
    std::memcpy(block, &bytes, sizeof bytes);
    BSTR copy = reinterpret_cast<BSTR>(block + sizeof(LengthPrefix));
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

void SysFreeString(BSTR text)
{
    if (text)
        std::free(BlockOf(text));
}

unsigned int SysStringLen(BSTR text)
{
    if (!text)
        return 0;
    LengthPrefix bytes = 0;
    std::memcpy(&bytes, BlockOf(text), sizeof bytes);
    return bytes / sizeof(wchar_t);
}
