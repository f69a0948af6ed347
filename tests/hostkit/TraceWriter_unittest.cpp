// The trace as it is written while the calls come: with one call of
// lookahead, the results set late and the host's own references left out,
// it must read as the trace of a log that kept every call, and go out in
// pieces long before the calls end.
#include "tests/support/CallLog.h"

#include "host/session/CallTrace.h"

#include "hostkit/TraceWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Everything the sink was handed, piece by piece.
class Pieces : public HostKit::TraceSink {
public:
    // Each Write is stored as its own piece, so tests can check where the writer cut the trace as
    // well as what it wrote.
    void Write(const std::string& text) override { pieces.push_back(text); }
    std::string All() const
    {
        // Joins the pieces in the order they came; this is empty if the writer never wrote.
        std::string all;
        for (const std::string& piece : pieces)
            all += piece;
        return all;
    }
    // Public so tests can count the pieces and check each one's last character.
    std::vector<std::string> pieces;
};

struct LayoutCase {
    const char* name;
    // Gets the same calls replayed on two logs, so it must not depend on anything outside the log
    // it is given.
    std::function<void(CallLog&)> calls;
    // The expected text, each line ending in '\n' and nested calls indented two spaces per level.
    std::string trace;
};

// Lets gtest print a row by its name when a check fails.
std::ostream& operator<<(std::ostream& out, const LayoutCase& row)
{
    return out << row.name;
}

class TraceLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(TraceLayout, WrittenAsTheCallsComeReadsAsTheKeptLog)
{
    const LayoutCase& row = GetParam();
    Pieces sink;
    // The writer only holds a reference to the sink, so the sink must outlive it.
    HostKit::TraceWriter writer(sink);
    CallLog streamed(writer);
    // The lambda's scopes end when it returns, so every scope is closed before Finish.
    row.calls(streamed);
    // With one call of lookahead the last call's line is still held here; Finish writes it, and
    // without Finish it would be missing from sink.All().
    writer.Finish();
    EXPECT_EQ(row.trace, sink.All());
    EXPECT_TRUE(streamed.All().empty()) << "a log that writes its trace keeps nothing";

    // A log built without a writer keeps its calls, and Host::TraceLines formats them; both paths
    // must give the same text.
    CallLog kept;
    row.calls(kept);
    std::string lines;
    // TraceLines gives lines without their ends, so '\n' is added to compare with the sink's text.
    for (const std::string& line : Host::TraceLines(kept))
        lines += line + "\n";
    EXPECT_EQ(row.trace, lines);
}

INSTANTIATE_TEST_SUITE_P(
    Lookahead, TraceLayout,
    ::testing::Values(
        LayoutCase{"ResultOnTheLineWhenNothingIsNested",
                   [](CallLog& log) {
                       // A result given with the call goes on the call's own line after "-> ".
                       log.Add("GetConverterProvider()", "provider");
                       log.Add("SetProgress(0)");
                       log.Add("IsCancelled()", "false");
                   },
                   "GetConverterProvider() -> provider\nSetProgress(0)\nIsCancelled() -> false\n"},
        LayoutCase{"ResultSetBeforeTheNextCall",
                   [](CallLog& log) {
                       // Add returns the call's index, so its result can be set later; the line is
                       // still held back when SetResult runs, so the result lands on that line.
                       const std::size_t convert = log.Add("linear0.Convert(\"1.5\")");
                       log.SetResult(convert, "true, 1.5");
                       log.Add("SetSlopeDistance(1.5)");
                   },
                   "linear0.Convert(\"1.5\") -> true, 1.5\nSetSlopeDistance(1.5)\n"},
        LayoutCase{"ScopeResultSetAtItsEndFollowsItsNestedCalls",
                   [](CallLog& log) {
                       // Calls made while a Scope is open are nested under it; a result set after
                       // nested calls goes on its own "-> " line at the scope's depth.
                       CallLog::Scope fill(log, "controller.FillPropertyList(list)");
                       log.Add("list.SetTitle(\"T\")");
                       log.Add("list.AddCheckField(1, true, \"C\", false)", "true");
                       fill.Result("true");
                   },
                   "controller.FillPropertyList(list)\n  list.SetTitle(\"T\")\n"
                   "  list.AddCheckField(1, true, \"C\", false) -> true\n-> true\n"},
        LayoutCase{"ScopeWithoutNestedCallsHasItsResultOnItsLine",
                   [](CallLog& log) {
                       {
                           // With no nested call between opening and Result, the scope reads like
                           // a plain call: "plugin.GetKind() -> 2".
                           CallLog::Scope kind(log, "plugin.GetKind()");
                           kind.Result("2");
                       }
                       log.Add("plugin.GetName()", "\"N\"");
                   },
                   "plugin.GetKind() -> 2\nplugin.GetName() -> \"N\"\n"},
        LayoutCase{"OwnReferencesAreLeftOutAndNestNothing",
                   [](CallLog& log) {
                       {
                           CallLog::Scope import(log, "plugin.Import(files, target)");
                           // An own reference writes no line and does not count as a nested call,
                           // so Import's result still goes on Import's line.
                           log.AddOwn("provider.AddRef()");
                           import.Result("done");
                       }
                       log.Add("GetConverterProvider()", "provider");
                       log.AddOwn("provider.AddRef()");
                       log.Add("provider.GetLinearConverter(0)", "linear0");
                   },
                   "plugin.Import(files, target) -> done\nGetConverterProvider() -> provider\n"
                   "provider.GetLinearConverter(0) -> linear0\n"},
        LayoutCase{"OwnReferenceBetweenAScopeAndItsNestedCalls",
                   [](CallLog& log) {
                       CallLog::Scope import(log, "plugin.Import(files, target)");
                       // Here the own reference comes before the first real nested call, and
                       // files.Reset() alone decides that Import has nested calls.
                       log.AddOwn("provider.AddRef()");
                       log.Add("files.Reset()");
                       log.AddOwn("provider.Release()");
                       import.Result("done");
                   },
                   "plugin.Import(files, target)\n  files.Reset()\n-> done\n"},
        LayoutCase{"EmptyScopeResultsShowNothing",
                   [](CallLog& log) {
                       {
                           // A scope that ends without Result writes no "-> " line, whether or not
                           // it has nested calls.
                           CallLog::Scope import(log, "plugin.Import(files, target)");
                           log.Add("files.Reset()");
                       }
                       { CallLog::Scope dismiss(log, "controller.Dismiss()"); }
                       log.Add("plugin.Release()", "true");
                   },
                   "plugin.Import(files, target)\n  files.Reset()\ncontroller.Dismiss()\nplugin.Release() -> true\n"},
        LayoutCase{"DepthReturnsByMoreThanOneLevel",
                   [](CallLog& log) {
                       {
                           CallLog::Scope outer(log, "a()");
                           {
                               CallLog::Scope middle(log, "b()");
                               {
                                   CallLog::Scope inner(log, "c()");
                                   log.Add("d()", "4");
                                   // Each scope that ends writes its own result line at its depth,
                                   // so three lines follow d(): at depths 2, 1 and 0.
                                   inner.Result("3");
                               }
                               middle.Result("2");
                           }
                           outer.Result("1");
                       }
                       {
                           CallLog::Scope outer(log, "e()");
                           {
                               // f() ends without a result, so after g() the next line is e()'s
                               // "-> 5" at depth 0.
                               CallLog::Scope middle(log, "f()");
                               log.Add("g()", "7");
                           }
                           outer.Result("5");
                       }
                       log.Add("h()");
                   },
                   "a()\n  b()\n    c()\n      d() -> 4\n    -> 3\n  -> 2\n-> 1\n"
                   "e()\n  f()\n    g() -> 7\n-> 5\nh()\n"},
        LayoutCase{"TheLastCallEndsTheTrace",
                   [](CallLog& log) {
                       CallLog::Scope outer(log, "plugin.Import(files, target)");
                       CallLog::Scope inner(log, "list.AddComboField(0, items)");
                       // This last call has no following call, so only the end of the trace can
                       // release its line with the late result.
                       const std::size_t last = log.Add("items.GetCurrent()");
                       log.SetResult(last, "item0");
                       outer.Result("true");
                   },
                   "plugin.Import(files, target)\n  list.AddComboField(0, items)\n"
                   "    items.GetCurrent() -> item0\n-> true\n"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

// A long trace goes to the sink while the calls still come, a line's end
// closing every piece, and nothing of it stays behind in the log.
TEST(TraceWriter, HandsLongTracesOnWhileTheCallsCome)
{
    Pieces sink;
    HostKit::TraceWriter writer(sink);
    CallLog log(writer);
    std::string expected;
    {
        CallLog::Scope import(log, "plugin.Import(files, target)");
        expected += "plugin.Import(files, target)\n";
        // 5000 nested calls are enough for the writer to hand on pieces before the scope ends.
        for (int line = 0; line < 5000; ++line) {
            const std::string call = "SetCurrentLine(" + std::to_string(line) + ")";
            log.Add(call);
            expected += "  " + call + "\n";
        }
        import.Result("true");
    }
    expected += "-> true\n";
    // Checked before Finish, so these pieces were written while the calls were still coming.
    ASSERT_FALSE(sink.pieces.empty()) << "nothing was written before the calls ended";
    for (const std::string& piece : sink.pieces)
        EXPECT_EQ('\n', piece.back());
    const std::size_t before = sink.pieces.size();
    writer.Finish();
    // Finish adds exactly one piece, the held-back rest of the trace.
    EXPECT_EQ(before + 1, sink.pieces.size());
    EXPECT_EQ(expected, sink.All());
    EXPECT_TRUE(log.All().empty());
    // Neither the formatted lines nor the entries are kept once written.
    EXPECT_TRUE(log.Entries().empty());
}

// Before a long wait (the plug-in reading the books) the host hands on
// the lines so far: whole lines, and the same trace in the end.
TEST(TraceWriter, FlushHandsOnTheLinesEndedSoFar)
{
    Pieces sink;
    HostKit::TraceWriter writer(sink);
    CallLog log(writer);
    // The "->" here is just part of the call text; no result is set.
    log.Add("plugin.GetId() -> {X}");
    log.Add("plugin.GetName() -> \"GTS-7\"");
    // Only the first line has ended; the second could still get a result from SetResult, so Flush
    // holds it back.
    writer.Flush();
    ASSERT_EQ(1u, sink.pieces.size());
    EXPECT_EQ("plugin.GetId() -> {X}\n", sink.pieces[0]);
    writer.Flush(); // no line has ended since
    EXPECT_EQ(1u, sink.pieces.size());
    log.Add("plugin.Import(files, target) -> true");
    // Finish writes the held lines, so the whole trace matches the one a single Finish would give.
    writer.Finish();
    EXPECT_EQ("plugin.GetId() -> {X}\nplugin.GetName() -> \"GTS-7\"\nplugin.Import(files, target) -> true\n",
              sink.All());
}

} // namespace
