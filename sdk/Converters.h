// Converters turn the text of a length or angle field into a number in the
// host's units. Implemented by the host (and, for the angle normaliser, by
// the module itself); reference counted.
#pragma once

#include "sdk/RefCounted.h"

namespace Plugin {

class IAngleConverter : public IRefCounted {
public:
    // Slot 2: true when `text` is a valid angle and its value was stored in
    // *value; false leaves the value to be ignored by the caller.
    virtual bool PLUGIN_CALL Convert(const wchar_t* text, double* value) = 0;
};

class ILinearConverter : public IRefCounted {
public:
    // Slot 2: as IAngleConverter::Convert, for lengths.
    virtual bool PLUGIN_CALL Convert(const wchar_t* text, double* value) = 0;
};

// Converter kinds the module asks for.
enum LinearKind {
    LinearKindDefault = 0, // metres
    LinearKindFeet = 1     // after UNITS F
};

enum AngleKind {
    AngleKindDms = 1, // dotted degrees.minutes.seconds text
    AngleKindGon = 4  // after UNITS ...,G
};

class IConverterProvider : public IRefCounted {
public:
    // Slot 2: a converter for angles of `kind`; a new reference the caller owns.
    virtual IAngleConverter* PLUGIN_CALL GetAngleConverter(int kind) = 0;
    // Slot 3: a converter for lengths of `kind`; a new reference the caller owns.
    virtual ILinearConverter* PLUGIN_CALL GetLinearConverter(int kind) = 0;
};

} // namespace Plugin
