#include "host/FileList.h"

#include "host/Text.h"

namespace Host {

bool PLUGIN_CALL FileList::IsValid()
{
    const bool valid = current < paths.size();
    trace.Add(std::string("files.IsValid() -> ") + (valid ? "true" : "false"));
    return valid;
}

void PLUGIN_CALL FileList::MoveNext()
{
    trace.Add("files.MoveNext()");
    if (current < paths.size())
        ++current;
}

const wchar_t* PLUGIN_CALL FileList::GetCurrent()
{
    // Past the end there is nothing to give; an empty text is safer than
    // a pointer the caller cannot use.
    const wchar_t* path = current < paths.size() ? paths[current].c_str() : L"";
    trace.Add("files.GetCurrent() -> " + Quote(path));
    return path;
}

void PLUGIN_CALL FileList::Reset()
{
    trace.Add("files.Reset()");
    current = 0;
}

} // namespace Host
