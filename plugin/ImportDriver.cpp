// The body of Import: walks the host's file list and runs the two passes
// over each file.
#include "plugin/ImportPlugin.h"

#include "plugin/BoundaryGuard.h"
#include "plugin/Messages.h"

#include "gts7/BookReader.h"
#include "gts7/Parser.h"
#include "resources/ResourceIds.h"

#include <cstdint>

namespace {

void ReportMessage(Plugin::IImportTarget* target, unsigned id)
{
    const std::wstring text = LoadMessage(id);
    target->ReportError(text.c_str());
}

// Tells the host that the import stopped on an exception: a message about
// the whole file. Each call is made even when the other throws.
void ReportAbortedImport(Plugin::IImportTarget* target)
{
    Guarded([&] { target->SetCurrentLine(-1); });
    Guarded([&] { ReportMessage(target, IDS_IMPORT_ABORTED); });
}

// Percentage after `done` of `total` lines, in single precision as the host
// receives it: 33.333332 and 66.666664 for a file of three lines. The
// product is formed in 64 bits so that huge files cannot overflow it.
float PassProgress(std::size_t done, std::size_t total)
{
    return static_cast<float>(static_cast<std::uint64_t>(done) * 100u) / static_cast<float>(total);
}

} // namespace

void PLUGIN_CALL CImportPluginImpl::Import(Plugin::IEnumerator<const wchar_t*>* files,
                                           Plugin::IImportTarget* target)
{
    // An exception out of the host, the parser or the allocator ends the
    // import here: the host hears of it and no later file is read.
    Guarded(
        [&] {
            files->Reset();
            while (files->IsValid()) {
                // A host that answers null names no file: the empty path,
                // which no file system opens, so the host hears of a file
                // that cannot be opened.
                const wchar_t* const current = files->GetCurrent();
                const std::wstring path(current ? current : L"");
                ImportFile(path, target);
                files->MoveNext();
            }
        },
        [&] { ReportAbortedImport(target); });
}

void CImportPluginImpl::ImportFile(const std::wstring& path, Plugin::IImportTarget* target)
{
    // Announced before the open, so the host can name a file it cannot read.
    target->BeginFile(path.c_str());

    // The file is read whole and closed before the passes begin.
    CBookText lines;
    if (!ReadBookFile(path, lines)) {
        ReportMessage(target, IDS_CANNOT_OPEN_FILE);
        return;
    }

    // The dry pass lets resection points be declared before the real pass
    // delivers the observations that refer to them.
    RunPass(target, true, lines);
    RunPass(target, false, lines);
}

void CImportPluginImpl::RunPass(Plugin::IImportTarget* target, bool dryRun, const CBookText& lines)
{
    CParser parser(target, dryRun, deviceType);
    target->SetProgress(0.0f);
    const std::size_t count = lines.LineCount();
    for (std::size_t index = 0; index < count; ++index) {
        target->SetCurrentLine(static_cast<int>(index));
        parser.ParseLine(lines.Line(index));
        target->SetProgress(PassProgress(index + 1, count));
    }
    parser.Finish();
    target->SetProgress(100.0f);

    if (!dryRun && !parser.IsRecognised()) {
        target->SetCurrentLine(-1);
        ReportMessage(target, IDS_UNKNOWN_FORMAT);
    }
}
