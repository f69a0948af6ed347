// The list of field books handed to Import, walked by the plug-in. Every
// call is logged with its answer, which is what the walk goes by:
//   files.Reset()   files.IsValid() -> true   files.GetCurrent() -> "C:\\a.txt"   files.MoveNext()
#pragma once

#include "hostkit/CallLog.h"

#include "sdk/Enumerator.h"

#include <cstddef>
#include <string>
#include <vector>

namespace HostKit {

class FileList : public Plugin::IEnumerator<const wchar_t*> {
public:
    FileList(CallLog& log, std::vector<std::wstring> paths) : log(log), paths(std::move(paths)) {}

    bool PLUGIN_CALL IsValid() override;
    void PLUGIN_CALL MoveNext() override;
    const wchar_t* PLUGIN_CALL GetCurrent() override;
    void PLUGIN_CALL Reset() override;

    // Faults: GetCurrent throws std::runtime_error at this position, or
    // answers null at that one (-1: never).
    int throwAt = -1;
    int nullAt = -1;

private:
    CallLog& log;
    std::vector<std::wstring> paths;
    // Starts past the end: a plug-in that forgets Reset reads nothing.
    std::size_t position = static_cast<std::size_t>(-1);
};

} // namespace HostKit
