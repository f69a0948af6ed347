// The host's import target: records what the plug-in delivers into a
// FieldBook, traces every call, and passes progress on for display.
#pragma once

#include "host/CallTrace.h"
#include "host/FieldBook.h"
#include "host/HostConverters.h"

#include "sdk/ImportTarget.h"

#include <functional>

namespace Host {

// What the host shows while an import runs.
class ImportObserver {
public:
    virtual ~ImportObserver() {}
    virtual void FileBegun(const std::wstring& path) = 0;
    virtual void Progress(float percent) = 0;
    virtual void Message(const std::wstring& path, int line, const std::wstring& text) = 0;
};

class HostImportTarget : public Plugin::IImportTarget {
public:
    HostImportTarget(FieldBook& book, CallTrace& trace, CountedObjects& registry, ImportObserver& observer);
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

private:
    void Trace(const std::string& call) { trace.Add("target." + call); }
    void TraceValue(const char* operation, double value);

    FieldBookBuilder builder;
    CallTrace& trace;
    ImportObserver& observer;
    ConverterProvider* provider; // the target's own reference
    std::wstring currentPath;
    int currentLine = -1;
};

} // namespace Host
