#include "hostkit/CallLog.h"

#include "hostkit/HostCall.h"

namespace HostKit {

std::size_t CallLog::Add(std::string call, std::string result)
{
    if (!on)
        return 0;
    const HostCall::Scope mark;
    calls.push_back(std::move(call));
    Entry entry;
    entry.result = std::move(result);
    entry.depth = depth;
    entries.push_back(std::move(entry));
    return calls.size() - 1;
}

void CallLog::SetResult(std::size_t entry, std::string result)
{
    const HostCall::Scope mark;
    if (on && entry < entries.size())
        entries[entry].result = std::move(result);
}

void CallLog::AddOwn(std::string call)
{
    if (on)
        entries[Add(std::move(call))].own = true;
}

CallLog::Scope::Scope(CallLog& log, std::string call) : log(log), entry(log.Add(std::move(call)))
{
    ++log.depth;
}

CallLog::Scope::~Scope()
{
    --log.depth;
}

void CallLog::Scope::Result(std::string result)
{
    log.SetResult(entry, std::move(result));
}

void CallLog::Called(const TargetCall& call)
{
    if (!on)
        return;
    const HostCall::Scope mark;
    Add(CallText(call), ResultText(call));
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
