// One call on the import target as an event: which slot, and the value it
// carried. The kit's import target hands every call to a sink this way;
// the reference host files the values, the tests log them, the
// benchmarks count them.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

namespace HostKit {

class NumberWriter;

// The 38 slots of IImportTarget, in slot order.
enum class Slot : unsigned char {
    GetConverterProvider, BeginFile, SetCurrentLine, IsCancelled, ReportWarning, ReportError, SetProgress,
    GetOption, DeclareResectionPoint, SetCoordinateX, SetCoordinateY, SetCoordinateZ, MarkStationBP,
    Reserved13, Reserved14, Reserved15, SetPointCode, BeginStation, SetBacksightPoint, SetBacksightAngle,
    SetDate, SetInstrumentHeight, Reserved22, Reserved23, BeginTarget, SetPressure, SetTemperature,
    Reserved27, SetVerticalAngle, SetHorizontalAngle, SetTargetHeight, SetSlopeDistance, Reserved32,
    Reserved33, Reserved34, SetHorizontalDistance, SetHeightDifference, Reserved37
};

const int SlotCount = 38;

// A set of slots, one bit each.
using SlotSet = std::uint64_t;
constexpr SlotSet EverySlot = (SlotSet(1) << SlotCount) - 1;
constexpr SlotSet SlotsOf(std::initializer_list<Slot> slots)
{
    SlotSet set = 0;
    for (Slot slot : slots)
        set |= SlotSet(1) << static_cast<int>(slot);
    return set;
}

struct TargetCall {
    explicit TargetCall(Slot slot) : slot(slot) {}

    Slot slot;
    // The text of BeginFile, ReportWarning, ReportError, GetOption (the
    // option's name) and the point, code and date slots. The caller's: valid
    // during the call only, so a sink copies what it keeps. May be null.
    const wchar_t* text = nullptr;
    // The double of a value slot; SetProgress's single-precision percentage,
    // widened exactly.
    double number = 0;
    // SetCurrentLine's line, GetOption's default.
    int integer = 0;
    // What the target answered: GetConverterProvider 1 for the provider and
    // 0 for null, IsCancelled and ReportWarning 1 or 0, GetOption the value.
    int answer = 0;
};

// Hears every call of a kit import target, in order.
class TargetSink {
public:
    virtual void Called(const TargetCall& call) = 0;

protected:
    ~TargetSink() {}
};

// The operation's name, "BeginStation".
const char* SlotName(Slot slot);

// The call in the one text form (hostkit/CallText.h): BeginStation("A1").
std::string CallText(const TargetCall& call);
// The same, appended to `out`; its numbers through `numbers`, where given.
void AppendCallText(std::string& out, const TargetCall& call, NumberWriter* numbers = nullptr);
// Its result as the trace shows it ("provider", "false", "3"); empty for
// the slots without one.
std::string ResultText(const TargetCall& call);
void AppendResultText(std::string& out, const TargetCall& call);

} // namespace HostKit
