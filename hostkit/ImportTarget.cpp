/*
 * Each slot fills one TargetCall with what it was given, as text, number or integer, with its
 * answer where it has one. The call goes to the sink only when its slot is in the heard set.
 * Answers come from the options. The provider, when there is one and noProvider is off, is handed
 * out with a host reference taken after the call is told.
 */
#include "hostkit/ImportTarget.h"

namespace HostKit {

Plugin::IConverterProvider* PLUGIN_CALL ImportTarget::GetConverterProvider()
{
    ConverterProvider* answer = options.noProvider ? nullptr : provider;
    TargetCall call(Slot::GetConverterProvider);
    call.answer = answer != nullptr;
    Tell(call);
    // Every caller gets a reference of its own.
    if (answer)
        answer->Hold();
    return answer;
}

void PLUGIN_CALL ImportTarget::SetCurrentLine(int line)
{
    // Tested before the call is built, so an unheard slot costs only the bit test; the sink is
    // then called directly, since Tell would test the bit again.
    if (!Heard(Slot::SetCurrentLine))
        return;
    TargetCall call(Slot::SetCurrentLine);
    call.integer = line;
    sink.Called(call);
}

bool PLUGIN_CALL ImportTarget::IsCancelled()
{
    // The call is built whatever the heard set, because the answer is returned either way; Tell
    // alone decides whether the sink hears it.
    TargetCall call(Slot::IsCancelled);
    call.answer = options.cancelledAnswer;
    Tell(call);
    return options.cancelledAnswer;
}

bool PLUGIN_CALL ImportTarget::ReportWarning(const wchar_t* text)
{
    TargetCall call(Slot::ReportWarning);
    call.text = text;
    call.answer = options.warningAnswer;
    Tell(call);
    return options.warningAnswer;
}

void PLUGIN_CALL ImportTarget::SetProgress(float percent)
{
    if (!Heard(Slot::SetProgress))
        return;
    TargetCall call(Slot::SetProgress);
    call.number = percent;
    sink.Called(call);
}

int PLUGIN_CALL ImportTarget::GetOption(const wchar_t* name, int defaultValue)
{
    TargetCall call(Slot::GetOption);
    call.text = name;
    call.integer = defaultValue;
    // With no optionAnswer set, GetOption(L"x", 3) tells an answer of 3 and returns 3.
    call.answer = options.optionAnswer.value_or(defaultValue);
    Tell(call);
    return call.answer;
}

// The text and value slots test the bit before building their call, as SetCurrentLine does; the
// plain slots carry nothing but their slot, so they go through Tell.
#define KIT_TEXT_SLOT(operation)                                  \
    void PLUGIN_CALL ImportTarget::operation(const wchar_t* text) \
    {                                                             \
        if (!Heard(Slot::operation))                              \
            return;                                               \
        TargetCall call(Slot::operation);                         \
        call.text = text;                                         \
        sink.Called(call);                                        \
    }
#define KIT_VALUE_SLOT(operation)                                 \
    void PLUGIN_CALL ImportTarget::operation(double value)        \
    {                                                             \
        if (!Heard(Slot::operation))                              \
            return;                                               \
        TargetCall call(Slot::operation);                         \
        call.number = value;                                      \
        sink.Called(call);                                        \
    }
#define KIT_PLAIN_SLOT(operation)                                 \
    void PLUGIN_CALL ImportTarget::operation()                    \
    {                                                             \
        Tell(TargetCall(Slot::operation));                        \
    }

// Each name must match both a Slot enumerator and a declared member, since the macro uses it for
// both.
KIT_TEXT_SLOT(BeginFile)
KIT_TEXT_SLOT(ReportError)
KIT_TEXT_SLOT(DeclareResectionPoint)
KIT_VALUE_SLOT(SetCoordinateX)
KIT_VALUE_SLOT(SetCoordinateY)
KIT_VALUE_SLOT(SetCoordinateZ)
KIT_PLAIN_SLOT(MarkStationBP)
KIT_PLAIN_SLOT(Reserved13)
KIT_PLAIN_SLOT(Reserved14)
KIT_PLAIN_SLOT(Reserved15)
KIT_TEXT_SLOT(SetPointCode)
KIT_TEXT_SLOT(BeginStation)
KIT_TEXT_SLOT(SetBacksightPoint)
KIT_VALUE_SLOT(SetBacksightAngle)
KIT_TEXT_SLOT(SetDate)
KIT_VALUE_SLOT(SetInstrumentHeight)
KIT_PLAIN_SLOT(Reserved22)
KIT_PLAIN_SLOT(Reserved23)
KIT_TEXT_SLOT(BeginTarget)
KIT_VALUE_SLOT(SetPressure)
KIT_VALUE_SLOT(SetTemperature)
KIT_PLAIN_SLOT(Reserved27)
KIT_VALUE_SLOT(SetVerticalAngle)
KIT_VALUE_SLOT(SetHorizontalAngle)
KIT_VALUE_SLOT(SetTargetHeight)
KIT_VALUE_SLOT(SetSlopeDistance)
KIT_PLAIN_SLOT(Reserved32)
KIT_PLAIN_SLOT(Reserved33)
KIT_PLAIN_SLOT(Reserved34)
KIT_VALUE_SLOT(SetHorizontalDistance)
KIT_VALUE_SLOT(SetHeightDifference)
KIT_PLAIN_SLOT(Reserved37)

} // namespace HostKit
