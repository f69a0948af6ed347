/*
 * Drives one CParser pass over a list of lines and returns only what the host logged between
 * construction and destruction, plus the recognised flag; the remaining helpers filter a CallLog
 * or format lines for test names.
 */
#include "tests/gts7/ParserPass.h"

#include "gts7/Parser.h"

#include <memory>

PassOutcome RunPass(FakeHost& host, const Lines& lines, bool dryRun, int deviceType)
{
    std::unique_ptr<CParser> parser(new CParser(&host.target, dryRun, deviceType));
    // The index is taken after construction, so the calls made while the parser takes its
    // converters are skipped.
    const std::size_t start = host.log.All().size();
    for (const std::wstring& line : lines)
        parser->ParseLine(line);
    parser->Finish();

    PassOutcome outcome;
    outcome.recognised = parser->IsRecognised();
    for (std::size_t i = start; i < host.log.All().size(); ++i)
        outcome.log.Add(host.log.All()[i]);
    // Destroyed only after the copy, so its release calls stay in host.log but not in the outcome.
    parser.reset();
    return outcome;
}

Calls RealPassCalls(const Lines& lines)
{
    FakeHost host;
    return RunPass(host, lines).log.TargetCalls();
}

Calls Conversions(const CallLog& log)
{
    Calls result;
    for (const std::string& entry : log.All())
        if (entry.find(".Convert(") != std::string::npos)
            result.push_back(entry);
    return result;
}

std::string Quoted(const Lines& lines)
{
    std::string text;
    for (const std::wstring& line : lines)
        text += (text.empty() ? "" : " ") + Quoted(line.c_str());
    return text;
}
