// The host's list of file paths for Import, logging every call it receives
// into a CallLog next to the target's calls:
//   files.Reset()   files.IsValid() -> true   files.GetCurrent() -> "C:\a.txt"   files.MoveNext()
#pragma once

#include "tests/support/CallLog.h"

#include "sdk/Enumerator.h"

#include <string>
#include <vector>

class FakeFileList : public Plugin::IEnumerator<const wchar_t*> {
public:
    FakeFileList(CallLog& log, const std::vector<std::wstring>& paths) : log(log), paths(paths) {}

    bool PLUGIN_CALL IsValid() override;
    void PLUGIN_CALL MoveNext() override;
    const wchar_t* PLUGIN_CALL GetCurrent() override;
    void PLUGIN_CALL Reset() override;

    // GetCurrent throws std::runtime_error at this position (-1: never).
    int throwAt = -1;
    // GetCurrent answers null at this position (-1: never).
    int nullAt = -1;

private:
    CallLog& log;
    std::vector<std::wstring> paths;
    // Starts past the end: a module that forgets Reset reads nothing.
    std::size_t position = static_cast<std::size_t>(-1);
};
