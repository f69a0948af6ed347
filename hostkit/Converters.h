// The host's converter provider and its counted converters: through them
// the plug-in turns the text of a length or angle field into a number.
// What each kind reads is the host's Notation; the kit counts, logs and
// hands out.
#pragma once

#include "hostkit/Counted.h"

#include "sdk/Converters.h"

#include <map>
#include <string>
#include <type_traits>

namespace HostKit {

enum class Quantity { Length, Angle };

// Which converter a text is read for. Eight bytes, so that it travels in
// one register and a converter's Convert can hand over to Read as its
// last act.
struct ConverterKind {
    Quantity quantity;
    int kind;
};

// How a host reads the texts of each converter kind.
class Notation {
public:
    // Whether the host hands out a converter of `kind` at all.
    virtual bool Knows(Quantity quantity, int kind) const = 0;
    // True with the number `text` (zero-terminated, never null) stands for
    // in *value; false when the text is no valid value of the kind, and
    // *value is then the caller's to ignore, as a converter's is.
    virtual bool Read(ConverterKind which, const wchar_t* text, double* value) const = 0;

protected:
    ~Notation() {}
};

// Told of every converter request and of every text a converter turns down.
class ConverterWatch {
public:
    // `which` was asked for; `given`: a converter was handed out for it.
    virtual void HandedOut(ConverterKind which, bool given) = 0;
    virtual void Rejected(Quantity quantity, const wchar_t* text) = 0;

protected:
    ~ConverterWatch() {}
};

// ILinearConverter or IAngleConverter; the interfaces differ only in what
// they read.
template <class Interface>
class Converter final : public Interface, public Counted {
public:
    // `watch` is the provider's, which may stop watching.
    // Someone is told of texts turned down, or conversions are logged or
    // faults asked for, as things stand when the converter is made: its
    // conversions go the careful way.
    Converter(Registry& registry, std::string name, int kind, const Notation& notation, ConverterWatch* const& watch)
        : Counted(registry, std::move(name)), which{std::is_same<Interface, Plugin::ILinearConverter>::value ? Quantity::Length : Quantity::Angle, kind}, notation(notation), watch(watch), convertCall(Name() + ".Convert(")
    {
        if (watch || (options.logConversions && log.On()) || options.ConversionFaults())
            TakeCare();
    }
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    bool PLUGIN_CALL Convert(const wchar_t* text, double* value) override;

private:
    // Converts with what the fast way leaves out: telling the watch of a
    // text turned down, counting a use without a reference, the log, the
    // faults.
    [[gnu::noinline]] bool ConvertWithCare(const wchar_t* text, double* value);
    // Logs the conversion of `text`, with its answer where it gave one.
    void Log(const wchar_t* text, const bool* accepted, double read);

    ConverterKind which;
    const Notation& notation;
    ConverterWatch* const& watch;
    // How the log begins each of its conversions: linear0.Convert(
    const std::string convertCall;
};

using LinearConverter = Converter<Plugin::ILinearConverter>;
using AngleConverter = Converter<Plugin::IAngleConverter>;

// Hands out a converter, with a reference of its own, for every request of
// a kind the notation knows; null for any other.
class ConverterProvider final : public Plugin::IConverterProvider, public Counted {
public:
    // `watch` may be null.
    ConverterProvider(Registry& registry, const Notation& notation, ConverterWatch* watch = nullptr);
    void PLUGIN_CALL AddRef() override { CountUp(); }
    bool PLUGIN_CALL Release() override { return CountDown(); }
    Plugin::IAngleConverter* PLUGIN_CALL GetAngleConverter(int kind) override;
    Plugin::ILinearConverter* PLUGIN_CALL GetLinearConverter(int kind) override;

    // Nobody hears of requests and rejections any more, from this provider
    // or any converter it handed out (after an import, when a plug-in may
    // still hold converters and the watch is gone).
    void StopWatching() { watch = nullptr; }

private:
    template <class Made>
    Made* HandOut(Quantity quantity, int kind, Made*& shared);

    Registry& registry;
    const Notation& notation;
    ConverterWatch* watch;
    std::map<int, int> serials[2]; // by quantity, then kind: how many were handed out
    LinearConverter* sharedLinear = nullptr;
    AngleConverter* sharedAngle = nullptr;
};

} // namespace HostKit
