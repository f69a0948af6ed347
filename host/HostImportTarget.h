// The host's import target: records what the plug-in delivers into a
// FieldBook, traces every call, and passes progress on for display.
#pragma once

#include "host/CallTrace.h"
#include "host/FieldBook.h"
#include "host/HostConverters.h"
#include "host/MessageCatalog.h"

#include "sdk/ImportTarget.h"

#include <functional>

namespace Host {

// What the host shows while an import runs.
class ImportObserver {
public:
    virtual ~ImportObserver() {}
    virtual void FileBegun(const std::wstring& path) = 0;
    virtual void Progress(float percent) = 0;
    virtual void Message(const std::wstring& path, const Host::Message& message) = 0;
};

// What an import is told besides its files.
struct ImportSetup {
    const MessageCatalog* catalog = 0; // null: messages without numbers
    BookObserver* listing = 0;         // told of each station and file when done
    bool keepStations = true;          // false: stations go once the listing has them
    bool scanBooks = true;             // read each book's lines for the import report
};

class HostImportTarget : public Plugin::IImportTarget, private ConverterObserver {
public:
    HostImportTarget(FieldBook& book, CallTrace& trace, CountedObjects& registry, ImportObserver& observer,
                     const ImportSetup& setup = ImportSetup());
    ~HostImportTarget();

    Plugin::IConverterProvider* PLUGIN_CALL GetConverterProvider() override;
    void PLUGIN_CALL BeginFile(const wchar_t* path) override;
    void PLUGIN_CALL SetCurrentLine(int line) override;
    bool PLUGIN_CALL IsCancelled() override;
    bool PLUGIN_CALL ReportWarning(const wchar_t* text) override;
    void PLUGIN_CALL ReportError(const wchar_t* text) override;
    void PLUGIN_CALL SetProgress(float percent) override;
    int PLUGIN_CALL GetOption(const wchar_t* name, int defaultValue) override;
    void PLUGIN_CALL DeclareResectionPoint(const wchar_t* name) override;
    void PLUGIN_CALL SetCoordinateX(double value) override;
    void PLUGIN_CALL SetCoordinateY(double value) override;
    void PLUGIN_CALL SetCoordinateZ(double value) override;
    void PLUGIN_CALL MarkStationBP() override;
    void PLUGIN_CALL Reserved13() override;
    void PLUGIN_CALL Reserved14() override;
    void PLUGIN_CALL Reserved15() override;
    void PLUGIN_CALL SetPointCode(const wchar_t* code) override;
    void PLUGIN_CALL BeginStation(const wchar_t* name) override;
    void PLUGIN_CALL SetBacksightPoint(const wchar_t* name) override;
    void PLUGIN_CALL SetBacksightAngle(double value) override;
    void PLUGIN_CALL SetDate(const wchar_t* date) override;
    void PLUGIN_CALL SetInstrumentHeight(double value) override;
    void PLUGIN_CALL Reserved22() override;
    void PLUGIN_CALL Reserved23() override;
    void PLUGIN_CALL BeginTarget(const wchar_t* name) override;
    void PLUGIN_CALL SetPressure(double value) override;
    void PLUGIN_CALL SetTemperature(double value) override;
    void PLUGIN_CALL Reserved27() override;
    void PLUGIN_CALL SetVerticalAngle(double value) override;
    void PLUGIN_CALL SetHorizontalAngle(double value) override;
    void PLUGIN_CALL SetTargetHeight(double value) override;
    void PLUGIN_CALL SetSlopeDistance(double value) override;
    void PLUGIN_CALL Reserved32() override;
    void PLUGIN_CALL Reserved33() override;
    void PLUGIN_CALL Reserved34() override;
    void PLUGIN_CALL SetHorizontalDistance(double value) override;
    void PLUGIN_CALL SetHeightDifference(double value) override;
    void PLUGIN_CALL Reserved37() override;

    // The import is over: the last file is done.
    void Finish() { builder.Finish(); }

private:
    void Rejected(ValueKind kind, const std::wstring& text) override { builder.Rejected(kind, text); }
    // A converter asked for within a line switched the units (UNITS).
    void HandedOut() override { builder.UnitsSwitched(); }
    void Trace(const std::string& call)
    {
        if (trace.On())
            trace.Add("target." + call);
    }
    void TraceValue(const char* operation, double value);
    void TraceText(const char* operation, const wchar_t* text);
    void Report(const std::wstring& text);

    ImportSetup setup;
    FieldBookBuilder builder;
    CallTrace& trace;
    ImportObserver& observer;
    ConverterProvider* provider; // the target's own reference
    std::wstring currentPath;
    int currentLine = -1;
};

} // namespace Host
