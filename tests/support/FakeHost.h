// Fake host objects for tests: a recording import target, a converter
// provider and converters that log what they receive and keep count of
// every reference, so a test can check that each one taken was given back.
//
// Counted fakes are never deleted when their count reaches 0; FakeHost
// keeps them until it is destroyed, so a Release too many shows up as a
// negative count instead of a crash.
#pragma once

#include "tests/support/CallLog.h"

#include "sdk/Sdk.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class FakeHost;

// Bookkeeping shared by all counted fakes.
class FakeCounted {
public:
    FakeCounted(FakeHost& host, const std::string& name) : host(host), name(name) {}
    virtual ~FakeCounted() {}

    const std::string& Name() const { return name; }
    int Count() const { return count; }
    int AddRefs() const { return addRefs; }
    int Releases() const { return releases; }
    // Operations called while no reference was held: after the last
    // Release, the object would be gone.
    int UsesWithoutReference() const { return usesWithoutReference; }

protected:
    void CountUp();
    bool CountDown();
    // Called by every operation but AddRef and Release.
    void Used();

    FakeHost& host;
    std::string name;
    int count = 0;
    int addRefs = 0;
    int releases = 0;
    int usesWithoutReference = 0;
};

// Reads its notation strictly: the whole text must be one number. Angle
// converters read dotted degrees.minutes.seconds text by dropping every
// '.' after the first, so "12.30.00" gives 12.3: the value echoes the field.
class FakeLinearConverter : public Plugin::ILinearConverter, public FakeCounted {
public:
    FakeLinearConverter(FakeHost& host, int kind);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;
};

class FakeAngleConverter : public Plugin::IAngleConverter, public FakeCounted {
public:
    FakeAngleConverter(FakeHost& host, int kind);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;
};

class FakeConverterProvider : public Plugin::IConverterProvider, public FakeCounted {
public:
    explicit FakeConverterProvider(FakeHost& host);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    Plugin::IAngleConverter* PLUGIN_CALL GetAngleConverter(int kind) override;
    Plugin::ILinearConverter* PLUGIN_CALL GetLinearConverter(int kind) override;
};

// Logs every operation it receives into the host's log.
class RecordingTarget : public Plugin::IImportTarget {
public:
    explicit RecordingTarget(FakeHost& host) : host(host) {}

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

    // Answers of positions 3, 4 and 7, for pass-through tests.
    bool cancelledAnswer = false;
    bool warningAnswer = true;
    int optionAnswer = 0;

private:
    void Log(const std::string& entry);
    FakeHost& host;
};

// What the fakes do; set before the code under test runs.
struct FakeHostOptions {
    bool logConversions = true;      // log every Convert with its text
    bool logCounting = true;         // log AddRef / Release of host objects
    bool noProvider = false;         // GetConverterProvider answers null
    std::set<int> missingLinearKinds; // GetLinearConverter answers null
    std::set<int> missingAngleKinds;  // GetAngleConverter answers null
    std::set<std::wstring> throwOn;  // Convert throws std::runtime_error
    // Release of a host object named here ("linear0", "angle1", "provider")
    // gives its reference back and then throws std::runtime_error, once,
    // after the given number of Releases of that name have passed without:
    // {"angle1", 1} throws on the second. Counts down to -1 as it goes, so
    // a test can see that the fault was met.
    std::map<std::string, int> throwOnRelease;
    std::set<std::wstring> rejectAlso; // Convert answers false even if valid
    // Convert answers true with this value, whatever the text (a NaN or an
    // infinity, say), unless throwOn or rejectAlso says otherwise.
    std::optional<double> answerEveryText;
    // The provider hands out one linear and one angle converter object for
    // every kind and every request, each time with a reference of its own.
    bool oneConverterOfEachInterface = false;
};

class FakeHost {
public:
    FakeHost() : target(*this) {}
    ~FakeHost();

    CallLog log;
    FakeHostOptions options;
    RecordingTarget target;

    // "" when every provider and converter reference handed out has come
    // back exactly once, and no object was used without a reference held;
    // otherwise which object is off and by how much.
    std::string Unbalanced() const;

    // Every counted object handed out so far, in creation order.
    const std::vector<FakeCounted*>& Objects() const { return objects; }

    FakeConverterProvider* Provider() { return provider; }

private:
    friend class FakeCounted;
    friend class FakeConverterProvider;
    friend class RecordingTarget;
    template <class T> T* Keep(T* object);

    std::vector<FakeCounted*> objects;
    FakeConverterProvider* provider = nullptr;
    // With oneConverterOfEachInterface: the objects handed out.
    FakeLinearConverter* linear = nullptr;
    FakeAngleConverter* angle = nullptr;
};
