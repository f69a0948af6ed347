/*
 * Implements the host's number notations. Knows and Read dispatch on the quantity, sending length
 * to ReadLength and every other quantity to ReadAngle, and each reader refuses a kind it does not
 * know before parsing.
 */
#include "host/session/ConverterKinds.h"

#include "host/session/NumberReading.h"

namespace Host {

bool ConverterKinds::Knows(HostKit::Quantity quantity, int kind) const
{
    if (quantity == HostKit::Quantity::Length)
        return kind == Plugin::LinearKindDefault || kind == Plugin::LinearKindFeet;
    return kind == Plugin::AngleKindDms || kind == Plugin::AngleKindGon;
}

bool ConverterKinds::Read(HostKit::ConverterKind which, const wchar_t* text, double* value) const
{
    return which.quantity == HostKit::Quantity::Length ? ReadLength(which.kind, text, value)
                                                       : ReadAngle(which.kind, text, value);
}

bool ConverterKinds::ReadLength(int kind, std::wstring_view text, double* metres)
{
    double number = 0;
    // Feet are scaled to metres, so "100" in kind 1 gives 30.48; kind 0 passes the number through.
    if ((kind != Plugin::LinearKindDefault && kind != Plugin::LinearKindFeet) || !ReadDecimal(text, &number))
        return false;
    *metres = kind == Plugin::LinearKindFeet ? number * MetresPerFoot : number;
    return true;
}

std::optional<LinearUnit> ConverterKinds::UnitOf(int linearKind)
{
    if (linearKind == Plugin::LinearKindDefault)
        return LinearUnit::Metre;
    if (linearKind == Plugin::LinearKindFeet)
        return LinearUnit::Foot;
    return std::nullopt;
}

bool ConverterKinds::ReadAngle(int kind, std::wstring_view text, double* degrees)
{
    if (kind == Plugin::AngleKindDms)
        return ReadDottedDms(text, degrees);
    double gon = 0;
    // Gon are scaled to degrees, so "100.0000" gives 90; in this branch `degrees` is left
    // untouched on any refusal.
    if (kind != Plugin::AngleKindGon || !ReadDecimal(text, &gon))
        return false;
    *degrees = gon * degreesPerGon;
    return true;
}

} // namespace Host
