// The one UTF-8 codec, in both directions. Expected wide texts are written
// as wide literals, so the compiler decides how a character beyond U+FFFF
// is held for the width of wchar_t at hand: a surrogate pair under
// Windows, one unit natively.
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::wstring Replacement = L"\xFFFD";

std::wstring Replacements(int count)
{
    std::wstring text;
    for (int i = 0; i < count; ++i)
        text += Replacement;
    return text;
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::wstring text;
};

void PrintTo(const DecodeCase& row, std::ostream* out)
{
    *out << row.name;
}

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, GivesTheCharactersOrOneReplacementPerIllFormedPiece)
{
    EXPECT_EQ(GetParam().text, Text::FromUtf8(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Text, Utf8Decoding,
    ::testing::Values(
        DecodeCase{"Empty", "", L""},
        DecodeCase{"Ascii", "STN A1,1.500", L"STN A1,1.500"},
        DecodeCase{"Cyrillic", "\xD0\x9F\xD1\x83\xD0\xBD\xD0\xBA\xD1\x82", L"Пункт"},
        DecodeCase{"ThreeBytes", "\xE2\x82\xAC", L"\x20AC"},
        DecodeCase{"FourBytes", "\xF0\x9F\x98\x80", L"\U0001F600"},
        DecodeCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", L"\U0010FFFF"},
        DecodeCase{"NulIsACharacter", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
        // Lead bytes UTF-8 never uses: F8 would lead a fifth byte.
        DecodeCase{"FiveByteLead", "\xF8\x80\x80", Replacements(3)},
        DecodeCase{"ByteFF", "a\xFF" "b", L"a" + Replacement + L"b"},
        DecodeCase{"StrayContinuation", "\x80" "A", Replacement + L"A"},
        // Overlong forms: E0 must be followed by A0 to BF, and C0 leads nothing.
        DecodeCase{"OverlongNul", "\xE0\x80\x80", Replacements(3)},
        DecodeCase{"OverlongSlash", "\xC0\xAF", Replacements(2)},
        DecodeCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", Replacements(4)},
        DecodeCase{"EncodedSurrogate", "\xED\xA0\x80", Replacements(3)},
        DecodeCase{"PastLastCodePoint", "\xF4\x90\x80\x80", Replacements(4)},
        // A sequence cut short is one piece, however much of it there was.
        DecodeCase{"CutShortAtTheEnd", "\xF0\x9F\x98", Replacement},
        DecodeCase{"CutShortBeforeAscii", "\xE2\x82" "A", Replacement + L"A"},
        DecodeCase{"CutShortBeforeALead", "\xD0\xD0\x96", Replacement + L"\x0416"}),
    [](const ::testing::TestParamInfo<DecodeCase>& info) { return std::string(info.param.name); });

struct EncodeCase {
    const char* name;
    std::wstring text;
    std::string bytes;
};

void PrintTo(const EncodeCase& row, std::ostream* out)
{
    *out << row.name;
}

class Utf8Encoding : public ::testing::TestWithParam<EncodeCase> {};

TEST_P(Utf8Encoding, GivesTheBytesOrAReplacementForWhatIsNoCharacter)
{
    EXPECT_EQ(GetParam().bytes, Text::ToUtf8(GetParam().text));
}

const std::string EncodedReplacement = "\xEF\xBF\xBD";

INSTANTIATE_TEST_SUITE_P(
    Text, Utf8Encoding,
    ::testing::Values(
        EncodeCase{"Empty", L"", ""},
        EncodeCase{"Cyrillic", L"Ёлка", "\xD0\x81\xD0\xBB\xD0\xBA\xD0\xB0"},
        EncodeCase{"ThreeBytes", L"\x20AC", "\xE2\x82\xAC"},
        EncodeCase{"BeyondU+FFFF", L"\U0001F600", "\xF0\x9F\x98\x80"},
        EncodeCase{"NulIsACharacter", std::wstring(L"a\0b", 3), std::string("a\0b", 3)},
        EncodeCase{"LoneHighSurrogate", std::wstring(1, wchar_t(0xD83D)) + L"A", EncodedReplacement + "A"},
        EncodeCase{"LoneLowSurrogate", std::wstring(1, wchar_t(0xDE00)), EncodedReplacement},
        EncodeCase{"SurrogatesTheWrongWayRound", {wchar_t(0xDE00), wchar_t(0xD83D)},
                   EncodedReplacement + EncodedReplacement},
        EncodeCase{"HighSurrogateAtTheEnd", L"A" + std::wstring(1, wchar_t(0xD83D)), "A" + EncodedReplacement}),
    [](const ::testing::TestParamInfo<EncodeCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (c == '+')
                c = '_';
        return name;
    });

// Only UTF-16 pairs surrogates. Wide text of 32-bit units is UTF-32, where
// a surrogate stands alone, and so does a unit past U+10FFFF.
TEST(Utf8Encoding, SurrogatePairFollowsTheWidthOfWideCharacters)
{
    const std::wstring pair = {wchar_t(0xD83D), wchar_t(0xDE00)};
    if (sizeof(wchar_t) == 2) {
        EXPECT_EQ("\xF0\x9F\x98\x80", Text::ToUtf8(pair));
    } else {
        EXPECT_EQ(EncodedReplacement + EncodedReplacement, Text::ToUtf8(pair));
        EXPECT_EQ(EncodedReplacement, Text::ToUtf8(std::wstring(1, static_cast<wchar_t>(0x110000))));
    }
}

TEST(Utf8Encoding, PointerFormReadsToTheNulAndTakesNull)
{
    EXPECT_EQ("STN", Text::ToUtf8(L"STN\0A1"));
    EXPECT_EQ("", Text::ToUtf8(static_cast<const wchar_t*>(nullptr)));
}

} // namespace
