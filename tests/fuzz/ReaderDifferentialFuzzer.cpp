// libFuzzer target: arbitrary bytes as a whole field book, read by the
// reference line reader and tokeniser (tests/reference) and by the book
// reader and splitter, and imported through the plug-in object against the
// reference import of the reference lines (ReaderComparison.h). Aborts with
// the first difference. The input's length chooses the device type and a
// second size in which the bytes reach the book reader, so that line ends,
// CR LF pairs and the byte-order mark fall across reads.
#include "tests/reference/ReaderComparison.h"
#include "tests/support/TempFolder.h"

#include "sdk/Export.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const TempFolder folder;
    const std::wstring path =
        folder.Write("book.txt", std::string(reinterpret_cast<const char*>(data), size));

    BookComparison options;
    options.chunkSizes = {1 + size % 13};
    options.deviceType = size % 2 == 1 ? 1 : 0;
    const std::string difference = CompareBook(path, &CreatePlugin, options);
    if (!difference.empty()) {
        std::fprintf(stderr, "invariant broken: old and new readers differ: %s\n", difference.c_str());
        std::abort();
    }
    return 0;
}
