/*
 * Turns a TargetCall into its one-line text form, such as BeginStation("A1"), and into its result
 * text. Forms holds one entry per slot, in enum order: the slot's name, the name and its opening
 * parenthesis in a fixed 24-byte buffer, and the kind of argument the call carries. AppendCallText
 * copies that prefix and writes the argument after it. AppendResultText adds a result only for the
 * slots that answer something.
 */
#include "hostkit/TargetCall.h"

#include "hostkit/CallText.h"

#include <cstring>

namespace HostKit {

namespace {

// How a call's argument is written: nothing, a quoted text, a double, a float percentage, a line
// integer, or a quoted option name followed by an integer default.
enum class Carries { Nothing, Text, Number, Percent, Line, Option };

struct SlotForm {
    const char* name;
    // The name and its opening parenthesis, padded: a call's text begins
    // with a copy of all of it, of a size known when compiled.
    char call[24];
    std::size_t length; // of the name and the parenthesis
    Carries carries;
};

// Size counts the terminating zero, and the parenthesis takes that place. For "SetDate", Size is
// 8, call holds SetDate( in its first 8 bytes, length is 8, and the rest of call stays zero.
template <std::size_t Size>
constexpr SlotForm Form(const char (&name)[Size], Carries carries)
{
    static_assert(Size <= sizeof SlotForm::call, "a name longer than the room for it");
    SlotForm form{name, {}, Size, carries};
    for (std::size_t i = 0; i + 1 < Size; ++i)
        form.call[i] = name[i];
    form.call[Size - 1] = '(';
    return form;
}

// The array is indexed by the Slot value, so this order must match the enum's exactly.
constexpr SlotForm Forms[SlotCount] = {
    Form("GetConverterProvider", Carries::Nothing), Form("BeginFile", Carries::Text),
    Form("SetCurrentLine", Carries::Line),          Form("IsCancelled", Carries::Nothing),
    Form("ReportWarning", Carries::Text),           Form("ReportError", Carries::Text),
    Form("SetProgress", Carries::Percent),          Form("GetOption", Carries::Option),
    Form("DeclareResectionPoint", Carries::Text),   Form("SetCoordinateX", Carries::Number),
    Form("SetCoordinateY", Carries::Number),        Form("SetCoordinateZ", Carries::Number),
    Form("MarkStationBP", Carries::Nothing),        Form("Reserved13", Carries::Nothing),
    Form("Reserved14", Carries::Nothing),           Form("Reserved15", Carries::Nothing),
    Form("SetPointCode", Carries::Text),            Form("BeginStation", Carries::Text),
    Form("SetBacksightPoint", Carries::Text),       Form("SetBacksightAngle", Carries::Number),
    Form("SetDate", Carries::Text),                 Form("SetInstrumentHeight", Carries::Number),
    Form("Reserved22", Carries::Nothing),           Form("Reserved23", Carries::Nothing),
    Form("BeginTarget", Carries::Text),             Form("SetPressure", Carries::Number),
    Form("SetTemperature", Carries::Number),        Form("Reserved27", Carries::Nothing),
    Form("SetVerticalAngle", Carries::Number),      Form("SetHorizontalAngle", Carries::Number),
    Form("SetTargetHeight", Carries::Number),       Form("SetSlopeDistance", Carries::Number),
    Form("Reserved32", Carries::Nothing),           Form("Reserved33", Carries::Nothing),
    Form("Reserved34", Carries::Nothing),           Form("SetHorizontalDistance", Carries::Number),
    Form("SetHeightDifference", Carries::Number),   Form("Reserved37", Carries::Nothing),
};

const SlotForm& FormOf(Slot slot)
{
    // There is no range check, so slot must be one of the enum's values.
    return Forms[static_cast<int>(slot)];
}

} // namespace

const char* SlotName(Slot slot)
{
    return FormOf(slot).name;
}

void AppendCallText(std::string& out, const TargetCall& call, NumberWriter* numbers)
{
    // A call with a number is gathered whole and appended at once.
    const SlotForm& form = FormOf(call.slot);
    char text[sizeof form.call + NumberRoom + 1];
    // The whole fixed-size call buffer is copied rather than just length bytes; anything past
    // length is either overwritten or left out.
    std::memcpy(text, form.call, sizeof form.call);
    char* end = text + form.length;
    switch (form.carries) {
    case Carries::Nothing:
        break;
    case Carries::Number:
        // A NumberWriter, when given, formats the double; otherwise PutNumber does.
        end = numbers ? numbers->Put(end, call.number) : PutNumber(end, call.number);
        break;
    case Carries::Percent:
        // The percentage is narrowed back to the float it was widened from, so it is written at
        // single precision.
        end = PutFloat(end, static_cast<float>(call.number));
        break;
    case Carries::Line:
        // For example, SetCurrentLine with integer 12 becomes SetCurrentLine(12).
        end = PutInteger(end, call.integer);
        break;
    case Carries::Text:
    // A text has no size bound, so these calls are appended straight to out rather than built in
    // the buffer. GetOption also gets its default after the name, as in GetOption("Name", 3).
    case Carries::Option:
        out.append(text, form.length);
        AppendQuoted(out, call.text);
        if (form.carries == Carries::Option) {
            out += ", ";
            AppendInteger(out, call.integer);
        }
        out += ')';
        return;
    }
    *end++ = ')';
    out.append(text, static_cast<std::size_t>(end - text));
}

std::string CallText(const TargetCall& call)
{
    std::string text;
    AppendCallText(text, call);
    return text;
}

void AppendResultText(std::string& out, const TargetCall& call)
{
    switch (call.slot) {
    case Slot::GetConverterProvider:
        // Any nonzero answer shows as provider.
        out += call.answer ? "provider" : "null";
        break;
    case Slot::IsCancelled:
    case Slot::ReportWarning:
        out += Flag(call.answer != 0);
        break;
    case Slot::GetOption:
        AppendInteger(out, call.answer);
        break;
    // Other slots answer nothing, so nothing is appended.
    default:
        break;
    }
}

std::string ResultText(const TargetCall& call)
{
    std::string text;
    AppendResultText(text, call);
    return text;
}

} // namespace HostKit
