/*
 * Imports already-read lines the way the driver does: BeginFile, then a dry pass and a real pass
 * over the same lines. Each pass builds its own CParser, sets the current line and progress for
 * every line, and finishes at 100. Only the real pass reports the unknown-format message, and only
 * when the parser recognised nothing.
 */
#include "tests/reference/ReferenceImport.h"

#include "gts7/Parser.h"

#include <cstdint>

namespace {

// The text of message 102 as the module's string table holds it.
const wchar_t UnknownFormat[] = L"Файл содержит данные в неизвестном формате";

float PassProgress(std::size_t done, std::size_t total)
{
    // Percent of lines done, e.g. 1 of 4 gives 25.0. Widening to 64 bits first keeps done*100 from
    // overflowing. It is only called inside the loop, so total is at least 1.
    return static_cast<float>(static_cast<std::uint64_t>(done) * 100u) / static_cast<float>(total);
}

void RunPass(Plugin::IImportTarget* target, bool dryRun, int deviceType, const std::deque<std::wstring>& lines)
{
    CParser parser(target, dryRun, deviceType);
    target->SetProgress(0.0f);
    const std::size_t count = lines.size();
    for (std::size_t index = 0; index < count; ++index) {
        target->SetCurrentLine(static_cast<int>(index));
        const std::wstring& line = lines[index];
        parser.ParseLine(line);
        target->SetProgress(PassProgress(index + 1, count));
    }
    parser.Finish();
    target->SetProgress(100.0f);

    if (!dryRun && !parser.IsRecognised()) {
        // A line of -1 ties the error to the whole file, not to its last line.
        target->SetCurrentLine(-1);
        target->ReportError(UnknownFormat);
    }
}

} // namespace

void ReferenceImportFile(const std::wstring& path, const std::deque<std::wstring>& lines,
                         Plugin::IImportTarget* target, int deviceType)
{
    target->BeginFile(path.c_str());
    RunPass(target, true, deviceType, lines);
    RunPass(target, false, deviceType, lines);
}
