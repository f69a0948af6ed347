/*
 * Rebuilds a trace as separate lines by replaying a kept log through the kit's TraceWriter into a
 * string, then splitting that string at line breaks.
 */
#include "host/session/CallTrace.h"

namespace Host {

std::vector<std::string> TraceLines(const HostKit::CallLog& log)
{
    StringOutput text;
    TraceOutput output(text);
    HostKit::TraceWriter trace(output);
    const std::vector<std::string>& calls = log.All();
    const std::vector<HostKit::CallLog::Entry>& entries = log.Entries();
    // Entries follow the calls index by index; the host's own calls are dropped.
    for (std::size_t i = 0; i < calls.size(); ++i)
        if (!entries[i].own)
            trace.Call(entries[i].depth, calls[i], entries[i].result);
    // Finish must come before the split so that the writer's last piece is in the text; anything
    // after the final line break is not a line.
    trace.Finish();
    std::vector<std::string> lines;
    std::string::size_type start = 0;
    for (std::string::size_type end; (end = text.Text().find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.Text().substr(start, end - start));
    return lines;
}

} // namespace Host
