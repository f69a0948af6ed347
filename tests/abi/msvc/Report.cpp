/*
 * Counts each failure for the exit code and prints it to standard error.
 */
#include "tests/abi/msvc/Report.h"

static int failures = 0;

void Fail(const Text& message)
{
    ++failures;
    Text line;
    line << "abi_msvc_host: FAILED: " << message.Bytes();
    PrintErrorLine(line);
}

int FailureCount()
{
    return failures;
}
