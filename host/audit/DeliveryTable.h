// What each GTS-7 record should deliver, field by field, and the check of
// one line against what arrived while it was current: every field that
// held a value and gave no call is a field not imported.
//
//   STN    name        BeginStation (no name: nothing at all)
//          height      SetInstrumentHeight            length
//          code        SetPointCode (and MarkStationBP for "BP")
//   XYZ, XYH, YXZ, YXH
//          1, 2, 3     SetCoordinateY, X, Z            lengths
//   BKB    point       SetBacksightPoint (no point: nothing at all)
//          bearing     never read
//          angle       SetBacksightAngle               angle
//   BS, FS, SS
//          point       BeginTarget (no point: nothing at all)
//          height      SetTargetHeight                 length
//          code        SetPointCode
//   HV     1, 2        SetHorizontalAngle, SetVerticalAngle
//   SD     1, 2        the two angles: horizontal then vertical, or the
//                      other way round for Berger; in a resection set
//                      both go into the held-back observation
//          3           SetSlopeDistance                length
//   HD     1           SetHorizontalAngle              angle
//          2, 3        SetHorizontalDistance, SetHeightDifference
//   RES_OBS point      BeginTarget, held back to the next STN or RES_OBS
//          height      SetTargetHeight, held back likewise
//   DATE   date        SetDate (day, month and year)
//   TEMP, ATMOS
//          1           SetTemperature                  a plain number
//          2           SetPressure, read only after a temperature
//   UNITS  F, G, M, D  no call: they switch the converters of later lines
//
// Fields after the last one named are never read, nor is any field of a
// keyword not in the table (JOB, INST, NOTE, ...: lines that deliver
// nothing). An empty field (left out, or empty once trimmed of blanks)
// carries no value and is never a loss, whatever a converter made of its
// empty text.
#pragma once

#include "host/audit/Losses.h"

#include "hostkit/TargetCall.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Host {

// The target calls that carry a record's values, as bits of a CallSet.
namespace Call {
enum : std::uint32_t {
    BeginStation = 1u << 0,
    InstrumentHeight = 1u << 1,
    MarkStationBP = 1u << 2,
    PointCode = 1u << 3,
    CoordinateY = 1u << 4,
    CoordinateX = 1u << 5,
    CoordinateZ = 1u << 6,
    BacksightPoint = 1u << 7,
    BacksightAngle = 1u << 8,
    BeginTarget = 1u << 9,
    TargetHeight = 1u << 10,
    HorizontalAngle = 1u << 11,
    VerticalAngle = 1u << 12,
    SlopeDistance = 1u << 13,
    HorizontalDistance = 1u << 14,
    HeightDifference = 1u << 15,
    Date = 1u << 16,
    Temperature = 1u << 17,
    Pressure = 1u << 18,
    // Not values of the line's own: the plug-in took other converters
    // (UNITS), or delivered a held-back resection observation.
    Units = 1u << 19,
    HeldBack = 1u << 20
};
}
typedef std::uint32_t CallSet;

// The value a target call carries, as a CallSet; 0 for the calls that
// carry none of a record's values (files, lines, progress, messages).
CallSet DeliveredBy(HostKit::Slot slot);

// How a field's text becomes a value.
enum class FieldKind {
    Name,   // a point or station name: the record needs it to begin
    Text,   // passed on as it stands
    Length, // through the linear converter in force
    Angle,  // through the angle converter in force
    Number, // read by the plug-in itself (TEMP, ATMOS)
    Date    // day, month and year, read by the plug-in itself
};

struct FieldRule {
    FieldKind kind;
    CallSet calls; // any one of them delivers the field
};

// The fields a record's keyword reads, in order; null for a keyword the
// plug-in does not read, and for UNITS, which delivers no value.
const std::vector<FieldRule>* RecordFields(std::wstring_view keyword);
// Every keyword RecordFields knows, in the table's order.
std::vector<std::wstring_view> RecordKeywords();

// The reasons a field gave no call, as the report words them.
extern const char* const ShortAngleText;  // "angle text without '.' shorter than 7 characters"
extern const char* const RejectedText;    // "rejected by the converter"
extern const char* const NoPointName;     // "the record names no point": a backsight or target record
extern const char* const NotANumber;      // "not a number"


// Checks the lines of one pass in file order. Each line comes with the
// calls that delivered its values (for a resection set, those of the
// held-back observation it filled) and the texts the converters turned
// down while it was current.
class DeliveryCheck {
public:
    struct Rejection {
        ValueKind kind;
        std::wstring text; // as the converter received it
    };

    // Whether Line must see the line's fields: false when every field the
    // record reads delivered and no text of the line was turned down, so
    // that no field can have been lost whatever the fields hold.
    bool NeedsFields(std::wstring_view keyword, CallSet arrived, bool rejected) const
    {
        return NeedsFields(keyword, RecordFields(keyword), arrived, rejected);
    }
    // The same with the keyword's rules looked up already.
    static bool NeedsFields(std::wstring_view keyword, const std::vector<FieldRule>* rules, CallSet arrived,
                            bool rejected);

    // Appends a FieldLoss to `losses` for every field of the line that
    // held a value and gave no call, and for every field whose text a
    // converter turned down. `rejected` holds no empty text: the audit
    // notes none (host/audit/DeliveryAudit.h).
    void Line(int index, std::wstring_view keyword, const std::vector<std::wstring>& fields, CallSet arrived,
              const std::vector<Rejection>& rejected, std::vector<FieldLoss>& losses);

private:
    // The plug-in's angle normaliser stands before the angle converter
    // while degrees are in force: until a UNITS record asks for gon (G),
    // and again from one that asks for degrees (D).
    bool normaliser = true;
};

} // namespace Host
