// Texts the user sees, from the module's own string table (Russian).
#pragma once

#include <string>

// The text of string `id`, looked up anew on every call; empty when the
// table has no such string.
std::wstring LoadMessage(unsigned id);
