/*
 * Records each call either in `calls` and `entries`, two parallel vectors indexed by the number
 * Add answers, or by handing it to a TraceWriter, whose own index is then answered. Each method
 * that records holds a HostCall::Scope while it works. A Scope raises `depth` while it lives, so
 * every call that comes during it is stored one level deeper.
 */
#include "hostkit/CallLog.h"

#include "hostkit/HostCall.h"

namespace HostKit {

std::size_t CallLog::Add(std::string_view call, std::string_view result)
{
    // An off log answers 0; SetResult on an off log returns at once, so that index is never used.
    if (!on)
        return 0;
    const HostCall::Scope mark;
    return Log(call, result);
}

std::size_t CallLog::Log(std::string_view call, std::string_view result)
{
    if (trace)
        return trace->Call(depth, call, result);
    calls.emplace_back(call);
    Entry entry;
    entry.result.assign(result);
    entry.depth = depth;
    entries.push_back(std::move(entry));
    return calls.size() - 1;
}

void CallLog::SetResult(std::size_t entry, std::string_view result)
{
    if (!on)
        return;
    const HostCall::Scope mark;
    if (trace)
        trace->SetResult(entry, result);
    else if (entry < entries.size())
        entries[entry].result.assign(result);
}

void CallLog::AddOwn(std::string_view call)
{
    // With a trace, the index Add answers belongs to the trace and not to `entries`, so only a log
    // that keeps its calls marks the entry as its own.
    if (on && !trace)
        entries[Add(call)].own = true;
}

// The call is added at the outer depth before the increment, so only the calls made while the
// scope lives sit one level deeper.
CallLog::Scope::Scope(CallLog& log, std::string_view call) : log(log), entry(log.Add(call))
{
    ++log.depth;
}

CallLog::Scope::~Scope()
{
    --log.depth;
}

void CallLog::Scope::Result(std::string_view result)
{
    log.SetResult(entry, result);
}

void CallLog::Called(const TargetCall& call)
{
    AddWritten([this, &call](std::string& text, std::string& result) {
        AppendCallText(text, call, &numbers);
        AppendResultText(result, call);
    });
}

void CallLog::Clear()
{
    const HostCall::Scope mark;
    calls.clear();
    entries.clear();
}

std::vector<std::string> CallLog::TargetCalls() const
{
    std::vector<std::string> result;
    for (const std::string& call : calls) {
        // A call is the target's when no dot comes before its first parenthesis: "Begin(x)" is
        // kept, "linear.Convert(1)" is dropped.
        const std::string::size_type dot = call.find('.');
        const std::string::size_type paren = call.find('(');
        if (dot == std::string::npos || dot > paren)
            result.push_back(call);
    }
    return result;
}

std::vector<std::string> CallLog::StartingWith(const std::string& prefix) const
{
    std::vector<std::string> result;
    for (const std::string& call : calls)
        if (call.compare(0, prefix.size(), prefix) == 0)
            result.push_back(call);
    return result;
}

} // namespace HostKit
