// What a C runtime would give this host, and it has none: the entry point,
// which runs RunHost and ends the process with its answer.
#pragma once

// The host's body: answers the exit code.
int RunHost();
