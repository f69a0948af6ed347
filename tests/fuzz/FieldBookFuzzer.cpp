// libFuzzer target: arbitrary bytes as a whole field book, imported through
// the plug-in object as a host would (CreatePlugin, Import with a one-file
// list) into a recording target whose converters accept numbers and reject
// everything else. After every input it checks what no field book may
// break, and aborts with the reason when one is broken:
//   - nothing leaves Import, and the plug-in object's last Release destroys it;
//   - every provider and converter reference taken was given back once;
//   - the dry pass reached the host only through the general operations
//     (positions 0 to 7) and DeclareResectionPoint;
//   - each pass reported every line of the file, in order, with progress
//     from 0 to 100 that never goes back;
//   - message 102 came exactly when no line starts with a known keyword.
// The device type is Berger for inputs of odd length, so both angle orders
// are read. A text of exactly "13" makes a host converter throw, so that
// the fuzzer also walks the module's way out on a host exception.
#include "tests/support/CallLog.h"
#include "tests/support/FakeHost.h"
#include "tests/support/ReportedMessages.h"
#include "tests/support/TempFolder.h"

#include "hostkit/FileList.h"
#include "hostkit/Settings.h"

#include "gts7/CodePage.h"
#include "sdk/Export.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <string>
#include <vector>

namespace {

using ReportedMessages::Aborted;
using ReportedMessages::UnknownFormat;

void Fail(const std::string& why, const std::vector<std::string>& log)
{
    std::fprintf(stderr, "invariant broken: %s\n--- host log ---\n", why.c_str());
    for (const std::string& entry : log)
        std::fprintf(stderr, "%s\n", entry.c_str());
    std::abort();
}

std::string Operation(const std::string& entry)
{
    return entry.substr(0, entry.find('('));
}

// What the lines of the file are, worked out apart from the module's line
// reader: the UTF-8 mark chooses the decoding, 0x1A ends the input, CR LF
// is one line end, a last line without a line feed counts.
std::vector<std::wstring> ExpectedLines(const std::string& bytes)
{
    std::string body = bytes;
    LineEncoding encoding = LineEncoding::ThreadAnsi;
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        body.erase(0, 3);
        encoding = LineEncoding::Utf8;
    }
    const std::string::size_type substitute = body.find('\x1A');
    if (substitute != std::string::npos)
        body.erase(substitute);
    std::vector<std::wstring> lines;
    std::string line;
    for (std::string::size_type i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
            continue;
        if (body[i] == '\n') {
            lines.push_back(DecodeLine(line, encoding));
            line.clear();
        } else {
            line += body[i];
        }
    }
    if (!line.empty())
        lines.push_back(DecodeLine(line, encoding));
    return lines;
}

bool StartsWithKeyword(const std::wstring& line)
{
    static const wchar_t* const Keywords[] = {L"DATE", L"UNITS", L"TEMP", L"ATMOS", L"STN", L"XYZ",
                                              L"XYH", L"YXZ", L"YXH", L"BKB", L"BS", L"FS",
                                              L"SS", L"HV", L"SD", L"HD", L"RES_OBS"};
    const std::locale locale;
    const std::ctype<wchar_t>& types = std::use_facet<std::ctype<wchar_t> >(locale);
    std::wstring::size_type begin = 0;
    while (begin < line.size() && types.is(std::ctype_base::space, line[begin]))
        ++begin;
    std::wstring::size_type end = begin;
    while (end < line.size() && !types.is(std::ctype_base::space, line[end]))
        ++end;
    const std::wstring first = line.substr(begin, end - begin);
    for (const wchar_t* keyword : Keywords)
        if (first == keyword)
            return true;
    return false;
}

// The calls of one pass: from its GetConverterProvider up to the next one.
struct Pass {
    std::size_t begin;
    std::size_t end;
};

void CheckPass(const std::vector<std::string>& log, const Pass& pass, std::size_t lineCount,
               bool complete, bool dry)
{
    std::size_t nextLine = 0;
    float lastProgress = -1.0f;
    for (std::size_t i = pass.begin; i < pass.end; ++i) {
        const std::string& entry = log[i];
        const std::string op = Operation(entry);
        if (dry && op != "GetConverterProvider" && op != "SetCurrentLine" && op != "SetProgress" &&
            op != "DeclareResectionPoint" && op.compare(0, 9, "provider.") != 0 && entry != Aborted)
            Fail("the dry pass sent " + entry, log);
        if (op == "SetCurrentLine") {
            const std::string number = entry.substr(15, entry.size() - 16);
            if (number == "-1")
                continue;
            if (number != std::to_string(nextLine))
                Fail("line " + number + " reported where " + std::to_string(nextLine) + " was due", log);
            ++nextLine;
        } else if (op == "SetProgress") {
            const float progress = std::strtof(entry.c_str() + 12, nullptr);
            if (progress < lastProgress || progress < 0.0f || progress > 100.0f)
                Fail("progress " + entry + " after " + std::to_string(lastProgress), log);
            lastProgress = progress;
        }
    }
    if (complete && nextLine != lineCount)
        Fail(std::to_string(nextLine) + " lines reported of " + std::to_string(lineCount), log);
    if (complete && lastProgress != 100.0f)
        Fail("the pass did not end at 100", log);
}

void CheckImport(const std::vector<std::string>& log, const std::vector<std::wstring>& lines)
{
    std::vector<std::size_t> starts;
    bool aborted = false;
    std::size_t unknownFormat = 0;
    for (std::size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "GetConverterProvider()")
            starts.push_back(i);
        if (log[i] == Aborted)
            aborted = true;
        if (log[i] == UnknownFormat)
            ++unknownFormat;
    }
    if (log.size() < 4 || Operation(log[3]) != "BeginFile")
        Fail("the file was not begun", log);
    if (starts.empty() || starts.size() > 2 || (!aborted && starts.size() != 2))
        Fail(std::to_string(starts.size()) + " passes", log);

    const Pass dry = {starts[0], starts.size() > 1 ? starts[1] : log.size()};
    CheckPass(log, dry, lines.size(), starts.size() > 1, true);
    if (starts.size() > 1)
        CheckPass(log, {starts[1], log.size()}, lines.size(), !aborted, false);

    if (aborted) {
        if (unknownFormat != 0 || log.back() != Aborted)
            Fail("an aborted import must end with message 103 alone", log);
        return;
    }
    bool recognisable = false;
    for (const std::wstring& line : lines)
        recognisable = recognisable || StartsWithKeyword(line);
    if (recognisable == (unknownFormat != 0))
        Fail(recognisable ? "message 102 for a file with a known keyword"
                          : "no message 102 for a file without a known keyword",
             log);
    if (log.size() < 2 || log[log.size() - 2] != "files.MoveNext()" ||
        log.back() != "files.IsValid() -> false")
        Fail("the file list was not walked to its end", log);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::wstring path = folder.Write("book.txt", bytes);

    FakeHost host;
    host.options.logCounting = false;
    host.options.logConversions = false;
    host.options.throwOn.insert(L"13");

    Plugin::IGroundBasedMIP* plugin = static_cast<Plugin::IGroundBasedMIP*>(CreatePlugin());
    if (!plugin)
        Fail("CreatePlugin answered null", host.log.All());
    CallLog settingsLog;
    HostKit::Settings settings(settingsLog);
    settings.SetInt(L"DeviceType", size % 2 == 1 ? 1 : 0);
    plugin->LoadSettings(&settings);
    {
        HostKit::FileList files(host.log, {path});
        plugin->Import(&files, &host.target);
    }
    if (!plugin->Release())
        Fail("the last Release did not destroy the plug-in object", host.log.All());

    const std::string unbalanced = host.Unbalanced();
    if (!unbalanced.empty())
        Fail("references not given back: " + unbalanced, host.log.All());
    CheckImport(host.log.All(), ExpectedLines(bytes));
    return 0;
}
