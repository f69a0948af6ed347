// CEmptyImportTarget: the target of the dry pass. It passes the general
// operations (positions 0 to 7) through to the host's target and absorbs
// every survey-data operation, so a whole file can be parsed without the
// host seeing its data. It lives in the reader because the parser holds it
// by value.
#pragma once

#include "sdk/ImportTarget.h"

class CEmptyImportTarget : public Plugin::IImportTarget {
public:
    // `wrapped` is the host's target; not owned, no reference taken.
    explicit CEmptyImportTarget(Plugin::IImportTarget* wrapped) : wrappedTarget(wrapped) {}

    // Positions 0 to 7: forwarded unchanged, results included.
    Plugin::IConverterProvider* PLUGIN_CALL GetConverterProvider() override;
    void PLUGIN_CALL BeginFile(const wchar_t* path) override;
    void PLUGIN_CALL SetCurrentLine(int line) override;
    bool PLUGIN_CALL IsCancelled() override;
    bool PLUGIN_CALL ReportWarning(const wchar_t* text) override;
    void PLUGIN_CALL ReportError(const wchar_t* text) override;
    void PLUGIN_CALL SetProgress(float percent) override;
    int PLUGIN_CALL GetOption(const wchar_t* name, int defaultValue) override;

    // Positions 8 to 37: absorbed.
    void PLUGIN_CALL DeclareResectionPoint(const wchar_t*) override {}
    void PLUGIN_CALL SetCoordinateX(double) override {}
    void PLUGIN_CALL SetCoordinateY(double) override {}
    void PLUGIN_CALL SetCoordinateZ(double) override {}
    void PLUGIN_CALL MarkStationBP() override {}
    void PLUGIN_CALL Reserved13() override {}
    void PLUGIN_CALL Reserved14() override {}
    void PLUGIN_CALL Reserved15() override {}
    void PLUGIN_CALL SetPointCode(const wchar_t*) override {}
    void PLUGIN_CALL BeginStation(const wchar_t*) override {}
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

private:
    Plugin::IImportTarget* const wrappedTarget;
};
