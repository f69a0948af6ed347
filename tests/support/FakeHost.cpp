#include "tests/support/FakeHost.h"

#include "hostkit/HostCall.h"

#include <cwchar>
#include <cwctype>

namespace {

// The whole text must be one number: no blanks, nothing left over.
bool ReadWholeNumber(const std::wstring& text, double* value)
{
    if (text.empty() || std::iswspace(text[0]))
        return false;
    const wchar_t* begin = text.c_str();
    wchar_t* end = 0;
    const double parsed = std::wcstod(begin, &end);
    if (end != begin + text.size())
        return false;
    *value = parsed;
    return true;
}

} // namespace

bool EchoNotation::Read(HostKit::ConverterKind which, const wchar_t* text, double* value) const
{
    // The copy is the host's allocation, not the module's.
    const HostKit::HostCall::Scope mark;
    std::wstring packed(text);
    if (which.quantity == HostKit::Quantity::Angle) {
        const std::wstring::size_type firstDot = packed.find(L'.');
        if (firstDot != std::wstring::npos) {
            for (std::wstring::size_type i = packed.size(); i-- > firstDot + 1;)
                if (packed[i] == L'.')
                    packed.erase(i, 1);
        }
    }
    return ReadWholeNumber(packed, value);
}
