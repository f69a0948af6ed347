#include "AngleDmsConverter.h"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>

#include <string>

namespace {

// The shortest text without a '.' that can hold DDDMMSS.
const std::wstring::size_type PackedLength = 7;

// GTS-7 writes an angle as degrees, a '.', then minutes and seconds as two
// digits each and any tenths after them ("123.45305"); some instruments
// leave the '.' out and pad the degrees to three digits ("1234530"). The
// host's DMS converter wants each group behind a '.' of its own. Only the
// grouping is done here; whether the digits make an angle is the host's
// call. False when the text cannot be rewritten.
bool GroupDegreesMinutesSeconds(std::wstring& text)
{
    if (text.empty())
        return false;
    // Only a minus in the very first place makes the angle negative; the
    // rest of a leading run of signs is noise.
    const bool negative = text[0] == L'-';
    boost::algorithm::trim_left_if(text, boost::algorithm::is_any_of(L"+-"));

    const std::wstring::size_type dot = text.find(L'.');
    if (dot == std::wstring::npos) {
        if (text.size() < PackedLength)
            return false;
        text.insert(3, 1, L'.');
        text.insert(6, 1, L'.');
    } else {
        const std::wstring::size_type after = text.size() - dot - 1;
        if (after >= 3)
            text.insert(dot + 3, 1, L'.');
        if (after >= 5)
            text.insert(dot + 6, 1, L'.');
    }

    if (negative)
        text.insert(0, 1, L'-');
    return true;
}

} // namespace

CAngleDMSConverter::CAngleDMSConverter(Plugin::IAngleConverter* host)
    : hostConverter(Plugin::CRefPtr<Plugin::IAngleConverter>::Share(host))
{
}

bool PLUGIN_CALL CAngleDMSConverter::Convert(const wchar_t* text, double* value)
{
    std::wstring grouped(text ? text : L"");
    if (!GroupDegreesMinutesSeconds(grouped))
        return false;
    // A host that gave no DMS converter cannot read any angle.
    if (!hostConverter)
        return false;
    return hostConverter->Convert(grouped.c_str(), value);
}
