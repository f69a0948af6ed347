// The list of field books handed to Import, walked by the plug-in.
#pragma once

#include "host/CallTrace.h"

#include "sdk/Enumerator.h"

#include <string>
#include <vector>

namespace Host {

class FileList : public Plugin::IEnumerator<const wchar_t*> {
public:
    FileList(const std::vector<std::wstring>& paths, CallTrace& trace) : paths(paths), trace(trace) {}

    bool PLUGIN_CALL IsValid() override;
    void PLUGIN_CALL MoveNext() override;
    const wchar_t* PLUGIN_CALL GetCurrent() override;
    void PLUGIN_CALL Reset() override;

private:
    std::vector<std::wstring> paths;
    std::vector<std::wstring>::size_type current = 0;
    CallTrace& trace;
};

} // namespace Host
