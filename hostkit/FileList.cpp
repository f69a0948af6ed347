/*
 * Walks the list of paths for the plug-in, logging each call with its answer; position is the only
 * state, and Reset sets it to the start.
 */
#include "hostkit/FileList.h"

#include "hostkit/CallText.h"
#include "hostkit/HostCall.h"

#include <stdexcept>

namespace HostKit {

bool PLUGIN_CALL FileList::IsValid()
{
    const HostCall::Scope mark;
    const bool valid = position < paths.size();
    if (log.On())
        log.Add(std::string("files.IsValid() -> ") + Flag(valid));
    return valid;
}

void PLUGIN_CALL FileList::MoveNext()
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("files.MoveNext()");
    // The guard keeps position at the end, or past it before any Reset, instead of letting it
    // wrap.
    if (position < paths.size())
        ++position;
}

const wchar_t* PLUGIN_CALL FileList::GetCurrent()
{
    const HostCall::Scope mark;
    // Past the end there is nothing to give; an empty text is safer than a
    // pointer the caller cannot use.
    const wchar_t* path = L"";
    if (position < paths.size())
        path = static_cast<int>(position) == nullAt ? nullptr : paths[position].c_str();
    if (log.On())
        log.Add("files.GetCurrent() -> " + Quote(path));
    // The fault is thrown only after the answer has been logged.
    if (position < paths.size() && static_cast<int>(position) == throwAt)
        throw std::runtime_error("file list failure");
    return path;
}

void PLUGIN_CALL FileList::Reset()
{
    const HostCall::Scope mark;
    if (log.On())
        log.Add("files.Reset()");
    position = 0;
}

} // namespace HostKit
