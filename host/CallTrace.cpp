/*
 * Writes the trace: each line is indented two spaces per open Scope, and a Scope's result joins
 * its own line unless nested calls followed, then goes beneath them at its own depth.
 */
#include "host/CallTrace.h"

namespace Host {

void CallTrace::Add(const std::string& call)
{
    if (on)
        lines.push_back(Indent() + call);
}

CallTrace::Scope::Scope(CallTrace& trace, const std::string& call) : trace(trace), line(trace.lines.size())
{
    trace.Add(call);
    ++trace.depth;
}

CallTrace::Scope::~Scope()
{
    --trace.depth;
}

void CallTrace::Scope::Result(const std::string& result)
{
    if (!trace.on)
        return;
    if (line + 1 == trace.lines.size())
        trace.lines[line] += " -> " + result;
    else
        trace.lines.push_back(trace.Indent().substr(2) + "-> " + result);
}

} // namespace Host
