// A host for the benchmarks whose target does nothing and whose converters
// are as cheap as a converter can be, so that the time measured is the
// module's own.
#pragma once

#include "sdk/Sdk.h"

// Accepts every non-empty text as 0. Counted plainly; never deleted, the
// host owns it.
class CBenchLinearConverter : public Plugin::ILinearConverter {
public:
    void PLUGIN_CALL AddRef() override { ++references; }
    bool PLUGIN_CALL Release() override { --references; return false; }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;

    int references = 0;
};

class CBenchAngleConverter : public Plugin::IAngleConverter {
public:
    void PLUGIN_CALL AddRef() override { ++references; }
    bool PLUGIN_CALL Release() override { --references; return false; }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;

    int references = 0;
};

class CBenchConverterProvider : public Plugin::IConverterProvider {
public:
    void PLUGIN_CALL AddRef() override { ++references; }
    bool PLUGIN_CALL Release() override { --references; return false; }
    Plugin::IAngleConverter* PLUGIN_CALL GetAngleConverter(int kind) override;
    Plugin::ILinearConverter* PLUGIN_CALL GetLinearConverter(int kind) override;

    int references = 0;
    CBenchLinearConverter linear;
    CBenchAngleConverter angle;
};

// Does nothing with the data; counts only the lines announced and the
// stations begun, so a run can show that the import really happened.
class CBenchTarget : public Plugin::IImportTarget {
public:
    Plugin::IConverterProvider* PLUGIN_CALL GetConverterProvider() override;
    void PLUGIN_CALL BeginFile(const wchar_t*) override {}
    void PLUGIN_CALL SetCurrentLine(int line) override { if (line >= 0) ++linesSeen; }
    bool PLUGIN_CALL IsCancelled() override { return false; }
    bool PLUGIN_CALL ReportWarning(const wchar_t*) override { return true; }
    void PLUGIN_CALL ReportError(const wchar_t*) override { ++errors; }
    void PLUGIN_CALL SetProgress(float) override {}
    int PLUGIN_CALL GetOption(const wchar_t*, int defaultValue) override { return defaultValue; }

    void PLUGIN_CALL DeclareResectionPoint(const wchar_t*) override {}
    void PLUGIN_CALL SetCoordinateX(double) override {}
    void PLUGIN_CALL SetCoordinateY(double) override {}
    void PLUGIN_CALL SetCoordinateZ(double) override {}
    void PLUGIN_CALL MarkStationBP() override {}
    void PLUGIN_CALL Reserved13() override {}
    void PLUGIN_CALL Reserved14() override {}
    void PLUGIN_CALL Reserved15() override {}
    void PLUGIN_CALL SetPointCode(const wchar_t*) override {}
    void PLUGIN_CALL BeginStation(const wchar_t*) override { ++stations; }
    void PLUGIN_CALL SetBacksightPoint(const wchar_t*) override {}
    void PLUGIN_CALL SetBacksightAngle(double) override {}
    void PLUGIN_CALL SetDate(const wchar_t*) override {}
    void PLUGIN_CALL SetInstrumentHeight(double) override {}
    void PLUGIN_CALL Reserved22() override {}
    void PLUGIN_CALL Reserved23() override {}
    void PLUGIN_CALL BeginTarget(const wchar_t*) override {}
    void PLUGIN_CALL SetPressure(double) override {}
    void PLUGIN_CALL SetTemperature(double) override {}
    void PLUGIN_CALL Reserved27() override {}
    void PLUGIN_CALL SetVerticalAngle(double) override {}
    void PLUGIN_CALL SetHorizontalAngle(double) override {}
    void PLUGIN_CALL SetTargetHeight(double) override {}
    void PLUGIN_CALL SetSlopeDistance(double) override {}
    void PLUGIN_CALL Reserved32() override {}
    void PLUGIN_CALL Reserved33() override {}
    void PLUGIN_CALL Reserved34() override {}
    void PLUGIN_CALL SetHorizontalDistance(double) override {}
    void PLUGIN_CALL SetHeightDifference(double) override {}
    void PLUGIN_CALL Reserved37() override {}

    CBenchConverterProvider provider;
    long long linesSeen = 0;
    long long stations = 0;
    int errors = 0;
};
