#include "tests/reference/ReaderComparison.h"

#include "tests/reference/ReferenceImport.h"
#include "tests/reference/ReferenceLineReader.h"
#include "tests/reference/ReferenceRecordTokens.h"

#include "tests/support/CallLog.h"
#include "tests/support/FakeHost.h"

#include "hostkit/FileList.h"
#include "hostkit/Settings.h"

#include "gts7/BookLayout.h"
#include "gts7/BookReader.h"
#include "gts7/CodePage.h"
#include "gts7/RecordSplitter.h"
#include "gts7/TextFile.h"
#include "gts7/TextModeFilter.h"

#include "text/Utf8.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <string_view>

namespace {

typedef std::vector<std::string> Calls;

// A text for a message: UTF-8, control characters as \xNN, cut short.
std::string Show(std::wstring_view text)
{
    std::string shown;
    for (std::size_t i = 0; i < text.size() && i < 120; ++i) {
        const unsigned long c = static_cast<unsigned long>(text[i]);
        if (c < 0x20 || c == 0x7F) {
            static const char digits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += digits[(c >> 4) & 0xF];
            shown += digits[c & 0xF];
        } else {
            shown += Utf8(std::wstring(1, text[i]));
        }
    }
    if (text.size() > 120)
        shown += "...";
    return "\"" + shown + "\"";
}

// What a reader made of the file: its lines, or the conversion failure.
struct Reading {
    bool failed = false;
    unsigned long error = 0;
};

// Opens the file as a `File` (the driver's CTextFile, or the reference's
// own) and lets `read` read it.
template <class File, class Read>
Reading ReadFile(const std::wstring& path, Read read)
{
    Reading reading;
    File file;
    if (!file.Open(path)) {
        reading.failed = true;
        return reading;
    }
    try {
        read(file);
    } catch (const CCodePageError& error) {
        reading.failed = true;
        reading.error = error.Code();
    }
    return reading;
}

// The book reader on the file as the driver reads it, or, with a chunk
// size of its own, on the bytes the file delivers handed over that many at
// a time. (Reads of the file itself in pieces of a few bytes would make a
// system call of each, too slow for the whole corpus under memcheck; the
// line-reading table of tests/gts7 reads the file in pieces of several
// sizes.)
Reading ReadNew(const std::wstring& path, std::size_t chunkBytes, CBookText& text)
{
    return ReadFile<CTextFile>(path, [&](CTextFile& file) {
        if (chunkBytes == BookChunkBytes) {
            std::error_code error;
            const std::uintmax_t length = std::filesystem::file_size(std::filesystem::path(path), error);
            ReadBook(file, text, error ? 0 : length);
            return;
        }
        std::string bytes;
        std::vector<char> chunk(BookChunkBytes);
        for (std::size_t got; (got = file.Read(chunk.data(), chunk.size())) != 0;)
            bytes.append(chunk.data(), got);
        std::size_t position = 0;
        // No length: the text grows as for a file of unknown length.
        ReadBook(
            [&](char* buffer, std::size_t size) {
                const std::size_t count = std::min(size, bytes.size() - position);
                bytes.copy(buffer, count, position);
                position += count;
                return count;
            },
            text, 0, chunkBytes);
    });
}

// A host's way to the same lines: the file's bytes read whole in binary,
// folded as text mode folds them, cut into lines on the bytes, and each
// line decoded on its own.
Reading ReadAsAHost(const std::wstring& path, std::vector<std::wstring>& lines)
{
    Reading reading;
    if (path.find(L'\0') != std::wstring::npos) {
        reading.failed = true;
        return reading;
    }
#if defined(_WIN32)
    std::FILE* const file = _wfopen(path.c_str(), L"rb");
#else
    std::FILE* const file = std::fopen(Text::ToUtf8(path).c_str(), "rb");
#endif
    if (!file) {
        reading.failed = true;
        return reading;
    }
    std::string bytes;
    char chunk[65536];
    for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, file)) != 0;)
        bytes.append(chunk, got);
    // A folder opens natively, but cannot be read.
    reading.failed = std::ferror(file) != 0;
    std::fclose(file);
    if (reading.failed)
        return reading;
    bytes.resize(FoldTextMode(&bytes[0], bytes.size()).size);
    const CBookLayout layout(bytes);
    try {
        for (std::size_t i = 0; i < layout.LineCount(); ++i)
            lines.push_back(DecodeLine(layout.Line(bytes, i), layout.Encoding()));
    } catch (const CCodePageError& error) {
        reading.failed = true;
        reading.error = error.Code();
    }
    return reading;
}

template <class Lines>
std::string CompareLines(const std::deque<std::wstring>& expected, const Lines& actual, std::size_t actualCount)
{
    const std::size_t common = std::min(expected.size(), actualCount);
    for (std::size_t i = 0; i < common; ++i) {
        if (std::wstring_view(expected[i]) != std::wstring_view(actual[i]))
            return "line " + std::to_string(i) + ": reference " + Show(expected[i]) + ", new " + Show(actual[i]);
    }
    if (expected.size() != actualCount)
        return "reference " + std::to_string(expected.size()) + " lines, new " + std::to_string(actualCount);
    return "";
}

// Both tokenisers keep one keyword and field list for every line, as the
// parser does, so what a longer line left must not show in a shorter one.
std::string CompareTokens(const std::deque<std::wstring>& lines)
{
    const CRecordSplitter splitter;
    std::wstring referenceKeyword;
    std::vector<std::wstring> referenceFields;
    std::wstring_view keyword;
    std::vector<std::wstring> fields;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string where = "line " + std::to_string(i) + " " + Show(lines[i]) + ": ";
        const bool referenceRecord = ReferenceSplitRecord(lines[i], referenceKeyword, referenceFields);
        const bool record = splitter.Split(lines[i], keyword, fields);
        if (referenceRecord != record)
            return where + (record ? "only the new tokeniser" : "only the reference") + " sees a record";
        if (!record)
            continue;
        if (std::wstring_view(referenceKeyword) != keyword)
            return where + "keyword " + Show(referenceKeyword) + " against " + Show(keyword);
        if (referenceFields.size() != fields.size())
            return where + std::to_string(referenceFields.size()) + " fields against " + std::to_string(fields.size());
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (referenceFields[f] != fields[f])
                return where + "field " + std::to_string(f + 1) + " " + Show(referenceFields[f]) + " against " +
                       Show(fields[f]);
        }
    }
    return "";
}

// The calls of an import of the book through the plug-in object, without
// the file list's own entries; `failure` names what went wrong, "" when
// the plug-in object was made and every reference it took was given back.
Calls ImportCalls(const std::wstring& path, CreatePluginFunction create, int deviceType, std::string& failure)
{
    FakeHost host;
    Plugin::IGroundBasedMIP* plugin = static_cast<Plugin::IGroundBasedMIP*>(create());
    if (!plugin) {
        failure = "CreatePlugin answered null";
        return Calls();
    }
    CallLog settingsLog;
    HostKit::Settings settings(settingsLog);
    settings.SetInt(L"DeviceType", deviceType);
    plugin->LoadSettings(&settings);
    {
        HostKit::FileList files(host.log, {path});
        plugin->Import(&files, &host.target);
    }
    plugin->Release();
    failure = host.Unbalanced();
    Calls calls;
    for (const std::string& entry : host.log.All()) {
        if (entry.compare(0, 6, "files.") != 0)
            calls.push_back(entry);
    }
    return calls;
}

Calls ReferenceCalls(const std::wstring& path, const std::deque<std::wstring>& lines, int deviceType)
{
    FakeHost host;
    ReferenceImportFile(path, lines, &host.target, deviceType);
    return host.log.All();
}

std::string CompareCalls(const Calls& expected, const Calls& actual)
{
    for (std::size_t i = 0; i < expected.size() && i < actual.size(); ++i) {
        if (expected[i] != actual[i])
            return "call " + std::to_string(i) + ": reference " + expected[i].substr(0, 200) + ", new " +
                   actual[i].substr(0, 200);
    }
    if (expected.size() != actual.size())
        return "reference " + std::to_string(expected.size()) + " calls, new " + std::to_string(actual.size());
    return "";
}

} // namespace

std::string CompareBook(const std::wstring& path, CreatePluginFunction create, const BookComparison& options)
{
    std::deque<std::wstring> lines;
    const Reading reference =
        ReadFile<CReferenceTextFile>(path, [&](CReferenceTextFile& file) { ReadReferenceLines(file, lines); });

    std::vector<std::wstring> hostLines;
    const Reading host = ReadAsAHost(path, hostLines);
    if (host.failed != reference.failed || host.error != reference.error)
        return std::string("a host's reading of the bytes ") + (host.failed ? "failed" : "read the file") +
               ", the reference's " + (reference.failed ? "failed" : "read it");
    if (!reference.failed) {
        const std::string difference = CompareLines(lines, hostLines, hostLines.size());
        if (!difference.empty())
            return "a host's reading of the bytes: " + difference;
    }

    std::vector<std::size_t> chunkSizes = options.chunkSizes;
    chunkSizes.push_back(BookChunkBytes);
    for (std::size_t chunkBytes : chunkSizes) {
        const std::string reads = "reading " + std::to_string(chunkBytes) + " bytes at a time: ";
        CBookText text;
        const Reading fresh = ReadNew(path, chunkBytes, text);
        if (fresh.failed != reference.failed || fresh.error != reference.error)
            return reads + "the reference " + (reference.failed ? "failed" : "read the file") + ", the new reader " +
                   (fresh.failed ? "failed" : "read it");
        if (reference.failed)
            return "";
        const std::string difference = CompareLines(lines, text, text.LineCount());
        if (!difference.empty())
            return reads + difference;
    }

    std::string difference = CompareTokens(lines);
    if (!difference.empty() || !options.calls)
        return difference;

    std::string unbalanced;
    const Calls actual = ImportCalls(path, create, options.deviceType, unbalanced);
    if (!unbalanced.empty())
        return "references not given back: " + unbalanced;
    difference = CompareCalls(ReferenceCalls(path, lines, options.deviceType), actual);
    return difference.empty() ? "" : "calls: " + difference;
}
