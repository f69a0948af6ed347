/*
 * Feeds each line of a book to one CParser through the bench host's import target, announcing the
 * line index first and the progress after.
 */
#include "bench/BenchPass.h"

#include "gts7/Parser.h"

bool RunBenchPass(const CBookText& lines, bool dryRun, CBenchHost& host)
{
    Plugin::IImportTarget* target = &host.target;
    CParser parser(target, dryRun, 0);
    target->SetProgress(0.0f);
    const std::size_t count = lines.LineCount();
    for (std::size_t index = 0; index < count; ++index) {
        target->SetCurrentLine(static_cast<int>(index));
        parser.ParseLine(lines.Line(index));
        // E.g. with 4 lines this gives 25, 50, 75 and 100.
        target->SetProgress(static_cast<float>(100 * (index + 1)) / static_cast<float>(count));
    }
    parser.Finish();
    target->SetProgress(100.0f);
    return parser.IsRecognised();
}
