// The host's converter provider and converters: the objects through which
// the plug-in turns field text into lengths (metres) and angles (degrees).
//
//   linear kind 0  metres, plain decimal          "1.500"       1.5 m
//   linear kind 1  feet, plain decimal            "100"         30.48 m
//   angle kind 1   dotted degrees.minutes.seconds "12.30.00"    12.5°
//   angle kind 4   gon, plain decimal             "100.0000"    90°
//
// A text that is not a valid number in the kind's notation is rejected
// (Convert answers false and leaves the value alone). Kinds the host does
// not know are not handed out: the provider answers null.
#pragma once

#include "host/CallTrace.h"
#include "host/FieldBook.h"

#include "sdk/Converters.h"

#include <string>
#include <string_view>
#include <vector>

namespace Host {

class CountedObjects;

// Told of every converter the provider hands out and every text a
// converter turns down.
class ConverterObserver {
public:
    virtual ~ConverterObserver() {}
    virtual void HandedOut() = 0;
    virtual void Rejected(ValueKind kind, const std::wstring& text) = 0;
};

// Counting shared by the host's counted objects: each is created with one
// reference for the caller and deletes itself when the last one goes.
// Every AddRef and Release the plug-in makes is traced.
class HostCounted {
public:
    HostCounted(CountedObjects& registry, CallTrace& trace, const std::string& name);
    virtual ~HostCounted();

    const std::string& Name() const { return name; }
    int Count() const { return count; }
    // The host's own references, taken and dropped without tracing.
    void Hold() { ++count; }
    void Drop();

protected:
    void CountUp();
    bool CountDown();

    CountedObjects& registry;
    CallTrace& trace;

private:
    std::string name;
    int count = 1;
};

// The counted objects alive at a moment, so that the host can tell which
// references a plug-in kept after an import.
class CountedObjects {
public:
    void Add(HostCounted* object) { alive.push_back(object); }
    void Remove(HostCounted* object);
    // "linear0#1 (1 reference)" for each object still alive.
    std::vector<std::string> Describe() const;
    const std::vector<HostCounted*>& Alive() const { return alive; }

private:
    std::vector<HostCounted*> alive;
};

class LinearConverter : public Plugin::ILinearConverter, public HostCounted {
public:
    LinearConverter(CountedObjects& registry, CallTrace& trace, int kind, int serial, ConverterObserver* rejections);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;

    // The kinds the host can read, and the conversion itself without trace.
    static bool Known(int kind);
    static bool Read(int kind, std::wstring_view text, double* metres);

private:
    int kind;
    ConverterObserver* rejections;
};

class AngleConverter : public Plugin::IAngleConverter, public HostCounted {
public:
    AngleConverter(CountedObjects& registry, CallTrace& trace, int kind, int serial, ConverterObserver* rejections);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;

    static bool Known(int kind);
    static bool Read(int kind, std::wstring_view text, double* degrees);

private:
    int kind;
    ConverterObserver* rejections;
};

// Hands out a new converter for every request; serial numbers tell the
// instances of one kind apart in the trace (linear0#1, linear0#2).
class ConverterProvider : public Plugin::IConverterProvider, public HostCounted {
public:
    // `rejections` (may be null) hears of every converter handed out and
    // every text one turns down.
    ConverterProvider(CountedObjects& registry, CallTrace& trace, ConverterObserver* rejections = 0);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    Plugin::IAngleConverter* PLUGIN_CALL GetAngleConverter(int kind) override;
    Plugin::ILinearConverter* PLUGIN_CALL GetLinearConverter(int kind) override;

private:
    int Serial(std::vector<int>& serials, int kind);

    ConverterObserver* rejections;
    std::vector<int> linearSerials;
    std::vector<int> angleSerials;
};

} // namespace Host
