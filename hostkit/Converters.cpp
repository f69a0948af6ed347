/*
 * Makes and runs the host's converters. The provider makes a converter of a known kind through the
 * registry, or reuses the shared one, then logs the request and holds a reference for the plug-in.
 * Convert reads through the Notation directly unless the converter is unheld or asked for care. In
 * that case it counts the use, acts the faults, tells the watch of rejections and logs the call.
 */
#include "hostkit/Converters.h"

#include "hostkit/CallText.h"
#include "hostkit/HostCall.h"

#include "text/Utf8.h"

#include <stdexcept>

namespace HostKit {

namespace {

const char* const Prefix[2] = {"linear", "angle"};

} // namespace

template <class Interface>
bool PLUGIN_CALL Converter<Interface>::Convert(const wchar_t* text, double* value)
{
    // What every conversion of an ordinary import comes to: a reference
    // held, nothing to log, no fault to act.
    if (Careful() || !text)
        return ConvertWithCare(text, value);
    return notation.Read(which, text, value);
}

template <class Interface>
bool Converter<Interface>::ConvertWithCare(const wchar_t* text, double* value)
{
    Used();
    const bool logged = options.logConversions && log.On();
    double read = 0;
    bool accepted = false;
    // Faults apply only to a non-null text; a null text is turned down without reaching the
    // notation.
    if (text && options.ConversionFaults()) {
        const HostCall::Scope mark;
        // A text that throws is logged with no result, so the trace shows the call but no answer
        // before the exception leaves.
        if (options.throwOn.count(text)) {
            if (logged)
                Log(text, nullptr, 0);
            throw std::runtime_error("converter failure on " + Text::ToUtf8(text));
        }
        if (options.rejectAlso.count(text)) {
            accepted = false;
        } else if (options.answerEveryText) {
            read = *options.answerEveryText;
            accepted = true;
        } else {
            accepted = notation.Read(which, text, &read);
        }
    } else {
        accepted = text && notation.Read(which, text, &read);
    }
    // *value is written only on acceptance, so on rejection the caller's value stays as it was;
    // for a null text the watch hears an empty one.
    if (accepted)
        *value = read;
    else if (watch)
        watch->Rejected(which.quantity, text ? text : L"");
    if (logged)
        Log(text, &accepted, read);
    return accepted;
}

template <class Interface>
void Converter<Interface>::Log(const wchar_t* text, const bool* accepted, double read)
{
    // Logged once its answer is known: a converter calls nobody meanwhile,
    // so the call stands where it came.
    log.AddWritten([&](std::string& call, std::string& result) {
        call.append(convertCall);
        AppendQuoted(call, text);
        call += ')';
        if (accepted && *accepted) {
            // The answer is built in place: "true, " fills the first six bytes and Put writes the
            // number after them, so 1.5 gives "true, 1.5", whose length is Put's end minus the
            // buffer's start.
            char answer[6 + NumberRoom] = "true, ";
            result.append(answer, static_cast<std::size_t>(log.Numbers().Put(answer + 6, read) - answer));
        } else if (accepted) {
            result.append("false", 5);
        }
    });
}

template class Converter<Plugin::ILinearConverter>;
template class Converter<Plugin::IAngleConverter>;

ConverterProvider::ConverterProvider(Registry& registry, const Notation& notation, ConverterWatch* watch)
    : Counted(registry, "provider"), registry(registry), notation(notation), watch(watch)
{
}

template <class Made>
Made* ConverterProvider::HandOut(Quantity quantity, int kind, Made*& shared)
{
    const HostCall::Scope mark;
    Used();
    const std::set<int>& missing = quantity == Quantity::Length ? options.missingLinearKinds
                                                                : options.missingAngleKinds;
    Made* converter = nullptr;
    // Once a shared converter is set, every later request of any known kind of its quantity gets
    // that same object, still with the kind it was made with.
    if (notation.Knows(quantity, kind) && !missing.count(kind)) {
        converter = shared;
        if (!converter) {
            std::string name = Prefix[static_cast<int>(quantity)] + std::to_string(kind);
            // Serials count per quantity and kind and start at 1: two requests for linear kind 0
            // give linear0#1, then linear0#2.
            if (options.numberConverters)
                name += "#" + std::to_string(++serials[static_cast<int>(quantity)][kind]);
            // The provider's own watch member goes in by reference, so StopWatching also silences
            // converters made earlier.
            converter = registry.Make<Made>(std::move(name), kind, notation, watch);
            if (options.oneConverterOfEachInterface)
                shared = converter;
        }
    }
    if (log.On())
        log.Add(std::string("provider.") + (quantity == Quantity::Length ? "GetLinearConverter(" : "GetAngleConverter(")
                    + std::to_string(kind) + ")",
                converter ? converter->Name() : "null");
    if (watch)
        watch->HandedOut(ConverterKind{quantity, kind}, converter != nullptr);
    if (converter)
        converter->Hold();
    return converter;
}

Plugin::IAngleConverter* PLUGIN_CALL ConverterProvider::GetAngleConverter(int kind)
{
    return HandOut(Quantity::Angle, kind, sharedAngle);
}

Plugin::ILinearConverter* PLUGIN_CALL ConverterProvider::GetLinearConverter(int kind)
{
    return HandOut(Quantity::Length, kind, sharedLinear);
}

} // namespace HostKit
