/*
 * Receives the plug-in's import calls, traces each one under "target.", and forwards the data to a
 * FieldBookBuilder while passing file starts, progress and messages to an ImportObserver. It owns
 * one reference to a ConverterProvider and acts as that provider's observer, so each converter
 * request becomes a units switch in the builder and each refused text a rejection there. The
 * current path and line are kept here as well as in the builder because messages are described
 * from them. Options, cancellation and reserved calls store nothing and only answer or trace.
 */
#include "host/HostImportTarget.h"

#include "host/Format.h"
#include "host/LineScan.h"
#include "host/Text.h"

#include <filesystem>
#include <system_error>

namespace Host {

namespace {

std::wstring TextOf(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

bool IsFolder(const std::wstring& path)
{
    // The error_code overload makes a missing or unreadable path count as not a folder instead of
    // throwing; an empty path is refused before the filesystem is asked.
    std::error_code failed;
    return !path.empty() && std::filesystem::is_directory(std::filesystem::path(path), failed);
}

} // namespace

// The provider starts with a count of one, which is the target's own reference; passing this makes
// the target its observer.
HostImportTarget::HostImportTarget(FieldBook& book, CallTrace& trace, CountedObjects& registry,
                                   ImportObserver& observer, const ImportSetup& setup)
    : setup(setup), builder(book, setup.listing, setup.keepStations), trace(trace), observer(observer),
      provider(new ConverterProvider(registry, trace, this))
{
}

HostImportTarget::~HostImportTarget()
{
    // Only the target's reference goes; a provider the plug-in still holds outlives the target.
    provider->Drop();
}

void HostImportTarget::TraceValue(const char* operation, double value)
{
    // Checking On first saves building the text when tracing is off.
    if (trace.On())
        Trace(std::string(operation) + "(" + FormatNumber(value) + ")");
}

void HostImportTarget::TraceText(const char* operation, const wchar_t* text)
{
    if (trace.On())
        Trace(std::string(operation) + "(" + Quote(text) + ")");
}

// Hold is not traced, so the reference handed out shows in the trace only as this call, while the
// plug-in's later Release is traced.
Plugin::IConverterProvider* PLUGIN_CALL HostImportTarget::GetConverterProvider()
{
    // Every caller gets a reference of its own; the target keeps one.
    provider->Hold();
    if (trace.On())
        Trace("GetConverterProvider() -> " + provider->Name());
    return provider;
}

void PLUGIN_CALL HostImportTarget::BeginFile(const wchar_t* path)
{
    TraceText("BeginFile", path);
    currentPath = TextOf(path);
    // A new file starts with no line, so messages before the first SetCurrentLine are described
    // with -1.
    currentLine = -1;
    // The host reads the book too, with the module's reader, before the
    // plug-in does: its lines tell the report what did not arrive.
    builder.BeginFile(currentPath, setup.scanBooks ? ScanBook(currentPath) : LineScan());
    // The observer hears of the file only after the builder has begun it and, when scanBooks is
    // set, after the book's lines were scanned.
    observer.FileBegun(currentPath);
}

void PLUGIN_CALL HostImportTarget::SetCurrentLine(int line)
{
    if (trace.On())
        Trace("SetCurrentLine(" + std::to_string(line) + ")");
    // Kept here for Report, and passed to the builder too.
    currentLine = line;
    builder.SetCurrentLine(line);
}

bool PLUGIN_CALL HostImportTarget::IsCancelled()
{
    // Cancellation is never requested, so the plug-in runs to the end.
    Trace("IsCancelled() -> false");
    return false;
}

bool PLUGIN_CALL HostImportTarget::ReportWarning(const wchar_t* text)
{
    // Warnings are messages the user must see as well.
    Trace("ReportWarning(" + Quote(text) + ") -> true");
    Report(TextOf(text));
    return true;
}

void PLUGIN_CALL HostImportTarget::ReportError(const wchar_t* text)
{
    TraceText("ReportError", text);
    Report(TextOf(text));
}

void HostImportTarget::Report(const std::wstring& text)
{
    MessageCatalog none;
    // Without a catalog an empty local one describes the message.
    const MessageCatalog& catalog = setup.catalog ? *setup.catalog : none;
    // Whether the current path is a folder is decided at report time, from the filesystem.
    const Message message = catalog.Describe(currentLine, text, IsFolder(currentPath));
    // The builder and the observer receive the same described message.
    builder.ReportError(message);
    observer.Message(currentPath, message);
}

void PLUGIN_CALL HostImportTarget::SetProgress(float percent)
{
    if (trace.On())
        Trace("SetProgress(" + FormatFloat(percent) + ")");
    builder.SetProgress(percent);
    observer.Progress(percent);
}

int PLUGIN_CALL HostImportTarget::GetOption(const wchar_t* name, int defaultValue)
{
    Trace("GetOption(" + Quote(name) + ", " + std::to_string(defaultValue) + ") -> " + std::to_string(defaultValue));
    // No options are stored: each one answers with the caller's default.
    return defaultValue;
}

void PLUGIN_CALL HostImportTarget::DeclareResectionPoint(const wchar_t* name)
{
    TraceText("DeclareResectionPoint", name);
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

// Reserved slots of the interface are traced and otherwise ignored.
void PLUGIN_CALL HostImportTarget::Reserved13() { Trace("Reserved13()"); }
void PLUGIN_CALL HostImportTarget::Reserved14() { Trace("Reserved14()"); }
void PLUGIN_CALL HostImportTarget::Reserved15() { Trace("Reserved15()"); }

void PLUGIN_CALL HostImportTarget::SetPointCode(const wchar_t* code)
{
    TraceText("SetPointCode", code);
    builder.SetPointCode(TextOf(code));
}

void PLUGIN_CALL HostImportTarget::BeginStation(const wchar_t* name)
{
    TraceText("BeginStation", name);
    builder.BeginStation(TextOf(name));
}

void PLUGIN_CALL HostImportTarget::SetBacksightPoint(const wchar_t* name)
{
    TraceText("SetBacksightPoint", name);
    builder.SetBacksightPoint(TextOf(name));
}

void PLUGIN_CALL HostImportTarget::SetBacksightAngle(double value)
{
    TraceValue("SetBacksightAngle", value);
    builder.SetBacksightAngle(value);
}

void PLUGIN_CALL HostImportTarget::SetDate(const wchar_t* date)
{
    TraceText("SetDate", date);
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
    TraceText("BeginTarget", name);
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
