// CallLog: every call between a host and a plug-in, in the one text form
// (hostkit/CallText.h), in the order it came. A log keeps its calls, for
// the tests to read as a list; or it keeps nothing and hands each call to
// a TraceWriter as it comes, as gts7-import --trace writes its trace.
#pragma once

#include "hostkit/CallText.h"
#include "hostkit/HostCall.h"
#include "hostkit/TargetCall.h"
#include "hostkit/TraceWriter.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace HostKit {

class CallLog : public TargetSink {
public:
    // A log that is off records nothing; callers that would have to build
    // a call's text first ask On(), so that a host that is not traced pays
    // nothing for it.
    explicit CallLog(bool on = true) : on(on) {}
    // A log that keeps nothing: `trace` writes each call as it comes.
    explicit CallLog(TraceWriter& trace) : on(true), trace(&trace) {}
    bool On() const { return on; }

    // One call, with its result if it has one already. Answers the call's
    // place, for SetResult.
    std::size_t Add(std::string_view call, std::string_view result = std::string_view());
    // A result known only after the call was added: it must come before
    // the next call is, or while the calls nested in this one come (a
    // Scope's), for a log that writes its trace as it goes.
    void SetResult(std::size_t entry, std::string_view result);
    // One call whose text and result `write(call, result)` appends to the
    // strings it is handed: in place, in the trace's own text where the log
    // writes one. For the calls that come by the million.
    template <class Write>
    void AddWritten(Write write);
    // How such a writer writes a number: as AppendNumber does, quicker for
    // a value written twice running.
    NumberWriter& Numbers() { return numbers; }
    // A reference the host takes or gives back on an object of its own
    // (one it hands out, say): kept, but no call between host and
    // plug-in, so the trace leaves it out.
    void AddOwn(std::string_view call);

    // A call during which nested calls may come: logged at once, the calls
    // that come before the scope ends one level deeper.
    class Scope {
    public:
        Scope(CallLog& log, std::string_view call);
        ~Scope();
        void Result(std::string_view result);

    private:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        CallLog& log;
        std::size_t entry;
    };

    // The kit's import target calls this for every call it receives.
    void Called(const TargetCall& call) override;

    // What a log that keeps its calls holds (one that writes a trace holds
    // none): every call's text, in order.
    const std::vector<std::string>& All() const { return calls; }
    void Clear();

    // Only the import target's calls: no provider, converter or other
    // object's entries.
    std::vector<std::string> TargetCalls() const;
    // Entries that begin with `prefix` (e.g. "linear", "angle1.Convert").
    std::vector<std::string> StartingWith(const std::string& prefix) const;

    // What the trace shows of each call besides its text.
    struct Entry {
        std::string result; // empty: none
        int depth = 0;      // how many calls it came during
        bool own = false;   // the host's own reference, no call of the plug-in's
    };
    const std::vector<Entry>& Entries() const { return entries; }

private:
    // Add, for a caller that marks the host's time itself.
    std::size_t Log(std::string_view call, std::string_view result);

    bool on;
    TraceWriter* trace = nullptr;
    int depth = 0;
    std::vector<std::string> calls;
    std::vector<Entry> entries;
    // A call's text and result, written here before a log that keeps them
    // takes them.
    std::string callText;
    std::string resultText;
    NumberWriter numbers;
};

template <class Write>
void CallLog::AddWritten(Write write)
{
    if (!on)
        return;
    const HostCall::Scope mark;
    if (trace) {
        std::string& call = trace->Begin(depth);
        write(call, trace->Result());
        return;
    }
    callText.clear();
    resultText.clear();
    write(callText, resultText);
    Log(callText, resultText);
}

} // namespace HostKit
