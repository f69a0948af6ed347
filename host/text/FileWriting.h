// Files the host writes beside its listing (plans, point lists): written
// whole, and when that fails, a reason a user can act on.
#pragma once

#include <string>

namespace Host {

// Replaces the file at `path` (relative to the current folder, as given)
// with `bytes`; false, with the reason, when that fails: "cannot write the
// point file out/p.csv: the folder out does not exist". `what` names the
// file's kind, `shown` the path as the user typed it.
bool WriteWholeFile(const std::wstring& path, const std::wstring& shown, const std::string& bytes,
                    const std::string& what, std::string* error);

} // namespace Host
