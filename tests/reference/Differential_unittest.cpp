// The book reader and the splitter against the reference reader and
// tokeniser (tests/reference), on every field book the tests have: hand-made
// books for each rule of text mode, decoding and blanks, the fuzz corpus,
// the samples, the real-world books in place, and generated books of every
// size from none to 64 lines and of 10^3, 10^4 and 10^5 lines. Under
// Windows each runs in the thread code pages 1252, 1251 and 932; every book
// runs again behind a UTF-8 byte-order mark, and generated books also as
// real UTF-8. For each, the lines, every line's keyword and fields, and
// every call of a whole import must be the same (ReaderComparison.h).
#include "tests/reference/ReaderComparison.h"

#include "tests/support/Fixtures.h"
#include "tests/support/PluginDll.h"
#include "tests/support/TempFolder.h"

#include "bench/FieldBookGenerator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <locale>
#include <random>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace {

const std::string Mark = "\xEF\xBB\xBF";

// A literal's bytes, NUL bytes included.
template <std::size_t N>
std::string Bytes(const char (&text)[N])
{
    return std::string(text, N - 1);
}

struct Book {
    std::string name;
    std::string bytes;
};

// Read sizes that put every boundary somewhere else: a CR LF pair, the
// byte-order mark and multi-byte characters split across reads.
const std::vector<std::size_t> SmallReads = {1, 2, 3, 5, 64, 4096};

#if defined(_WIN32)
// Thread locales whose ANSI code pages are a Western and a Cyrillic
// single-byte one and the Japanese double-byte one.
struct CodePage {
    unsigned number;
    LCID locale;
};
const CodePage CodePages[] = {
    {1252, MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT)},
    {1251, MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_RUSSIAN_RUSSIA), SORT_DEFAULT)},
    {932, MAKELCID(MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN), SORT_DEFAULT)},
};
#endif

class Differential : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dll.Loaded()) << dll.Error(); }

    // Old against new on `book`, and on it behind the byte-order mark, in
    // every thread code page.
    void Compare(const Book& book, const std::vector<std::size_t>& reads, bool withMark = true)
    {
        CompareAsWritten(book, reads);
        if (withMark && book.bytes.compare(0, Mark.size(), Mark) != 0)
            CompareAsWritten({book.name + " behind the UTF-8 mark", Mark + book.bytes}, reads);
    }

    void CompareAsWritten(const Book& book, const std::vector<std::size_t>& reads)
    {
        const std::wstring path = folder.Write("book.txt", book.bytes);
        BookComparison options;
        options.chunkSizes = reads;
        // Berger for books of odd length, so both angle orders are read.
        options.deviceType = book.bytes.size() % 2 == 1 ? 1 : 0;
#if defined(_WIN32)
        const LCID previous = GetThreadLocale();
        for (const CodePage& codePage : CodePages) {
            ASSERT_TRUE(SetThreadLocale(codePage.locale));
            ASSERT_EQ(codePage.number, CurrentCodePage());
            const std::string difference = CompareBook(path, dll.Create(), options);
            SetThreadLocale(previous);
            EXPECT_EQ("", difference) << book.name << ", code page " << codePage.number;
        }
#else
        EXPECT_EQ("", CompareBook(path, dll.Create(), options)) << book.name;
#endif
    }

#if defined(_WIN32)
    static unsigned CurrentCodePage()
    {
        CPINFOEXW info;
        return GetCPInfoExW(CP_THREAD_ACP, 0, &info) ? info.CodePage : 0;
    }
#endif

    PluginDll dll;
    TempFolder folder;
};

std::vector<Book> BooksIn(const std::wstring& where)
{
    const std::filesystem::path folder(where);
    std::vector<Book> books;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().extension() == ".md")
            continue;
        std::ifstream file(entry.path(), std::ios::binary);
        books.push_back({entry.path().filename().string(),
                         std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>())});
    }
    EXPECT_FALSE(books.empty()) << folder.string() << " holds no field book";
    return books;
}

// Latin-1 bytes as UTF-8, for a generated book written as real UTF-8.
std::string Utf8FromLatin1(const std::string& bytes)
{
    std::string text;
    for (char byte : bytes) {
        const unsigned char b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            text += byte;
        } else {
            text += static_cast<char>(0xC0 | (b >> 6));
            text += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
    return text;
}

std::string EveryByte()
{
    std::string bytes;
    for (int b = 0; b < 256; ++b)
        if (b != 0x1A)
            bytes += {static_cast<char>(b), ',', static_cast<char>(b), '\n'};
    return bytes;
}

std::string RandomBytes(std::size_t count, bool withSubstitute)
{
    std::mt19937 random(20261214);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() & 0xFF);
        if (byte == '\x1A' && !withSubstitute)
            byte = '\x1B';
    }
    return bytes;
}

const std::string LongName(300000, 'N'); // longer than the reader's default read

// 400 CR LF lines of 200 bytes with a 0x1A at byte 66,200: the first read
// of 64 KiB folds 327 pairs and comes back short, and the mark lies beyond
// the bytes that make up for it.
std::string SubstitutePastTheFirstRead()
{
    std::string bytes;
    for (int i = 0; i < 400; ++i) {
        std::string line = "SS P" + std::to_string(10000 + i) + ",1.5,";
        line.resize(198, 'C');
        bytes += line + "\r\n";
    }
    return bytes.insert(66200, 1, '\x1A');
}

const std::vector<Book> HandMadeBooks = {
    // Line ends as text mode delivers them.
    {"Empty", ""},
    {"OneLineFeed", "\n"},
    {"TwoLineFeeds", "\n\n"},
    {"NoLineFeed", "STN A1"},
    {"LastLineWithoutLineFeed", "STN A1\nBS B1"},
    {"CarriageReturnLineFeed", "STN A1\r\nBS B1\r\n"},
    {"CarriageReturnsOnly", "\r"},
    {"LoneCarriageReturns", "STN A\rB\r\r\nBS B1\r\r\r\n\r"},
    {"CarriageReturnBeforeEnd", "STN A1\r"},
    // 0x1A ends the input wherever it stands.
    {"SubstituteAlone", "\x1A"},
    {"SubstituteInALine", "STN A1\nBS B1\x1A,1.6\nFS C1\n"},
    {"SubstituteAtLineStart", "STN A1\n\x1A" "BS B1\n"},
    {"SubstituteAfterCarriageReturn", "STN A1\r\x1A\nBS B1\n"},
    {"SubstitutePastTheFirstRead", SubstitutePastTheFirstRead()},
    // A NUL byte ends its line; the next line is read as usual.
    {"NulInALine", Bytes("STN A1\0X,1.5\nBS B1\n")},
    {"NulLines", Bytes("\0\n\0\0\n\0")},
    {"NulInTheLastLine", Bytes("STN A1\nBS B1\0,1.6")},
    {"NulBeforeCarriageReturnLineFeed", Bytes("STN A1\0\r\nBS\0\r\r\n")},
    // Lines longer than any read.
    {"LongLine", "STN " + LongName + ",1.5,BP\r\nBS B1\r\n"},
    {"LongLastLine", "BS B1\nSTN " + LongName},
    // The UTF-8 byte-order mark, and what only looks like it.
    {"MarkAlone", Mark},
    {"MarkAndLineFeed", Mark + "\n"},
    {"MarkTwice", Mark + Mark + "STN A1\n"},
    {"PartOfAMark", "\xEF\xBB" "STN A1\n"},
    {"MarkCutBySubstitute", "\xEF\xBB\x1A\xBF" "STN A1\n"},
    {"MarkOnTheSecondLine", "STN A1\n" + Mark + "BS B1\n"},
    // Bytes that make no character, or only half of one, at line ends.
    {"BrokenUtf8", Mark + "STN A\xFF" "B,1.5\nBS \xC3\nSS \x80\x80,x\n\xE2\x82\n\xF0\x9F\x98\nSS \xF0\x9F\x98\x80 X\n"
                          "\xED\xA0\x80\n\xC0\xAF\nBS \xE2\x82\xAC\n\xE2\n\xF4\x90\x80\x80\n"},
    {"BrokenUtf8BeforeNul", Mark + Bytes("STN \xE2\x82\0X\nBS \xC3\0\n")},
    {"LeadByteBeforeLineFeed", "\x82\nAB\n"},
    {"LeadByteAtTheEnd", "STN A\x81\nBS B1\n\x82"},
    {"LeadByteBeforeNul", Bytes("STN \x81\0X\nBS \x82\0\n")},
    {"LeadByteBeforeCarriageReturn", "STN A\x82\r\nBS B1\x81\r\r\n"},
    {"DoubleByteNames", "STN \x82\xA0\x82\xA2,1.5\nSS \x93\x8C\x8B\x9E 1,1.6,\x83\x65\x83\x58\x83\x67\n"},
    // Blanks beyond ASCII: no-break space (0xA0 in 1252 and 1251), the
    // ideographic space (0x81 0x40 in 932), and as UTF-8 the no-break,
    // em and ideographic spaces and NEL.
    {"AnsiNoBreakSpaces", "\xA0STN\xA0" "A1,\xA0 1.5\xA0\nBS\xA0\xA0" "B1\n\x85SS \x85" "1\x85\n"},
    {"IdeographicSpaces", "\x81\x40STN\x81\x40" "A1,\x81\x40" "1.5\x81\x40\nBS B\x81\x40" "1\n"},
    {"Utf8Blanks", Mark + "\xC2\xA0STN\xE3\x80\x80" "A1,\xE2\x80\x83" "1.5\xC2\x85\nBS\xE2\x80\xA8" "B1\n"
                          "SS\xC2\xA0\xC2\xA0" "C1 ,\xE1\x9A\x80" "1.6\xE2\x80\x8B\n"},
    // Characters beyond ASCII whose answers the splitter keeps in one
    // place: U+00A0 (a blank) and U+01A0 (a letter), U+3000 (a blank) and
    // U+0100 (a letter).
    {"Utf8BlanksSharingAPlace", Mark + "SS \xC2\xA0" "A\xC6\xA0,\xC6\xA0" "1\xC2\xA0\n"
                                       "BS \xE3\x80\x80\xC4\x80\xE3\x80\x80,\xC4\x80\xE3\x80\x80\xC4\x80\n"},
    // Control characters, commas and keywords in every place.
    {"ControlCharacters", "\x0B\x0C STN\tA\x07" "1\x0B,\x0C" "1.5\x0B,\x01" "BP\x7F\r\nS\x01TN B1\nBS\x0BT\x08" "1,\x0E" "1.6\n"},
    {"Commas", "SD ,,,\nSTN,A1\n,,,\nHV\t90.0000,,\nSD ,5\nXYZ\nHD   \t \nBS  \t , \t ,\n"},
    {"EveryRecord", "UNITS M,D\nDATE 23/10/98\nTEMP 20,1013\nATMOS 21,1012\nRES_OBS R1,1.5\nSD 1.0000,90.0000,10\n"
                    "STN A1,1.5,BP\nXYZ 1,2,3\nXYH 1,2,3\nYXZ 1,2,3\nYXH 1,2,3\nBKB B1,0,45.3000\n"
                    "BS B1,1.6,CP\nFS F1,1.6\nSS S1,1.7,X\nHV 45.0000,90.0000\nSD 12.3000,90.1500,100\n"
                    "HD 180.0000,50,-1.25\nUNITS F,G\nHV 100.0000\nstn lower\nRES R\n"},
    {"EveryByte", EveryByte()},
    {"RandomBytes", RandomBytes(64 * 1024, false)},
    {"RandomBytesWithSubstitutes", RandomBytes(16 * 1024, true)},
};

TEST_F(Differential, HandMadeBooks)
{
    for (const Book& book : HandMadeBooks)
        Compare(book, book.bytes.size() > 100000 ? std::vector<std::size_t>{4096, 100000} : SmallReads);
}

// The corpus in eight parts, so that the test's shards share it.
constexpr std::size_t CorpusParts = 8;

class DifferentialCorpus : public Differential, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(DifferentialCorpus, FuzzCorpusPart)
{
    const std::vector<Book> books = BooksIn(HostPath(GTS7_SOURCE_DIR "/tests/fuzz/corpus"));
    ASSERT_FALSE(books.empty());
    for (std::size_t i = GetParam(); i < books.size(); i += CorpusParts)
        Compare(books[i], SmallReads);
}

INSTANTIATE_TEST_SUITE_P(Parts, DifferentialCorpus, ::testing::Range<std::size_t>(0, CorpusParts));

TEST_F(Differential, Samples)
{
    for (const Book& book : BooksIn(HostPath(GTS7_SOURCE_DIR "/samples")))
        Compare(book, SmallReads);
}

TEST_F(Differential, RealWorldBooksInPlace)
{
    const std::wstring folder = RealWorldFolder();
    if (folder.empty())
        GTEST_SKIP() << RealWorldAbsent();
    // Read where they lie; a copy with the mark in front goes to the
    // temporary folder only.
    for (const Book& book : BooksIn(folder))
        Compare(book, SmallReads);
}

TEST_F(Differential, GeneratedBooksOfEverySize)
{
    for (std::size_t lines = 0; lines <= 64; ++lines) {
        const std::string bytes = GenerateFieldBook(lines, lines);
        Compare({std::to_string(lines) + " generated lines", bytes}, SmallReads);
        Compare({std::to_string(lines) + " generated lines in UTF-8", Mark + Utf8FromLatin1(bytes)}, {7, 64});
    }
}

TEST_F(Differential, LargeGeneratedBooks)
{
    for (std::size_t lines : {1000u, 10000u}) {
        const std::string bytes = GenerateFieldBook(lines, lines);
        Compare({std::to_string(lines) + " generated lines", bytes}, {4093});
        Compare({std::to_string(lines) + " generated lines in UTF-8", Mark + Utf8FromLatin1(bytes)}, {4093});
    }
    Compare({"100000 generated lines", GenerateFieldBook(100000, 3)}, {}, false);
}

#if !defined(_WIN32)
// Natively the global locale decides which characters beyond ASCII are
// blanks; in a UTF-8 locale the no-break and ideographic spaces are.
TEST_F(Differential, BlanksOfAUtf8Locale)
{
    std::locale utf8;
    try {
        utf8 = std::locale("C.UTF-8");
    } catch (const std::runtime_error&) {
        GTEST_SKIP() << "no C.UTF-8 locale on this machine";
    }
    const std::locale previous = std::locale::global(utf8);
    for (const Book& book : HandMadeBooks)
        if (book.name.find("Blanks") != std::string::npos || book.name.find("Spaces") != std::string::npos)
            Compare(book, {3});
    std::locale::global(previous);
}
#endif

} // namespace
