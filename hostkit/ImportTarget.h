// The kit's import target: turns each of the 38 slots into one call event
// (hostkit/TargetCall.h) and hands it to a sink. The slots that answer
// take their answers from the options; GetConverterProvider hands out the
// provider with a reference of its own. A sink that needs only some slots
// names them, and the others cost a test of a bit.
#pragma once

#include "hostkit/Converters.h"
#include "hostkit/Options.h"
#include "hostkit/TargetCall.h"

#include "sdk/ImportTarget.h"

namespace HostKit {

class ImportTarget final : public Plugin::IImportTarget {
public:
    // `provider` may be null: GetConverterProvider then answers null. The
    // sink hears the calls of the slots in `heard`.
    ImportTarget(TargetSink& sink, ConverterProvider* provider, const Options& options, SlotSet heard = EverySlot)
        : sink(sink), provider(provider), options(options), heard(heard)
    {
    }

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

private:
    bool Heard(Slot slot) const { return (heard >> static_cast<int>(slot)) & 1; }
    void Tell(const TargetCall& call)
    {
        if (Heard(call.slot))
            sink.Called(call);
    }

    TargetSink& sink;
    ConverterProvider* provider;
    const Options& options;
    SlotSet heard;
};

} // namespace HostKit
