#include "host/HostImportTarget.h"

#include "host/Format.h"
#include "host/Text.h"

namespace Host {

namespace {

std::wstring TextOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

} // namespace

HostImportTarget::HostImportTarget(FieldBook& book, CallTrace& trace, CountedObjects& registry,
                                   ImportObserver& observer)
    : builder(book), trace(trace), observer(observer), provider(new ConverterProvider(registry, trace))
{
}

HostImportTarget::~HostImportTarget()
{
    provider->Drop();
}

void HostImportTarget::TraceValue(const char* operation, double value)
{
    Trace(std::string(operation) + "(" + FormatNumber(value) + ")");
}

Plugin::IConverterProvider* PLUGIN_CALL HostImportTarget::GetConverterProvider()
{
    // Every caller gets a reference of its own; the target keeps one.
    provider->Hold();
    Trace("GetConverterProvider() -> " + provider->Name());
    return provider;
}

void PLUGIN_CALL HostImportTarget::BeginFile(const wchar_t* path)
{
    Trace("BeginFile(" + Quote(path) + ")");
    currentPath = TextOf(path);
    currentLine = -1;
    builder.BeginFile(currentPath);
    observer.FileBegun(currentPath);
}

void PLUGIN_CALL HostImportTarget::SetCurrentLine(int line)
{
    Trace("SetCurrentLine(" + std::to_string(line) + ")");
    currentLine = line;
    builder.SetCurrentLine(line);
}

bool PLUGIN_CALL HostImportTarget::IsCancelled()
{
    Trace("IsCancelled() -> false");
    return false;
}

bool PLUGIN_CALL HostImportTarget::ReportWarning(const wchar_t* text)
{
    // Warnings are messages the user must see as well.
    Trace("ReportWarning(" + Quote(text) + ") -> true");
    builder.ReportError(TextOf(text));
    observer.Message(currentPath, currentLine, TextOf(text));
    return true;
}

void PLUGIN_CALL HostImportTarget::ReportError(const wchar_t* text)
{
    Trace("ReportError(" + Quote(text) + ")");
    builder.ReportError(TextOf(text));
    observer.Message(currentPath, currentLine, TextOf(text));
}

void PLUGIN_CALL HostImportTarget::SetProgress(float percent)
{
    Trace("SetProgress(" + FormatFloat(percent) + ")");
    observer.Progress(percent);
}

int PLUGIN_CALL HostImportTarget::GetOption(const wchar_t* name, int defaultValue)
{
    Trace("GetOption(" + Quote(name) + ", " + std::to_string(defaultValue) + ") -> " + std::to_string(defaultValue));
    return defaultValue;
}

void PLUGIN_CALL HostImportTarget::DeclareResectionPoint(const wchar_t* name)
{
    Trace("DeclareResectionPoint(" + Quote(name) + ")");
    builder.DeclareResectionPoint(TextOf(name));
}

void PLUGIN_CALL HostImportTarget::SetCoordinateX(double value)
{
    TraceValue("SetCoordinateX", value);
    builder.SetCoordinateX(value);
}

void PLUGIN_CALL HostImportTarget::SetCoordinateY(double value)
{
    TraceValue("SetCoordinateY", value);
    builder.SetCoordinateY(value);
}

void PLUGIN_CALL HostImportTarget::SetCoordinateZ(double value)
{
    TraceValue("SetCoordinateZ", value);
    builder.SetCoordinateZ(value);
}

void PLUGIN_CALL HostImportTarget::MarkStationBP()
{
    Trace("MarkStationBP()");
    builder.MarkStationBP();
}

void PLUGIN_CALL HostImportTarget::Reserved13() { Trace("Reserved13()"); }
void PLUGIN_CALL HostImportTarget::Reserved14() { Trace("Reserved14()"); }
void PLUGIN_CALL HostImportTarget::Reserved15() { Trace("Reserved15()"); }

void PLUGIN_CALL HostImportTarget::SetPointCode(const wchar_t* code)
{
    Trace("SetPointCode(" + Quote(code) + ")");
    builder.SetPointCode(TextOf(code));
}

void PLUGIN_CALL HostImportTarget::BeginStation(const wchar_t* name)
{
    Trace("BeginStation(" + Quote(name) + ")");
    builder.BeginStation(TextOf(name));
}

void PLUGIN_CALL HostImportTarget::SetBacksightPoint(const wchar_t* name)
{
    Trace("SetBacksightPoint(" + Quote(name) + ")");
    builder.SetBacksightPoint(TextOf(name));
}

void PLUGIN_CALL HostImportTarget::SetBacksightAngle(double value)
{
    TraceValue("SetBacksightAngle", value);
    builder.SetBacksightAngle(value);
}

void PLUGIN_CALL HostImportTarget::SetDate(const wchar_t* date)
{
    Trace("SetDate(" + Quote(date) + ")");
    builder.SetDate(TextOf(date));
}

void PLUGIN_CALL HostImportTarget::SetInstrumentHeight(double value)
{
    TraceValue("SetInstrumentHeight", value);
    builder.SetInstrumentHeight(value);
}

void PLUGIN_CALL HostImportTarget::Reserved22() { Trace("Reserved22()"); }
void PLUGIN_CALL HostImportTarget::Reserved23() { Trace("Reserved23()"); }

void PLUGIN_CALL HostImportTarget::BeginTarget(const wchar_t* name)
{
    Trace("BeginTarget(" + Quote(name) + ")");
    builder.BeginTarget(TextOf(name));
}

void PLUGIN_CALL HostImportTarget::SetPressure(double value)
{
    TraceValue("SetPressure", value);
    builder.SetPressure(value);
}

void PLUGIN_CALL HostImportTarget::SetTemperature(double value)
{
    TraceValue("SetTemperature", value);
    builder.SetTemperature(value);
}

void PLUGIN_CALL HostImportTarget::Reserved27() { Trace("Reserved27()"); }

void PLUGIN_CALL HostImportTarget::SetVerticalAngle(double value)
{
    TraceValue("SetVerticalAngle", value);
    builder.SetVerticalAngle(value);
}

void PLUGIN_CALL HostImportTarget::SetHorizontalAngle(double value)
{
    TraceValue("SetHorizontalAngle", value);
    builder.SetHorizontalAngle(value);
}

void PLUGIN_CALL HostImportTarget::SetTargetHeight(double value)
{
    TraceValue("SetTargetHeight", value);
    builder.SetTargetHeight(value);
}

void PLUGIN_CALL HostImportTarget::SetSlopeDistance(double value)
{
    TraceValue("SetSlopeDistance", value);
    builder.SetSlopeDistance(value);
}

void PLUGIN_CALL HostImportTarget::Reserved32() { Trace("Reserved32()"); }
void PLUGIN_CALL HostImportTarget::Reserved33() { Trace("Reserved33()"); }
void PLUGIN_CALL HostImportTarget::Reserved34() { Trace("Reserved34()"); }

void PLUGIN_CALL HostImportTarget::SetHorizontalDistance(double value)
{
    TraceValue("SetHorizontalDistance", value);
    builder.SetHorizontalDistance(value);
}

void PLUGIN_CALL HostImportTarget::SetHeightDifference(double value)
{
    TraceValue("SetHeightDifference", value);
    builder.SetHeightDifference(value);
}

void PLUGIN_CALL HostImportTarget::Reserved37() { Trace("Reserved37()"); }

} // namespace Host
