#include "host/session/CallTrace.h"

#include <utility>

namespace Host {

std::vector<std::string> TraceLines(const HostKit::CallLog& log)
{
    const std::vector<std::string>& calls = log.All();
    const std::vector<HostKit::CallLog::Entry>& entries = log.Entries();
    std::vector<std::string> lines;
    // Results waiting for their calls' nested calls to end: (depth, result).
    std::vector<std::pair<int, std::string>> waiting;
    auto settle = [&](int depth) {
        while (!waiting.empty() && waiting.back().first >= depth) {
            lines.push_back(std::string(waiting.back().first * 2, ' ') + "-> " + waiting.back().second);
            waiting.pop_back();
        }
    };
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const HostKit::CallLog::Entry& entry = entries[i];
        if (entry.own)
            continue;
        settle(entry.depth);
        std::string line = std::string(entry.depth * 2, ' ') + calls[i];
        if (!entry.result.empty()) {
            std::size_t next = i + 1;
            while (next < calls.size() && entries[next].own)
                ++next;
            if (next < calls.size() && entries[next].depth > entry.depth)
                waiting.push_back(std::make_pair(entry.depth, entry.result));
            else
                line += " -> " + entry.result;
        }
        lines.push_back(line);
    }
    settle(0);
    return lines;
}

} // namespace Host
