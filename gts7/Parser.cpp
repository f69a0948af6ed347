// Placeholder until the record reader lands: recognises nothing.
#include "Parser.h"

CParser::CParser(Plugin::IImportTarget* target, bool, int) : realTarget(target), recognised(false) {}

CParser::~CParser() {}

void CParser::ParseLine(const std::wstring&) {}

void CParser::Finish() {}

bool CParser::IsRecognised() const
{
    return recognised;
}
