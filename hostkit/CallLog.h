// CallLog: every call between a host and a plug-in, in the one text form
// (hostkit/CallText.h), in the order it came. The tests read it as a list
// of calls; gts7-import --trace writes it with each call indented under
// the one it came during, and with its result.
#pragma once

#include "hostkit/TargetCall.h"

#include <cstddef>
#include <string>
#include <vector>

namespace HostKit {

class CallLog : public TargetSink {
public:
    // A log that is off records nothing; callers that would have to build
    // a call's text first ask On(), so that a host that is not traced pays
    // nothing for it.
    explicit CallLog(bool on = true) : on(on) {}
    bool On() const { return on; }

    // One call, with its result if it has one already. Answers the call's
    // place, for SetResult.
    std::size_t Add(std::string call, std::string result = std::string());
    void SetResult(std::size_t entry, std::string result);
    // A reference the host takes or gives back on an object of its own
    // (one it hands out, say): logged, but no call between host and
    // plug-in, so the trace leaves it out.
    void AddOwn(std::string call);

    // A call during which nested calls may come: logged at once, the calls
    // that come before the scope ends one level deeper.
    class Scope {
    public:
        Scope(CallLog& log, std::string call);
        ~Scope();
        void Result(std::string result);

    private:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        CallLog& log;
        std::size_t entry;
    };

    // The kit's import target calls this for every call it receives.
    void Called(const TargetCall& call) override;

    // Every call's text, in order.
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
    bool on;
    int depth = 0;
    std::vector<std::string> calls;
    std::vector<Entry> entries;
};

} // namespace HostKit
