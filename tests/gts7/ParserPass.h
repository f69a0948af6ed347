// Runs CParser over a field book the way the import driver does, so a test
// reads as lines in and host calls out.
#pragma once

#include "tests/support/CallLog.h"
#include "tests/support/FakeHost.h"

#include <string>
#include <vector>

using Lines = std::vector<std::wstring>;
using Calls = std::vector<std::string>;

struct PassOutcome {
    // What the host logged while the lines were parsed and the pass was
    // finished: the parser's construction and destruction are left out.
    CallLog log;
    bool recognised = false;
};

// One pass: construction, every line, Finish, IsRecognised, destruction.
PassOutcome RunPass(FakeHost& host, const Lines& lines, bool dryRun = false, int deviceType = 0);

// The lines quoted one after the other, to name a row of a table.
std::string Quoted(const Lines& lines);

// The Convert entries of a log: what each converter was handed.
Calls Conversions(const CallLog& log);

// Target calls of a real pass with device type 0, on a fresh host.
Calls RealPassCalls(const Lines& lines);
