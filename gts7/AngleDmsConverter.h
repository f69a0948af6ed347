// CAngleDMSConverter: rewrites a GTS-7 angle field, degrees with minutes
// and seconds packed behind them as digit pairs ("123.4530"), into dotted
// groups ("123.45.30") for the host's angle converter of kind 1.
#pragma once

#include "sdk/RefPtr.h"
#include "sdk/Sdk.h"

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
