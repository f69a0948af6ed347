// The tests' host: the host kit's import target, converter provider and
// converters, recording every call they receive into one CallLog and
// keeping count of every reference, so that a test can check that each one
// taken was given back. Fault options (host.options) make it throw, turn
// values down or break the rules.
#pragma once

#include "tests/support/CallLog.h"

#include "hostkit/Converters.h"
#include "hostkit/ImportTarget.h"
#include "hostkit/Options.h"

#include <string>
#include <vector>

// Reads the notation strictly: the whole text must be one number. Angle
// converters read dotted degrees.minutes.seconds text by dropping every
// '.' after the first, so "12.30.00" gives 12.3: the value echoes the
// field. Every kind is handed out.
class EchoNotation : public HostKit::Notation {
public:
    bool Knows(HostKit::Quantity, int) const override { return true; }
    bool Read(HostKit::ConverterKind which, const wchar_t* text, double* value) const override;
};

class FakeHost {
public:
    CallLog log;
    HostKit::Options options;

private:
    EchoNotation notation;
    HostKit::Registry registry{log, options};
    HostKit::ConverterProvider* provider = registry.Make<HostKit::ConverterProvider>(notation);

public:
    // Its calls go to the log. A test that wants more of a call gives a
    // target of its own a sink that logs and does more:
    //   HostKit::ImportTarget target(sink, host.Provider(), host.options);
    HostKit::ImportTarget target{log, provider, options};

    // "" when every provider and converter reference handed out has come
    // back exactly once, and no object was used without a reference held;
    // otherwise which object is off and by how much.
    std::string Unbalanced() const { return registry.Unbalanced(); }

    // Every counted object handed out so far, in creation order.
    const std::vector<HostKit::Counted*>& Objects() const { return registry.Objects(); }

    HostKit::ConverterProvider* Provider() { return provider; }
};
