// Which file each plan goes to, and writing it.
#pragma once

#include <string>
#include <vector>

namespace Host {
namespace Plan {

// The plan path for each imported file, in order. With one file it is
// `plan` itself. With several, each takes its file's base name (the name
// without folder and last extension) as a suffix: `--plan out/plan.svg
// a.txt b.gt7` writes out/plan-a.svg and out/plan-b.svg. A name that
// comes again (also in another case) gets -2, -3, ... after it.
std::vector<std::wstring> PlanPaths(const std::wstring& plan, const std::vector<std::wstring>& files);

// Replaces the file at `path` (relative to the current folder, as given)
// with `bytes`; false, with the reason, when that fails. The reason names
// the file and its folder as `shown`, the path the user typed.
bool WritePlanFile(const std::wstring& path, const std::wstring& shown, const std::string& bytes, std::string* error);

} // namespace Plan
} // namespace Host
