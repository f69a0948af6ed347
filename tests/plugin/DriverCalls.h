// The calls a host sees while the module imports files, built from the
// calls each line causes, for tests that read as "field book in, calls out".
// Converter conversions and reference counting are left out of these lists
// (FakeHost options logConversions and logCounting off).
#pragma once

#include "tests/support/CallLog.h"
#include "tests/support/ReportedMessages.h"

#include <string>
#include <vector>

namespace DriverCalls {

using ReportedMessages::Aborted;
using ReportedMessages::CannotOpen;
using ReportedMessages::UnknownFormat;

// A parser asks the host for its converters when it is built.
inline std::vector<std::string> ConverterRequests()
{
    return {"GetConverterProvider()", "provider.GetLinearConverter(0)", "provider.GetAngleConverter(1)"};
}

inline void Append(std::vector<std::string>& calls, const std::vector<std::string>& more)
{
    calls.insert(calls.end(), more.begin(), more.end());
}

// One pass over a file of lineCalls.size() lines: line i causes
// `lineCalls[i]`. Progress is 100 * (i + 1) / n in single precision.
inline std::vector<std::string> Pass(const std::vector<std::vector<std::string> >& lineCalls)
{
    std::vector<std::string> calls = ConverterRequests();
    calls.push_back("SetProgress(0)");
    const std::size_t count = lineCalls.size();
    for (std::size_t i = 0; i < count; ++i) {
        calls.push_back("SetCurrentLine(" + std::to_string(i) + ")");
        Append(calls, lineCalls[i]);
        calls.push_back("SetProgress(" +
                        FormatFloat(static_cast<float>(100 * (i + 1)) / static_cast<float>(count)) + ")");
    }
    calls.push_back("SetProgress(100)");
    return calls;
}

// A file that opens: BeginFile, the dry pass (where, without RES_OBS
// records, no line reaches the host), the real pass with `realCalls` per
// line, and message 102 when no line was recognised.
inline std::vector<std::string> ReadableFile(const std::wstring& path,
                                             const std::vector<std::vector<std::string> >& realCalls,
                                             bool recognised)
{
    std::vector<std::string> calls = {"BeginFile(" + Quoted(path.c_str()) + ")"};
    Append(calls, Pass(std::vector<std::vector<std::string> >(realCalls.size())));
    Append(calls, Pass(realCalls));
    if (!recognised) {
        calls.push_back("SetCurrentLine(-1)");
        calls.push_back(UnknownFormat);
    }
    return calls;
}

// The file list's side of one file: FileListed comes before the file's
// calls, FileDone after them.
inline std::vector<std::string> FileListed(const std::wstring& path)
{
    return {"files.IsValid() -> true", "files.GetCurrent() -> " + Quoted(path.c_str())};
}

inline std::vector<std::string> FileDone()
{
    return {"files.MoveNext()"};
}

// Everything the host sees for importing `files`, each given as its path
// and the calls made for it.
inline std::vector<std::string> WholeImport(
    const std::vector<std::pair<std::wstring, std::vector<std::string> > >& files)
{
    std::vector<std::string> calls = {"files.Reset()"};
    for (const auto& file : files) {
        Append(calls, FileListed(file.first));
        Append(calls, file.second);
        Append(calls, FileDone());
    }
    calls.push_back("files.IsValid() -> false");
    return calls;
}

} // namespace DriverCalls
