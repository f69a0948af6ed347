// The benchmarks' host: the host kit's import target, provider and
// converters (hostkit/), with a sink that only counts and converters that
// accept every non-empty text as 0, so that the time measured is the
// module's own. Nothing is logged.
#pragma once

#include "hostkit/CallLog.h"
#include "hostkit/Converters.h"
#include "hostkit/ImportTarget.h"
#include "hostkit/Options.h"

// Every kind; every non-empty text is 0.
class CBenchNotation : public HostKit::Notation {
public:
    bool Knows(HostKit::Quantity, int) const override { return true; }
    bool Read(HostKit::ConverterKind, const wchar_t* text, double* value) const override
    {
        *value = 0.0;
        return text[0] != L'\0';
    }
};

// Counts only the lines announced and the stations begun, so a run can
// show that the import really happened, and the messages; it hears no
// other slot.
class CBenchHost : public HostKit::TargetSink {
public:
    CBenchHost();
    void Called(const HostKit::TargetCall& call) override;

    long long linesSeen = 0;
    long long stations = 0;
    int errors = 0;

private:
    HostKit::CallLog log{false};
    HostKit::Options options;
    CBenchNotation notation;
    HostKit::Registry registry{log, options};
    HostKit::ConverterProvider* provider;

public:
    HostKit::ImportTarget target;
};
