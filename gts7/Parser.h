// CParser: reads a GTS-7 field book one line at a time and turns each
// record into calls on an import target.
#pragma once

#include "sdk/Sdk.h"

#include <string>

class CParser {
public:
    // `target` is the host's target; in a dry run records go to a null
    // target around it, and only resection points reach the host.
    CParser(Plugin::IImportTarget* target, bool dryRun, int deviceType);
    ~CParser();

    // One line of the file without its line terminator.
    void ParseLine(const std::wstring& line);
    // End of the pass: delivers whatever is still pending.
    void Finish();
    // True once any line's keyword was found in the keyword table.
    bool IsRecognised() const;

private:
    CParser(const CParser&) = delete;
    CParser& operator=(const CParser&) = delete;

    [[maybe_unused]] Plugin::IImportTarget* realTarget;
    bool recognised;
};
