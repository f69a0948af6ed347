// The trace of gts7-import --trace: every call between host and plug-in,
// laid out by the kit's TraceWriter (hostkit/TraceWriter.h), each call
// indented under the one it came during, with its result.
//
// Calls the host makes are named after the plug-in's objects (plugin,
// controller, items, item0); calls the plug-in makes after the host's
// (provider, linear0#1, settings, list, files), the import target's with
// no name. The host's own references on its objects are left out.
#pragma once

#include "host/text/Output.h"

#include "hostkit/CallLog.h"
#include "hostkit/TraceWriter.h"

#include <string>
#include <vector>

namespace Host {

// A trace written to an output as it comes.
class TraceOutput : public HostKit::TraceSink {
public:
    explicit TraceOutput(Output& output) : output(output) {}
    void Write(const std::string& text) override { output.Write(text); }

private:
    Output& output;
};

// The trace of a log that kept its calls, line by line.
std::vector<std::string> TraceLines(const HostKit::CallLog& log);

} // namespace Host
