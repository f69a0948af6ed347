// TraceWriter: the trace of gts7-import --trace, written as the calls come.
// Each call (the kit's one text form, hostkit/CallText.h) stands on a line
// of its own, indented two spaces under the one it came during, with its
// result. A result that comes after nested calls stands on a line of its
// own, at its call's indent:
//
//   plugin.Import(files, target)
//     files.Reset()
//     SetProgress(0)
//   controller.FillPropertyList(list)
//     list.AddComboField(0, true, "Тип прибора", items, 0)
//       items.Reset()
//     -> true
//
// So a call's line can end only when the next call comes: a result goes
// on the call's line unless the next call is nested in it. The writer
// holds that one line open, and the results of the calls still under way,
// and keeps nothing else: what is written goes to the sink in pieces of
// some kilobytes, ending at a line's end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace HostKit {

// Where a trace's text goes.
class TraceSink {
public:
    virtual void Write(const std::string& text) = 0;

protected:
    ~TraceSink() {}
};

class TraceWriter {
public:
    explicit TraceWriter(TraceSink& sink) : sink(sink) {}

    // A call `depth` calls deep, with its result if it has one already.
    // Answers the call's number, for SetResult.
    std::size_t Call(int depth, std::string_view call, std::string_view result);
    // The same in place, for a caller that writes the call's text itself:
    // the text goes on the end of the string Begin answers, the result, if
    // there is one already, on the end of Result() (which holds the arrow
    // that comes before a result: it need not be copied apart).
    std::string& Begin(int depth);
    std::string& Result() { return line.result; }
    // The result of a call that has not ended yet: the last call, or one
    // whose nested calls are still coming. A result set later than that
    // has no line left to go on.
    void SetResult(std::size_t call, std::string_view result);
    // The lines ended so far go to the sink now, not when a piece is
    // full: for a caller about to wait, so that a reader sees them.
    void Flush();
    // The calls are over: the last line ends, the results still waiting
    // follow, and everything goes to the sink.
    void Finish();

private:
    static constexpr const char* Arrow = " -> ";
    static constexpr std::size_t ArrowSize = 4;

    // The line open ends, as the next call, `depth` deep, decides.
    void EndLine(int depth);
    // The results of calls at `depth` and deeper, whose nested calls are over.
    void Settle(int depth);

    struct Open {
        int depth;
        std::size_t call;
        std::string result; // " -> " and the result, if any
    };

    TraceSink& sink;
    std::string text; // written, not yet handed on
    std::size_t calls = 0;
    bool lineOpen = false;
    Open line{0, 0, std::string(Arrow)};
    // The calls whose nested calls are coming, outermost first.
    std::vector<Open> waiting;
};

} // namespace HostKit
