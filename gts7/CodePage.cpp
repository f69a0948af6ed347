#include "gts7/CodePage.h"

#include "gts7/BookDecoder.h"

#include <vector>

CCodePageError::CCodePageError(unsigned long code)
    : std::runtime_error("code page conversion failed with error " + std::to_string(code)), code(code)
{
}

// The book decoder's conversion of a last line, so that a line decoded on
// its own is exactly a line of a book.
std::wstring DecodeLine(const std::string& bytes, LineEncoding encoding)
{
    // The decoder may write a NUL behind the line.
    std::vector<char> line(bytes.begin(), bytes.end());
    line.push_back('\0');
    CBookText text;
    CBookDecoder(encoding).DecodeLastLine(line.data(), line.data() + bytes.size(), text);
    return std::wstring(text.Line(0));
}
