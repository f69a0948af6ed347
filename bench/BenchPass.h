// One parser pass over a book's text as the import driver runs it, with
// the line index and progress per line, into a do-nothing host: the
// benchmarks time the passes apart from the reading with it.
#pragma once

#include "bench/BenchHost.h"

#include "gts7/BookText.h"

// Answers whether any line was recognised, so the pass cannot be left out.
bool RunBenchPass(const CBookText& lines, bool dryRun, CBenchHost& host);
