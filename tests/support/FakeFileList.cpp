/*
 * Walks paths by index and logs each call before answering. IsValid and GetCurrent stay out of
 * range until Reset sets position to 0.
 */
#include "tests/support/FakeFileList.h"

#include "tests/support/HostCall.h"

#include <stdexcept>

bool PLUGIN_CALL FakeFileList::IsValid()
{
    const HostCall::Scope hostCall;
    const bool valid = position < paths.size();
    log.Add(std::string("files.IsValid() -> ") + (valid ? "true" : "false"));
    return valid;
}

void PLUGIN_CALL FakeFileList::MoveNext()
{
    const HostCall::Scope hostCall;
    log.Add("files.MoveNext()");
    // Stops at the end, so position never passes paths.size().
    if (position < paths.size())
        ++position;
}

const wchar_t* PLUGIN_CALL FakeFileList::GetCurrent()
{
    const HostCall::Scope hostCall;
    if (position >= paths.size()) {
        log.Add("files.GetCurrent() -> out of range");
        return L"";
    }
    // nullAt is checked before the path is logged, throwAt only after it, so a throwing call still
    // shows its path in the log.
    if (static_cast<int>(position) == nullAt) {
        log.Add("files.GetCurrent() -> null");
        return nullptr;
    }
    log.Add("files.GetCurrent() -> " + Quoted(paths[position].c_str()));
    if (static_cast<int>(position) == throwAt)
        throw std::runtime_error("file list failure");
    return paths[position].c_str();
}

void PLUGIN_CALL FakeFileList::Reset()
{
    const HostCall::Scope hostCall;
    log.Add("files.Reset()");
    position = 0;
}
