#include "tests/support/FakeHost.h"

#include "tests/support/HostCall.h"

#include <cwchar>
#include <cwctype>
#include <stdexcept>

namespace {

// The whole text must be one number: no blanks, nothing left over.
bool ReadWholeNumber(const std::wstring& text, double* value)
{
    if (text.empty() || std::iswspace(text[0]))
        return false;
    const wchar_t* begin = text.c_str();
    wchar_t* end = 0;
    const double parsed = std::wcstod(begin, &end);
    if (end != begin + text.size())
        return false;
    *value = parsed;
    return true;
}

} // namespace

void FakeCounted::CountUp()
{
    const HostCall::Scope hostCall;
    ++count;
    ++addRefs;
    if (host.options.logCounting)
        host.log.Add(name + ".AddRef()");
}

void FakeCounted::Used()
{
    if (count <= 0)
        ++usesWithoutReference;
}

bool FakeCounted::CountDown()
{
    const HostCall::Scope hostCall;
    --count;
    ++releases;
    if (host.options.logCounting)
        host.log.Add(name + ".Release()");
    const auto fault = host.options.throwOnRelease.find(name);
    if (fault != host.options.throwOnRelease.end() && fault->second >= 0 && fault->second-- == 0)
        throw std::runtime_error(name + ".Release failure");
    return count == 0;
}

FakeLinearConverter::FakeLinearConverter(FakeHost& host, int kind)
    : FakeCounted(host, "linear" + std::to_string(kind))
{
}

bool PLUGIN_CALL FakeLinearConverter::Convert(const wchar_t* text, double* value)
{
    const HostCall::Scope hostCall;
    Used();
    if (host.options.logConversions)
        host.log.Add(name + ".Convert(" + Quoted(text) + ")");
    if (host.options.throwOn.count(text))
        throw std::runtime_error("converter failure on " + Utf8(text));
    if (host.options.rejectAlso.count(text))
        return false;
    if (host.options.answerEveryText) {
        *value = *host.options.answerEveryText;
        return true;
    }
    return ReadWholeNumber(text, value);
}

FakeAngleConverter::FakeAngleConverter(FakeHost& host, int kind)
    : FakeCounted(host, "angle" + std::to_string(kind))
{
}

bool PLUGIN_CALL FakeAngleConverter::Convert(const wchar_t* text, double* value)
{
    const HostCall::Scope hostCall;
    Used();
    if (host.options.logConversions)
        host.log.Add(name + ".Convert(" + Quoted(text) + ")");
    if (host.options.throwOn.count(text))
        throw std::runtime_error("converter failure on " + Utf8(text));
    if (host.options.rejectAlso.count(text))
        return false;
    if (host.options.answerEveryText) {
        *value = *host.options.answerEveryText;
        return true;
    }
    std::wstring packed(text);
    const std::wstring::size_type firstDot = packed.find(L'.');
    if (firstDot != std::wstring::npos) {
        for (std::wstring::size_type i = packed.size(); i-- > firstDot + 1;)
            if (packed[i] == L'.')
                packed.erase(i, 1);
    }
    return ReadWholeNumber(packed, value);
}

FakeConverterProvider::FakeConverterProvider(FakeHost& host) : FakeCounted(host, "provider") {}

Plugin::IAngleConverter* PLUGIN_CALL FakeConverterProvider::GetAngleConverter(int kind)
{
    const HostCall::Scope hostCall;
    Used();
    host.log.Add("provider.GetAngleConverter(" + std::to_string(kind) + ")");
    if (host.options.missingAngleKinds.count(kind))
        return nullptr;
    FakeAngleConverter* converter = host.angle;
    if (!converter) {
        converter = host.Keep(new FakeAngleConverter(host, kind));
        if (host.options.oneConverterOfEachInterface)
            host.angle = converter;
    }
    converter->AddRef();
    return converter;
}

Plugin::ILinearConverter* PLUGIN_CALL FakeConverterProvider::GetLinearConverter(int kind)
{
    const HostCall::Scope hostCall;
    Used();
    host.log.Add("provider.GetLinearConverter(" + std::to_string(kind) + ")");
    if (host.options.missingLinearKinds.count(kind))
        return nullptr;
    FakeLinearConverter* converter = host.linear;
    if (!converter) {
        converter = host.Keep(new FakeLinearConverter(host, kind));
        if (host.options.oneConverterOfEachInterface)
            host.linear = converter;
    }
    converter->AddRef();
    return converter;
}

template <class T>
T* FakeHost::Keep(T* object)
{
    objects.push_back(object);
    return object;
}

FakeHost::~FakeHost()
{
    for (FakeCounted* object : objects)
        delete object;
}

std::string FakeHost::Unbalanced() const
{
    std::string report;
    for (const FakeCounted* object : objects) {
        if (object->Count() != 0) {
            if (!report.empty())
                report += "; ";
            report += object->Name() + " count " + std::to_string(object->Count()) + " (" +
                      std::to_string(object->AddRefs()) + " AddRef, " +
                      std::to_string(object->Releases()) + " Release)";
        }
        if (object->UsesWithoutReference() != 0) {
            if (!report.empty())
                report += "; ";
            report += object->Name() + " used " + std::to_string(object->UsesWithoutReference()) +
                      " times without a reference";
        }
    }
    return report;
}

void RecordingTarget::Log(const std::string& entry)
{
    host.log.Add(entry);
}

Plugin::IConverterProvider* PLUGIN_CALL RecordingTarget::GetConverterProvider()
{
    const HostCall::Scope hostCall;
    Log("GetConverterProvider()");
    if (host.options.noProvider)
        return nullptr;
    if (!host.provider)
        host.provider = host.Keep(new FakeConverterProvider(host));
    host.provider->AddRef();
    return host.provider;
}

void PLUGIN_CALL RecordingTarget::BeginFile(const wchar_t* path)
{
    const HostCall::Scope hostCall;
    Log("BeginFile(" + Quoted(path) + ")");
}
void PLUGIN_CALL RecordingTarget::SetCurrentLine(int line)
{
    const HostCall::Scope hostCall;
    Log("SetCurrentLine(" + std::to_string(line) + ")");
}

bool PLUGIN_CALL RecordingTarget::IsCancelled()
{
    const HostCall::Scope hostCall;
    Log("IsCancelled()");
    return cancelledAnswer;
}

bool PLUGIN_CALL RecordingTarget::ReportWarning(const wchar_t* text)
{
    const HostCall::Scope hostCall;
    Log("ReportWarning(" + Quoted(text) + ")");
    return warningAnswer;
}

void PLUGIN_CALL RecordingTarget::ReportError(const wchar_t* text)
{
    const HostCall::Scope hostCall;
    Log("ReportError(" + Quoted(text) + ")");
}
void PLUGIN_CALL RecordingTarget::SetProgress(float percent)
{
    const HostCall::Scope hostCall;
    Log("SetProgress(" + FormatFloat(percent) + ")");
}

int PLUGIN_CALL RecordingTarget::GetOption(const wchar_t* name, int defaultValue)
{
    const HostCall::Scope hostCall;
    Log("GetOption(" + Quoted(name) + ", " + std::to_string(defaultValue) + ")");
    return optionAnswer;
}

#define RECORD_TEXT(op)                                                   \
    void PLUGIN_CALL RecordingTarget::op(const wchar_t* text)             \
    {                                                                     \
        const HostCall::Scope hostCall;                                   \
        Log(#op "(" + Quoted(text) + ")");                                \
    }
#define RECORD_DOUBLE(op)                                                 \
    void PLUGIN_CALL RecordingTarget::op(double value)                    \
    {                                                                     \
        const HostCall::Scope hostCall;                                   \
        Log(#op "(" + FormatDouble(value) + ")");                         \
    }
#define RECORD_NONE(op)                                                   \
    void PLUGIN_CALL RecordingTarget::op()                                \
    {                                                                     \
        const HostCall::Scope hostCall;                                   \
        Log(#op "()");                                                    \
    }

RECORD_TEXT(DeclareResectionPoint)
RECORD_DOUBLE(SetCoordinateX)
RECORD_DOUBLE(SetCoordinateY)
RECORD_DOUBLE(SetCoordinateZ)
RECORD_NONE(MarkStationBP)
RECORD_NONE(Reserved13)
RECORD_NONE(Reserved14)
RECORD_NONE(Reserved15)
RECORD_TEXT(SetPointCode)
RECORD_TEXT(BeginStation)
RECORD_TEXT(SetBacksightPoint)
RECORD_DOUBLE(SetBacksightAngle)
RECORD_TEXT(SetDate)
RECORD_DOUBLE(SetInstrumentHeight)
RECORD_NONE(Reserved22)
RECORD_NONE(Reserved23)
RECORD_TEXT(BeginTarget)
RECORD_DOUBLE(SetPressure)
RECORD_DOUBLE(SetTemperature)
RECORD_NONE(Reserved27)
RECORD_DOUBLE(SetVerticalAngle)
RECORD_DOUBLE(SetHorizontalAngle)
RECORD_DOUBLE(SetTargetHeight)
RECORD_DOUBLE(SetSlopeDistance)
RECORD_NONE(Reserved32)
RECORD_NONE(Reserved33)
RECORD_NONE(Reserved34)
RECORD_DOUBLE(SetHorizontalDistance)
RECORD_DOUBLE(SetHeightDifference)
RECORD_NONE(Reserved37)
