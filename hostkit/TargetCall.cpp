#include "hostkit/TargetCall.h"

#include "hostkit/CallText.h"

namespace HostKit {

namespace {

enum class Carries { Nothing, Text, Number, Percent, Line, Option };

struct SlotForm {
    const char* name;
    Carries carries;
};

const SlotForm Forms[SlotCount] = {
    {"GetConverterProvider", Carries::Nothing}, {"BeginFile", Carries::Text},
    {"SetCurrentLine", Carries::Line},          {"IsCancelled", Carries::Nothing},
    {"ReportWarning", Carries::Text},           {"ReportError", Carries::Text},
    {"SetProgress", Carries::Percent},          {"GetOption", Carries::Option},
    {"DeclareResectionPoint", Carries::Text},   {"SetCoordinateX", Carries::Number},
    {"SetCoordinateY", Carries::Number},        {"SetCoordinateZ", Carries::Number},
    {"MarkStationBP", Carries::Nothing},        {"Reserved13", Carries::Nothing},
    {"Reserved14", Carries::Nothing},           {"Reserved15", Carries::Nothing},
    {"SetPointCode", Carries::Text},            {"BeginStation", Carries::Text},
    {"SetBacksightPoint", Carries::Text},       {"SetBacksightAngle", Carries::Number},
    {"SetDate", Carries::Text},                 {"SetInstrumentHeight", Carries::Number},
    {"Reserved22", Carries::Nothing},           {"Reserved23", Carries::Nothing},
    {"BeginTarget", Carries::Text},             {"SetPressure", Carries::Number},
    {"SetTemperature", Carries::Number},        {"Reserved27", Carries::Nothing},
    {"SetVerticalAngle", Carries::Number},      {"SetHorizontalAngle", Carries::Number},
    {"SetTargetHeight", Carries::Number},       {"SetSlopeDistance", Carries::Number},
    {"Reserved32", Carries::Nothing},           {"Reserved33", Carries::Nothing},
    {"Reserved34", Carries::Nothing},           {"SetHorizontalDistance", Carries::Number},
    {"SetHeightDifference", Carries::Number},   {"Reserved37", Carries::Nothing},
};

const SlotForm& FormOf(Slot slot)
{
    return Forms[static_cast<int>(slot)];
}

} // namespace

const char* SlotName(Slot slot)
{
    return FormOf(slot).name;
}

std::string CallText(const TargetCall& call)
{
    const SlotForm& form = FormOf(call.slot);
    std::string text = form.name;
    text += '(';
    switch (form.carries) {
    case Carries::Nothing:
        break;
    case Carries::Text:
        text += Quote(call.text);
        break;
    case Carries::Number:
        AppendNumber(text, call.number);
        break;
    case Carries::Percent:
        text += FormatFloat(static_cast<float>(call.number));
        break;
    case Carries::Line:
        text += std::to_string(call.integer);
        break;
    case Carries::Option:
        text += Quote(call.text) + ", " + std::to_string(call.integer);
        break;
    }
    return text + ')';
}

std::string ResultText(const TargetCall& call)
{
    switch (call.slot) {
    case Slot::GetConverterProvider:
        return call.answer ? "provider" : "null";
    case Slot::IsCancelled:
    case Slot::ReportWarning:
        return Flag(call.answer != 0);
    case Slot::GetOption:
        return std::to_string(call.answer);
    default:
        return std::string();
    }
}

} // namespace HostKit
