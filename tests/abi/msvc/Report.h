// What the host found wrong: each failure printed as it is found, with
// what was seen and what was expected, and counted for the exit code.
#pragma once

#include "tests/abi/msvc/Text.h"

void Fail(const Text& message);
int FailureCount();
