#include "bench/WideLines.h"

#include "bench/WideLinesLineSplitter.h"

#include <windows.h>

#include <share.h>
#include <stdio.h>

bool ReadWideLines(const std::wstring& path, std::vector<std::wstring>& lines)
{
    // Text mode, as the module opens a field book: the C runtime then folds
    // CR LF itself, and the floor pays that cost too.
    std::FILE* file = _wfsopen(path.c_str(), L"rt", _SH_DENYNO);
    if (!file)
        return false;
    std::vector<wchar_t> wide(256);
    SplitLines(file, [&](const char* begin, const char* end) {
        const int length = static_cast<int>(end - begin);
        if (static_cast<std::size_t>(length) > wide.size())
            wide.resize(static_cast<std::size_t>(length));
        const int written = length == 0 ? 0
            : MultiByteToWideChar(CP_THREAD_ACP, 0, begin, length, wide.data(), static_cast<int>(wide.size()));
        lines.emplace_back(wide.data(), static_cast<std::size_t>(written));
    });
    std::fclose(file);
    return true;
}
