// The unit lengths were read in. The plug-in asks the host for the
// converter a UNITS record chooses; the host's converters hand every
// length over in metres, and the book model notes which unit each
// station's lengths were read in, so that its coordinates can be given
// back in that unit.
#pragma once

namespace Host {

enum class LinearUnit { Metre, Foot };

const double MetresPerFoot = 0.3048;

// The units the lengths of a station came in.
struct LengthUnits {
    bool metres = false;
    bool feet = false;

    void Add(LinearUnit unit) { (unit == LinearUnit::Foot ? feet : metres) = true; }
    void Add(const LengthUnits& other)
    {
        metres = metres || other.metres;
        feet = feet || other.feet;
    }
    // Feet only where every length was read in feet; metres otherwise,
    // also where there was no length at all.
    LinearUnit Throughout() const { return feet && !metres ? LinearUnit::Foot : LinearUnit::Metre; }
};

} // namespace Host
