// How the kit's objects answer and what they log. A host sets the answers
// it wants; the tests also set faults, so that a module can be shown to
// survive a host that throws, turns values down or breaks the rules.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>

namespace HostKit {

struct Options {
    // The import target's answers.
    bool cancelledAnswer = false;     // IsCancelled
    bool warningAnswer = true;        // ReportWarning: the warning was taken
    std::optional<int> optionAnswer;  // GetOption; none: the default the caller names
    bool noProvider = false;          // GetConverterProvider answers null

    // What the log records of conversions and of counting. A converter
    // logs its conversions, and acts the faults below, as the options
    // stand when the provider makes it: set them before the import.
    bool logConversions = true;       // every Convert, with its text
    bool logCounting = true;          // every AddRef and Release

    // The converters the provider hands out.
    bool numberConverters = false;    // each its own name: linear0#1, linear0#2; else linear0
    // One linear and one angle converter object for every kind and every
    // request, each time with a reference of its own.
    bool oneConverterOfEachInterface = false;
    std::set<int> missingLinearKinds; // GetLinearConverter answers null
    std::set<int> missingAngleKinds;  // GetAngleConverter answers null

    // Faults.
    std::set<std::wstring> throwOn;    // Convert throws std::runtime_error
    std::set<std::wstring> rejectAlso; // Convert answers false even if valid
    // Convert answers true with this value, whatever the text (a NaN or an
    // infinity, say), unless throwOn or rejectAlso says otherwise.
    std::optional<double> answerEveryText;
    // Release of a host object named here ("linear0", "angle1", "provider")
    // gives its reference back and then throws std::runtime_error, once,
    // after the given number of Releases of that name have passed without:
    // {"angle1", 1} throws on the second. Counts down to -1 as it goes, so
    // a test can see that the fault was met.
    std::map<std::string, int> throwOnRelease;

    bool ConversionFaults() const { return !throwOn.empty() || !rejectAlso.empty() || answerEveryText; }
};

} // namespace HostKit
