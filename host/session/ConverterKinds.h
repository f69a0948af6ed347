// What the host's converters read, kind by kind, into metres and degrees:
//
//   linear kind 0  metres, plain decimal          "1.500"       1.5 m
//   linear kind 1  feet, plain decimal            "100"         30.48 m
//   angle kind 1   dotted degrees.minutes.seconds "12.30.00"    12.5°
//   angle kind 4   gon, plain decimal             "100.0000"    90°
//
// A text that is not a valid number in the kind's notation is rejected.
// Kinds the host does not know are not handed out: the provider answers
// null.
#pragma once

#include "host/book/LinearUnit.h"

#include "hostkit/Converters.h"

#include <optional>
#include <string_view>

namespace Host {

class ConverterKinds : public HostKit::Notation {
public:
    bool Knows(HostKit::Quantity quantity, int kind) const override;
    bool Read(HostKit::ConverterKind which, const wchar_t* text, double* value) const override;

    // The same, one quantity at a time.
    static bool ReadLength(int kind, std::wstring_view text, double* metres);
    static bool ReadAngle(int kind, std::wstring_view text, double* degrees);

    // The unit a linear kind reads; none for a kind the host does not know.
    static std::optional<LinearUnit> UnitOf(int linearKind);
};

} // namespace Host
