/*
 * Writes trace lines as calls arrive. It holds only the current call's open line and the results
 * of calls whose nested calls are still coming. Begin ends the open line and settles finished
 * outer calls before it starts the next one. Finish must come last, to write out everything still
 * held.
 */
#include "hostkit/TraceWriter.h"

namespace HostKit {

namespace {

// What gathers before the sink gets it: few writes, and the first lines
// out at once.
const std::size_t Piece = 64 * 1024;

} // namespace

std::size_t TraceWriter::Call(int depth, std::string_view call, std::string_view result)
{
    Begin(depth).append(call.data(), call.size());
    // line.result already holds the arrow, so an empty result leaves it at ArrowSize and nothing
    // gets printed.
    line.result.append(result.data(), result.size());
    return line.call;
}

std::string& TraceWriter::Begin(int depth)
{
    // Order matters: the open line ends first because the new call's depth decides where its
    // result goes, and held results at this depth or deeper are written before the new indent.
    if (lineOpen)
        EndLine(depth);
    if (!waiting.empty() && waiting.back().depth >= depth)
        Settle(depth);
    // The size is checked only here, where text ends at a line end, so every piece the sink
    // receives ends with a newline.
    if (text.size() >= Piece) {
        sink.Write(text);
        text.clear();
    }
    for (int level = 0; level < depth; ++level) {
        text += ' ';
        text += ' ';
    }
    lineOpen = true;
    line.depth = depth;
    line.call = calls++;
    // Drops any earlier result but keeps the arrow prefix.
    if (line.result.size() != ArrowSize)
        line.result.resize(ArrowSize);
    return text;
}

void TraceWriter::SetResult(std::size_t call, std::string_view result)
{
    Open* open = lineOpen && line.call == call ? &line : nullptr;
    // The search runs innermost first; a call that has already ended is not found, and its result
    // is dropped.
    for (auto waited = waiting.rbegin(); !open && waited != waiting.rend(); ++waited)
        if (waited->call == call)
            open = &*waited;
    if (open) {
        open->result.resize(ArrowSize);
        open->result.append(result.data(), result.size());
    }
}

void TraceWriter::Flush()
{
    // Only whole lines are written; the open line's text stays behind.
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos)
        return;
    sink.Write(text.substr(0, end + 1));
    text.erase(0, end + 1);
}

void TraceWriter::Finish()
{
    // No depth is below 0, so the last call's result goes on its own line.
    EndLine(0);
    Settle(0);
    if (!text.empty())
        sink.Write(text);
    text.clear();
}

void TraceWriter::EndLine(int depth)
{
    if (!lineOpen)
        return;
    lineOpen = false;
    // When the next call is deeper, this line ends now and its result waits in waiting.
    if (depth > line.depth) {
        // Nested calls come: the result, if any, after them.
        text += '\n';
        waiting.push_back(line);
        return;
    }
    if (line.result.size() > ArrowSize)
        text.append(line.result);
    text += '\n';
}

void TraceWriter::Settle(int depth)
{
    while (!waiting.empty() && waiting.back().depth >= depth) {
        const Open& done = waiting.back();
        if (done.result.size() > ArrowSize) {
            // At the call's indent, the arrow without the space before it.
            text.append(static_cast<std::size_t>(done.depth) * 2, ' ');
            // Index 1 skips the arrow's leading space, giving "-> true" at the call's indent.
            text.append(done.result, 1, std::string::npos);
            text += '\n';
        }
        waiting.pop_back();
    }
}

} // namespace HostKit
