// Reading a field book into lines, below the parser: the bytes of each line
// exactly as text mode delivers them, read by the reference line reader
// (tests/reference) and by the module's book reader, and their decoding.
#include "tests/reference/ReferenceLineReader.h"
#include "tests/support/TempFolder.h"

#include "gts7/BookLayout.h"
#include "gts7/BookReader.h"
#include "gts7/CodePage.h"
#include "gts7/TextFile.h"
#include "gts7/TextModeFilter.h"

#include <gtest/gtest.h>

#if defined(_WIN32)
#include <windows.h>
#endif

#include <string>
#include <vector>

namespace {

struct ReadCase {
    const char* name;
    std::string bytes;
    bool utf8Mark;
    std::vector<std::string> lines;
};

void PrintTo(const ReadCase& row, std::ostream* out)
{
    *out << row.name;
}

class ReferenceLineReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReferenceLineReading, GivesTheLinesOfTheFile)
{
    const ReadCase& row = GetParam();
    TempFolder folder;
    CReferenceTextFile file;
    ASSERT_TRUE(file.Open(folder.Write("book.txt", row.bytes)));
    CReferenceLineReader reader(file);
    EXPECT_EQ(row.utf8Mark, reader.SkipUtf8Mark());
    std::vector<std::string> lines;
    std::string line;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(row.lines, lines);
    EXPECT_FALSE(reader.ReadLine(line)) << "the end stays the end";
}

// The book reader decodes as it reads: each line as the bytes above give
// it, in UTF-8 behind the byte-order mark and in the ANSI code page
// otherwise.
class BookLineReading : public ::testing::TestWithParam<ReadCase> {
protected:
    std::vector<std::wstring> Expected() const
    {
        const ReadCase& row = GetParam();
        std::vector<std::wstring> lines;
        for (const std::string& line : row.lines)
            lines.push_back(DecodeLine(line, row.utf8Mark ? LineEncoding::Utf8 : LineEncoding::ThreadAnsi));
        return lines;
    }

    static std::vector<std::wstring> Lines(const CBookText& text)
    {
        std::vector<std::wstring> lines;
        for (std::size_t i = 0; i < text.LineCount(); ++i)
            lines.push_back(std::wstring(text[i]));
        return lines;
    }
};

TEST_P(BookLineReading, GivesTheLinesOfTheFile)
{
    TempFolder folder;
    const std::wstring path = folder.Write("book.txt", GetParam().bytes);
    CBookText text;
    ASSERT_TRUE(ReadBookFile(path, text));
    EXPECT_EQ(Expected(), Lines(text)) << "read as the driver reads";

    // Text mode gives the same bytes for reads of any size.
    for (std::size_t size : {1, 3, 4095, 4096, 4097}) {
        CTextFile file;
        ASSERT_TRUE(file.Open(path));
        CBookText small;
        ReadBook([&](char* buffer, std::size_t count) { return file.Read(buffer, count); }, small, 0, size);
        EXPECT_EQ(Expected(), Lines(small)) << "read " << size << " bytes at a time";
    }
}

// A host's way to the lines: the file's bytes folded whole, and the lines
// found on the bytes.
class BookLayoutReading : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BookLayoutReading, GivesTheLinesOfTheFile)
{
    const ReadCase& row = GetParam();
    std::string bytes = row.bytes;
    bytes.resize(FoldTextMode(&bytes[0], bytes.size()).size);
    const CBookLayout layout(bytes);
    EXPECT_EQ(row.utf8Mark ? LineEncoding::Utf8 : LineEncoding::ThreadAnsi, layout.Encoding());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < layout.LineCount(); ++i)
        lines.push_back(std::string(layout.Line(bytes, i)));
    EXPECT_EQ(row.lines, lines);
}

const std::string Long(70000, 'x'); // longer than the reader's 64 KiB chunk

// 400 lines of 198 characters with CR LF: the first read of 64 KiB folds
// 327 pairs and comes back short.
std::string CrLfLines(std::size_t count)
{
    std::string bytes;
    for (std::size_t i = 0; i < count; ++i)
        bytes += std::string(198, 'x') + "\r\n";
    return bytes;
}
const std::string CrLfBook = CrLfLines(400);

const std::vector<ReadCase> ReadCases = {
    ReadCase{"Empty", "", false, {}},
    ReadCase{"OneLineFeed", "\n", false, {""}},
    ReadCase{"TwoLineFeeds", "\n\n", false, {"", ""}},
    ReadCase{"LastLineWithoutLineFeed", "a\nb", false, {"a", "b"}},
    ReadCase{"CarriageReturnLineFeedFolded", "a\r\nb\r\n", false, {"a", "b"}},
    ReadCase{"LoneCarriageReturnKept", "a\rb\r\r\n", false, {"a\rb\r"}},
    // A CR LF pair that straddles two reads of 4096 bytes is still one
    // line end.
    ReadCase{"CarriageReturnLineFeedAcrossBlocks", std::string(4095, 'x') + "\r\ny", false,
             {std::string(4095, 'x'), "y"}},
    ReadCase{"NulKeptForTheDecoder", std::string("a\0b\n", 4), false, {std::string("a\0b", 3)}},
    ReadCase{"SubstituteEndsTheInput", "a\nb\x1A" "c\nd\n", false, {"a", "b"}},
    // Past the first read, where that read's shortfall is made up.
    ReadCase{"SubstitutePastTheFirstRead", CrLfBook.substr(0, 66200) + "\x1A" + CrLfBook.substr(66200), false,
             std::vector<std::string>(331, std::string(198, 'x'))},
    ReadCase{"LineLongerThanAChunk", Long + "\nb\n", false, {Long, "b"}},
    // A CR that ends one read of 64 KiB is looked past for its LF; a
    // byte that is no LF stays for the next read.
    ReadCase{"LoneCarriageReturnEndingARead", std::string(65535, 'x') + "\rb\n", false,
             {std::string(65535, 'x') + "\rb"}},
    ReadCase{"Utf8MarkSkipped", "\xEF\xBB\xBF" "a\n", true, {"a"}},
    ReadCase{"Utf8MarkAlone", "\xEF\xBB\xBF", true, {}},
    ReadCase{"Utf8MarkOnlyAtTheStart", "a\n\xEF\xBB\xBF" "b\n", false, {"a", "\xEF\xBB\xBF" "b"}},
    ReadCase{"PartOfAMarkIsText", "\xEF\xBB" "a\n", false, {"\xEF\xBB" "a"}},
};

std::string CaseName(const ::testing::TestParamInfo<ReadCase>& info)
{
    return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Reader, ReferenceLineReading, ::testing::ValuesIn(ReadCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Reader, BookLineReading, ::testing::ValuesIn(ReadCases), CaseName);
INSTANTIATE_TEST_SUITE_P(Reader, BookLayoutReading, ::testing::ValuesIn(ReadCases), CaseName);

TEST(LineDecoding, CutsAtTheFirstNul)
{
    EXPECT_EQ(L"STN A1", DecodeLine(std::string("STN A1\0,1.5", 11), LineEncoding::ThreadAnsi));
    EXPECT_EQ(L"", DecodeLine(std::string("\0STN", 4), LineEncoding::ThreadAnsi));
    EXPECT_EQ(L"", DecodeLine("", LineEncoding::Utf8));
}

// A host hands over a line as a view into a book's bytes: the line ends
// where the view ends, though no NUL stands there.
TEST(LineDecoding, ViewEndsTheLine)
{
    const std::string_view book = "STN A1\nBS B1\n";
    EXPECT_EQ(L"STN A1", DecodeLine(book.substr(0, 6), LineEncoding::ThreadAnsi));
    EXPECT_EQ(L"BS B1", DecodeLine(book.substr(7, 5), LineEncoding::Utf8));
    EXPECT_EQ(L"", DecodeLine(book.substr(6, 0), LineEncoding::ThreadAnsi));
}

// Long lines are converted whole.
TEST(LineDecoding, LongLinesAreWhole)
{
    std::string bytes;
    std::wstring expected;
    for (int i = 0; i < 100; ++i) {
        bytes += "\xD0\x96z"; // "Жz" in UTF-8: 3 bytes, 2 wide characters
        expected += L"\x0416z";
    }
    EXPECT_EQ(expected, DecodeLine(bytes, LineEncoding::Utf8));

    const std::string ascii(5000, 'q');
    EXPECT_EQ(std::wstring(5000, L'q'), DecodeLine(ascii, LineEncoding::ThreadAnsi));
}

#if defined(_WIN32)
TEST(LineDecoding, ThreadCodePage)
{
    const LCID previous = GetThreadLocale();
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT)));
    const std::wstring russian = DecodeLine("\xCF\xF3\xED\xEA\xF2", LineEncoding::ThreadAnsi);
    ASSERT_TRUE(SetThreadLocale(MAKELCID(MAKELANGID(LANG_GREEK, SUBLANG_GREEK_GREECE), SORT_DEFAULT)));
    const std::wstring greek = DecodeLine("\xC1\xE2", LineEncoding::ThreadAnsi);
    SetThreadLocale(previous);
    EXPECT_EQ(L"Пункт", russian);
    EXPECT_EQ(L"Αβ", greek);
}
#else
// A native build has no thread code page: ANSI bytes are Windows-1252, and
// the five bytes that code page leaves out become the C1 controls, as the
// Windows conversion makes them.
TEST(LineDecoding, NativeAnsiIsWindows1252)
{
    EXPECT_EQ(L"\x20AC\x201A\x0081\x008D\x0178\x00E9\x00FF",
              DecodeLine("\x80\x82\x81\x8D\x9F\xE9\xFF", LineEncoding::ThreadAnsi));
}

#endif

// Without the strict flag the conversion never fails: bytes of a UTF-8 file
// that make no character become U+FFFD, and the rest of the line is kept.
// (How many U+FFFD an encoded surrogate gives differs between systems.)
TEST(LineDecoding, Utf8ReplacesWhatIsNoCharacter)
{
    const struct {
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {"a\xFF" "b", L"a\xFFFD" L"b"},                 // a byte UTF-8 never uses
        {"a\x80" "b", L"a\xFFFD" L"b"},                 // a stray continuation byte
        {"a\xD0", L"a\xFFFD"},                        // cut short at the end
        {"\xE2\x82" "a", L"\xFFFD" L"a"},             // cut short before ASCII
        {"\xC0\xAF", L"\xFFFD\xFFFD"},                // overlong '/'
        {"\xE2\x82\xAC", L"\x20AC"},                  // the euro sign, whole
    };
    for (const auto& row : cases)
        EXPECT_EQ(std::wstring(row.text), DecodeLine(row.bytes, LineEncoding::Utf8)) << row.bytes;
}

} // namespace
