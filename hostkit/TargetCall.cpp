#include "hostkit/TargetCall.h"

#include "hostkit/CallText.h"

#include <string_view>

namespace HostKit {

namespace {

enum class Carries { Nothing, Text, Number, Percent, Line, Option };

struct SlotForm {
    std::string_view name;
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
    return FormOf(slot).name.data();
}

void AppendCallText(std::string& out, const TargetCall& call, NumberWriter* numbers)
{
    const SlotForm& form = FormOf(call.slot);
    out.append(form.name.data(), form.name.size());
    out += '(';
    switch (form.carries) {
    case Carries::Nothing:
        break;
    case Carries::Text:
        AppendQuoted(out, call.text);
        break;
    case Carries::Number:
        if (numbers)
            numbers->Append(out, call.number);
        else
            AppendNumber(out, call.number);
        break;
    case Carries::Percent:
        AppendFloat(out, static_cast<float>(call.number));
        break;
    case Carries::Line:
        AppendInteger(out, call.integer);
        break;
    case Carries::Option:
        AppendQuoted(out, call.text);
        out += ", ";
        AppendInteger(out, call.integer);
        break;
    }
    out += ')';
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
        out += call.answer ? "provider" : "null";
        break;
    case Slot::IsCancelled:
    case Slot::ReportWarning:
        out += Flag(call.answer != 0);
        break;
    case Slot::GetOption:
        AppendInteger(out, call.answer);
        break;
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
