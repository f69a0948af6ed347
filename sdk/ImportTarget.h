// The host's import target: one table of 38 operations, positions 0 to 37.
// Not reference counted; the host keeps it alive for the whole Import call.
// Texts passed in are zero-terminated, owned by the caller and valid only
// during the call; a host that keeps one copies it.
#pragma once

#include "sdk/Converters.h"

namespace Plugin {

// Positions 0 to 7: the general operations about the import as a whole.
class IImportTargetBase {
public:
    // 0: the converter provider; a new reference the caller owns.
    virtual IConverterProvider* PLUGIN_CALL GetConverterProvider() = 0;
    // 1: the file about to be read, exactly as the file list gave it.
    virtual void PLUGIN_CALL BeginFile(const wchar_t* path) = 0;
    // 2: 0-based index of the line about to be parsed; -1 for the whole file.
    virtual void PLUGIN_CALL SetCurrentLine(int line) = 0;
    // 3: true when the user asked to stop. The import module never calls it.
    virtual bool PLUGIN_CALL IsCancelled() = 0;
    // 4: a warning; true when the host took it. The import module never calls it.
    virtual bool PLUGIN_CALL ReportWarning(const wchar_t* text) = 0;
    // 5: a message the user must see, about the current file and line.
    virtual void PLUGIN_CALL ReportError(const wchar_t* text) = 0;
    // 6: percentage 0 to 100 of the current pass, single precision.
    virtual void PLUGIN_CALL SetProgress(float percent) = 0;
    // 7: a host option by name, or `defaultValue`. The import module never calls it.
    virtual int PLUGIN_CALL GetOption(const wchar_t* name, int defaultValue) = 0;
};

// Positions 8 to 37: the survey data, one value per call. The ReservedNN
// positions are never called by the import module; hosts implement them
// as no-ops.
class IImportTarget : public IImportTargetBase {
public:
    // 8: a point that resection observations of this file refer to.
    virtual void PLUGIN_CALL DeclareResectionPoint(const wchar_t* name) = 0;
    // 9 to 11: coordinates of the current station.
    virtual void PLUGIN_CALL SetCoordinateX(double value) = 0;
    virtual void PLUGIN_CALL SetCoordinateY(double value) = 0;
    virtual void PLUGIN_CALL SetCoordinateZ(double value) = 0;
    // 12: the current station is a base point.
    virtual void PLUGIN_CALL MarkStationBP() = 0;
    virtual void PLUGIN_CALL Reserved13() = 0;
    virtual void PLUGIN_CALL Reserved14() = 0;
    virtual void PLUGIN_CALL Reserved15() = 0;
    // 16: code of the current station or target.
    virtual void PLUGIN_CALL SetPointCode(const wchar_t* code) = 0;
    // 17: opens a new station.
    virtual void PLUGIN_CALL BeginStation(const wchar_t* name) = 0;
    // 18, 19: backsight point and angle of the current station.
    virtual void PLUGIN_CALL SetBacksightPoint(const wchar_t* name) = 0;
    virtual void PLUGIN_CALL SetBacksightAngle(double value) = 0;
    // 20: survey date as year, month, day digits ("19981023").
    virtual void PLUGIN_CALL SetDate(const wchar_t* date) = 0;
    // 21: instrument height of the current station.
    virtual void PLUGIN_CALL SetInstrumentHeight(double value) = 0;
    virtual void PLUGIN_CALL Reserved22() = 0;
    virtual void PLUGIN_CALL Reserved23() = 0;
    // 24: opens a new target point of the current station.
    virtual void PLUGIN_CALL BeginTarget(const wchar_t* name) = 0;
    // 25, 26: atmosphere, as written in the field book.
    virtual void PLUGIN_CALL SetPressure(double value) = 0;
    virtual void PLUGIN_CALL SetTemperature(double value) = 0;
    virtual void PLUGIN_CALL Reserved27() = 0;
    // 28 to 31: observation of the current target.
    virtual void PLUGIN_CALL SetVerticalAngle(double value) = 0;
    virtual void PLUGIN_CALL SetHorizontalAngle(double value) = 0;
    virtual void PLUGIN_CALL SetTargetHeight(double value) = 0;
    virtual void PLUGIN_CALL SetSlopeDistance(double value) = 0;
    virtual void PLUGIN_CALL Reserved32() = 0;
    virtual void PLUGIN_CALL Reserved33() = 0;
    virtual void PLUGIN_CALL Reserved34() = 0;
    // 35, 36: horizontal distance and height difference to the current target.
    virtual void PLUGIN_CALL SetHorizontalDistance(double value) = 0;
    virtual void PLUGIN_CALL SetHeightDifference(double value) = 0;
    virtual void PLUGIN_CALL Reserved37() = 0;
};

} // namespace Plugin
