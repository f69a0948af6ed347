/*
 * Implements the host's reference-counted objects and the converters the plug-in asks for. Every
 * HostCounted registers itself in a CountedObjects list when built and leaves it when deleted, so
 * the list holds the objects alive at any moment. The provider creates a new converter for each
 * known kind requested, numbering instances per kind for the trace, and tells its observer, if
 * any, of each request; converters report each text they cannot read to the same observer. Plug-in
 * AddRef and Release calls are traced, the host's Hold and Drop are not.
 */
#include "host/HostConverters.h"

#include "host/Format.h"
#include "host/Notation.h"
#include "host/Text.h"

#include <algorithm>

namespace Host {

HostCounted::HostCounted(CountedObjects& registry, CallTrace& trace, const std::string& name)
    : registry(registry), trace(trace), name(name)
{
    registry.Add(this);
}

HostCounted::~HostCounted()
{
    registry.Remove(this);
}

// Drop deletes silently when the count reaches zero, so the caller must not touch the object after
// its last Drop.
void HostCounted::Drop()
{
    if (--count == 0)
        delete this;
}

void HostCounted::CountUp()
{
    ++count;
    if (trace.On())
        trace.Add(name + ".AddRef()");
}

bool HostCounted::CountDown()
{
    // The outcome is taken before deletion, since no member may be read after delete this.
    const bool last = --count == 0;
    if (trace.On())
        trace.Add(name + ".Release() -> " + (last ? "true" : "false"));
    if (last)
        delete this;
    return last;
}

void CountedObjects::Remove(HostCounted* object)
{
    // An object appears once, since only its constructor adds it, and its destructor takes it out
    // here.
    alive.erase(std::remove(alive.begin(), alive.end(), object), alive.end());
}

std::vector<std::string> CountedObjects::Describe() const
{
    std::vector<std::string> result;
    // Example entry: "provider (2 references)" while the target and one plug-in caller each hold
    // the provider.
    for (const HostCounted* object : alive)
        result.push_back(object->Name() + " (" + std::to_string(object->Count())
                         + (object->Count() == 1 ? " reference)" : " references)"));
    return result;
}

namespace {

std::string ConversionResult(bool accepted, double value)
{
    return accepted ? "true, " + FormatNumber(value) : "false";
}

} // namespace

LinearConverter::LinearConverter(CountedObjects& registry, CallTrace& trace, int kind, int serial,
                                 ConverterObserver* rejections)
    : HostCounted(registry, trace, "linear" + std::to_string(kind) + "#" + std::to_string(serial)), kind(kind),
      rejections(rejections)
{
}

bool LinearConverter::Known(int kind)
{
    return kind == Plugin::LinearKindDefault || kind == Plugin::LinearKindFeet;
}

bool LinearConverter::Read(int kind, std::wstring_view text, double* metres)
{
    double number = 0;
    // Read checks the kind itself, so it can be called with any int and simply refuses unknown
    // kinds.
    if (!Known(kind) || !ReadDecimal(text, &number))
        return false;
    *metres = kind == Plugin::LinearKindFeet ? number * metresPerFoot : number;
    return true;
}

bool PLUGIN_CALL LinearConverter::Convert(const wchar_t* text, double* value)
{
    double metres = 0;
    // A null text is refused without reading and reported as empty; on refusal *value keeps
    // whatever it held.
    const bool accepted = text && Read(kind, text, &metres);
    if (accepted)
        *value = metres;
    else if (rejections)
        rejections->Rejected(ValueKind::Length, text ? text : L"");
    if (trace.On())
        trace.Add(Name() + ".Convert(" + Quote(text) + ") -> " + ConversionResult(accepted, metres));
    return accepted;
}

AngleConverter::AngleConverter(CountedObjects& registry, CallTrace& trace, int kind, int serial,
                               ConverterObserver* rejections)
    : HostCounted(registry, trace, "angle" + std::to_string(kind) + "#" + std::to_string(serial)), kind(kind),
      rejections(rejections)
{
}

bool AngleConverter::Known(int kind)
{
    return kind == Plugin::AngleKindDms || kind == Plugin::AngleKindGon;
}

bool AngleConverter::Read(int kind, std::wstring_view text, double* degrees)
{
    // Dotted notation goes to ReadDottedDms; any other kind but gon is refused by the check below.
    if (kind == Plugin::AngleKindDms)
        return ReadDottedDms(text, degrees);
    double gon = 0;
    if (kind != Plugin::AngleKindGon || !ReadDecimal(text, &gon))
        return false;
    *degrees = gon * degreesPerGon;
    return true;
}

bool PLUGIN_CALL AngleConverter::Convert(const wchar_t* text, double* value)
{
    double degrees = 0;
    const bool accepted = text && Read(kind, text, &degrees);
    if (accepted)
        *value = degrees;
    else if (rejections)
        rejections->Rejected(ValueKind::Angle, text ? text : L"");
    if (trace.On())
        trace.Add(Name() + ".Convert(" + Quote(text) + ") -> " + ConversionResult(accepted, degrees));
    return accepted;
}

ConverterProvider::ConverterProvider(CountedObjects& registry, CallTrace& trace, ConverterObserver* rejections)
    : HostCounted(registry, trace, "provider"), rejections(rejections)
{
}

int ConverterProvider::Serial(std::vector<int>& serials, int kind)
{
    // Negative kinds get serial 0 and leave the counters alone. Example: a first request for kind
    // 4 grows the vector to five counters and returns 1, the next request returns 2.
    if (kind < 0)
        return 0;
    if (serials.size() <= static_cast<std::size_t>(kind))
        serials.resize(kind + 1);
    return ++serials[kind];
}

Plugin::IAngleConverter* PLUGIN_CALL ConverterProvider::GetAngleConverter(int kind)
{
    AngleConverter* converter = 0;
    if (AngleConverter::Known(kind))
        converter = new AngleConverter(registry, trace, kind, Serial(angleSerials, kind), rejections);
    // The observer hears of each request, including unknown kinds for which null is returned.
    if (rejections)
        rejections->HandedOut();
    trace.Add(Name() + ".GetAngleConverter(" + std::to_string(kind) + ") -> "
              + (converter ? converter->Name() : "null"));
    return converter;
}

Plugin::ILinearConverter* PLUGIN_CALL ConverterProvider::GetLinearConverter(int kind)
{
    LinearConverter* converter = 0;
    if (LinearConverter::Known(kind))
        converter = new LinearConverter(registry, trace, kind, Serial(linearSerials, kind), rejections);
    if (rejections)
        rejections->HandedOut();
    trace.Add(Name() + ".GetLinearConverter(" + std::to_string(kind) + ") -> "
              + (converter ? converter->Name() : "null"));
    return converter;
}

} // namespace Host
