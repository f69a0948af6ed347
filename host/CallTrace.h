// CallTrace: every call between the host and the plug-in, one line each,
// in the order they happened. Calls made while another call is running
// are indented under it, so the trace reads like the call stack:
//
//   plugin.Import(files, target)
//     files.Reset()
//     target.SetProgress(0)
//
// Calls the host makes are named after the plug-in's objects (plugin,
// controller, items, item0); calls the plug-in makes after the host's
// (target, provider, linear0#1, settings, list, files).
#pragma once

#include <string>
#include <vector>

namespace Host {

class CallTrace {
public:
    // A trace that is off records nothing; callers that would have to
    // build a line's text first ask On(), so an import that is not traced
    // pays nothing for it.
    explicit CallTrace(bool on = true) : on(on) {}
    bool On() const { return on; }

    // One call that runs no nested call, with its result already in the text.
    void Add(const std::string& call);

    // A call during which nested calls may come. Its line is written at
    // once; Result() appends the result to it, or writes it on a line of
    // its own when nested calls came in between.
    class Scope {
    public:
        Scope(CallTrace& trace, const std::string& call);
        ~Scope();
        void Result(const std::string& result);

    private:
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        CallTrace& trace;
        std::vector<std::string>::size_type line;
    };

    const std::vector<std::string>& Lines() const { return lines; }

private:
    std::string Indent() const { return std::string(depth * 2, ' '); }

    bool on;
    std::vector<std::string> lines;
    int depth = 0;
};

} // namespace Host
