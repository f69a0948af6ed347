// The host's side of an import, as a host built with Microsoft's compiler
// implements it: the file list, the import target with all 38 positions,
// the converter provider and its converters. Every call goes to the call
// log; the counted objects also keep their counts, for the check that the
// plug-in gave back every reference it took.
#pragma once

#include "sdk/Converters.h"
#include "sdk/Enumerator.h"
#include "sdk/ImportTarget.h"

// The paths of one Import call, each with the name the log shows for it.
class FileList : public Plugin::IEnumerator<const wchar_t*> {
public:
    static const int Capacity = 8;

    FileList() : count(0), position(-1) {}
    void Add(const wchar_t* path, const char* role);
    // The role of `path` if it is one of the list's paths, else null.
    const char* RoleOf(const wchar_t* path) const;

    bool IsValid() override;
    void MoveNext() override;
    const wchar_t* GetCurrent() override;
    void Reset() override;

private:
    const wchar_t* paths[Capacity];
    const char* roles[Capacity];
    int count;
    int position;
};

// A converter of the host's. The angle converter of kind 1 reads the
// dotted degrees.minutes.seconds text the plug-in makes of a GTS-7 angle
// and answers it packed again ("88.53.32" gives 88.5332), so a delivered
// value reads as the field book wrote it; every other kind reads a plain
// decimal number. Anything else, an empty text included, is refused.
template <class Interface>
class HostConverter : public Interface {
public:
    HostConverter() : name(""), kind(-1), readsDottedDms(false), count(0), overReleased(false) {}
    // Hands the converter out, with the caller's reference.
    void Start(const char* family, int converterKind, bool dottedDms)
    {
        name = family;
        kind = converterKind;
        readsDottedDms = dottedDms;
        count = 1;
    }

    void AddRef() override { ++count; }
    bool Release() override;
    bool Convert(const wchar_t* text, double* value) override;

    const char* name;
    int kind;
    bool readsDottedDms;
    int count;
    bool overReleased;
};

typedef HostConverter<Plugin::ILinearConverter> LinearConverter;
typedef HostConverter<Plugin::IAngleConverter> AngleConverter;

// Hands out converters from a pool of its own; counted like them.
class ConverterProvider : public Plugin::IConverterProvider {
public:
    static const int Capacity = 16;

    ConverterProvider() : count(0), overReleased(false), linearCount(0), angleCount(0) {}

    void AddRef() override;
    bool Release() override;
    Plugin::IAngleConverter* GetAngleConverter(int kind) override;
    Plugin::ILinearConverter* GetLinearConverter(int kind) override;

    // Reports each object whose references were not all given back, or
    // given back once too often.
    void CheckAllReleased(const char* when) const;

    int count;
    bool overReleased;

private:
    LinearConverter linear[Capacity];
    AngleConverter angle[Capacity];
    int linearCount;
    int angleCount;
};

// The import target: all 38 positions in their order, each logging its
// call with its arguments. A file, a pass (the converter provider asked
// for) and a line each begin a new line of the log.
class ImportTarget : public Plugin::IImportTarget {
public:
    ImportTarget(ConverterProvider& provider, const FileList& files) : provider(provider), files(files) {}

    // 0 to 7
    Plugin::IConverterProvider* GetConverterProvider() override;
    void BeginFile(const wchar_t* path) override;
    void SetCurrentLine(int line) override;
    bool IsCancelled() override;
    bool ReportWarning(const wchar_t* text) override;
    void ReportError(const wchar_t* text) override;
    void SetProgress(float percent) override;
    int GetOption(const wchar_t* name, int defaultValue) override;
    // 8 to 15
    void DeclareResectionPoint(const wchar_t* name) override;
    void SetCoordinateX(double value) override;
    void SetCoordinateY(double value) override;
    void SetCoordinateZ(double value) override;
    void MarkStationBP() override;
    void Reserved13() override;
    void Reserved14() override;
    void Reserved15() override;
    // 16 to 23
    void SetPointCode(const wchar_t* code) override;
    void BeginStation(const wchar_t* name) override;
    void SetBacksightPoint(const wchar_t* name) override;
    void SetBacksightAngle(double value) override;
    void SetDate(const wchar_t* date) override;
    void SetInstrumentHeight(double value) override;
    void Reserved22() override;
    void Reserved23() override;
    // 24 to 31
    void BeginTarget(const wchar_t* name) override;
    void SetPressure(double value) override;
    void SetTemperature(double value) override;
    void Reserved27() override;
    void SetVerticalAngle(double value) override;
    void SetHorizontalAngle(double value) override;
    void SetTargetHeight(double value) override;
    void SetSlopeDistance(double value) override;
    // 32 to 37
    void Reserved32() override;
    void Reserved33() override;
    void Reserved34() override;
    void SetHorizontalDistance(double value) override;
    void SetHeightDifference(double value) override;
    void Reserved37() override;

private:
    void LogText(const char* operation, const wchar_t* text);
    void LogValue(const char* operation, double value);
    void LogCall(const char* operation);

    ConverterProvider& provider;
    const FileList& files;
};
