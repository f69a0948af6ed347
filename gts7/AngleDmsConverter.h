// CAngleDMSConverter: rewrites a GTS-7 angle field, degrees with minutes
// and seconds packed behind them as digit pairs ("123.4530"), into dotted
// groups ("123.45.30") for the host's angle converter of kind 1.
#pragma once

#include "sdk/RefPtr.h"
#include "sdk/Sdk.h"

#include <cstddef>
#include <string>
#include <string_view>

// Room beyond a text's length that its rewriting needs: a '-' put back in
// front, two '.' and the terminating NUL.
const std::size_t DmsGroupingRoom = 4;

// The normaliser's rewriting, which CAngleDMSConverter::Convert hands to
// the host's converter: writes the rewritten text of [text, text + length)
// to `grouped`, which has room for length + DmsGroupingRoom characters,
// NUL-terminated. False, with nothing written, for a text it refuses
// (empty, or without a '.' and shorter than 7 characters once its leading
// signs are dropped): the host's converter never sees it.
bool GroupDegreesMinutesSeconds(const wchar_t* text, std::size_t length, wchar_t* grouped);

// The same for a host that wants to know what its converter received for
// an angle field: `grouped` becomes the very text the converter is handed
// for `text` (up to a NUL, where the C string the parser passes ends); false,
// and `grouped` empty, when the normaliser refuses the text. `grouped`
// keeps its storage from call to call.
bool GroupDegreesMinutesSeconds(std::wstring_view text, std::wstring& grouped);

class CAngleDMSConverter : public Plugin::CRefCountedImpl<Plugin::IAngleConverter, Plugin::PlainCount> {
public:
    // Takes a reference of its own on `host` (which may be null); the new
    // object's count is 0, its creator takes the first reference.
    explicit CAngleDMSConverter(Plugin::IAngleConverter* host);

    // False without calling the host for a text it cannot be an angle of
    // (empty, or fewer than 7 characters and no '.'), and when there is no
    // host converter; otherwise the host converter's answer on the
    // rewritten text. `value` goes to the host unchanged.
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;

private:
    // Released when this object is destroyed; should the host's Release
    // throw, the holder drops the exception (see CRefPtr).
    Plugin::CRefPtr<Plugin::IAngleConverter> hostConverter;
};
