// Names that look like Cyrillic read in code page 1252: what counts, and
// that a book read in 1252 gets one hint, with the first name that shows
// it, while a book read in another code page gets none.
#include "host/book/CodePageHint.h"
#include "host/book/FieldBookBuilder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>

namespace {

TEST(CodePageHint, RunsOfAccentedLettersThatNoAsciiLetterTouches)
{
    const struct {
        const wchar_t* text;
        const char* as;
        bool counts;
    } rows[] = {
        // Code page 1251 bytes read in 1252.
        {L"\u00CF\u00D11", "ПС1", true},
        {L"\u00D0\u00C5\u00CF\u00C5\u00D0", "РЕПЕР", true},
        {L"\u00F0\u00E5\u00EF\u00E5\u00F0", "репер", true},
        {L"RP-\u00CF\u00D1", "RP-ПС", true},
        {L"\u00D7\u00C0\u00D1", "ЧАС, whose Ч is 1252's ×", true},
        {L"\u00D2\u00F7", "Тч, whose ч is 1252's ÷", true},
        // Western names: their accented letters stand among ASCII ones.
        {L"M\u00FCller", "Müller", false},
        {L"Stra\u00DFe", "Straße", false},
        {L"S\u00E8vres", "Sèvres", false},
        {L"H\u00F4tel-Dieu", "Hôtel-Dieu", false},
        {L"\u00C9cole", "École", false},
        {L"\u00C0 la", "À la", false},
        // Too little to tell.
        {L"\u00D21", "Т1: a single letter", false},
        {L"\u00CF\u00D1A", "ПС with an ASCII letter after it", false},
        {L"\u00A8\u00B8", "Ёё: below À", false},
        {L"P12", "ASCII", false},
        {L"", "empty", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.counts, Host::ReadsLikeCyrillicIn1252(row.text)) << row.as;
}

// A station, a target with a code, a backsight and a declared resection
// point, as the plug-in delivers them.
void DeliverNames(Host::FieldBookBuilder& builder, const std::wstring& path, int codePage,
                  const std::vector<std::wstring>& names)
{
    builder.BeginFile(path);
    builder.SetCodePage(codePage);
    builder.SetCurrentLine(0);
    builder.DeclareResectionPoint(names.at(0));
    builder.BeginStation(names.at(1));
    builder.SetBacksightPoint(names.at(2));
    builder.BeginTarget(names.at(3));
    builder.SetPointCode(names.at(4));
    builder.SetProgress(50);
}

TEST(CodePageHint, OncePerBookReadIn1252WithTheFirstNameThatShowsIt)
{
    const std::wstring plain = L"P1";
    const std::wstring station = L"\u00CF\u00D11";                       // ПС1
    const std::wstring code = L"\u00D0\u00C5\u00CF\u00C5\u00D0";         // РЕПЕР
    const struct {
        const char* name;
        int codePage;
        std::vector<std::wstring> names; // declared, station, backsight, target, code
        const std::wstring* example;     // null: no hint
    } rows[] = {
        {"declared resection point", 1252, {station, plain, plain, plain, plain}, &station},
        {"station", 1252, {plain, station, plain, plain, code}, &station},
        {"backsight", 1252, {plain, plain, station, plain, plain}, &station},
        {"target", 1252, {plain, plain, plain, station, plain}, &station},
        {"code", 1252, {plain, plain, plain, plain, code}, &code},
        {"read in 1251", 1251, {station, station, station, station, code}, nullptr},
        {"read as UTF-8, or not known", 0, {station, station, station, station, code}, nullptr},
        {"nothing to hint at", 1252, {plain, plain, plain, plain, L"M\u00FCller"}, nullptr},
    };
    Host::FieldBook book;
    Host::FieldBookBuilder builder(book);
    for (const auto& row : rows)
        DeliverNames(builder, std::wstring(row.name, row.name + std::strlen(row.name)), row.codePage, row.names);
    builder.Finish();
    ASSERT_EQ(std::size(rows), book.files.size());
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const std::optional<Host::CodePageHint>& hint = book.files[i].codePageHint;
        ASSERT_EQ(rows[i].example != nullptr, hint.has_value()) << rows[i].name;
        if (!hint)
            continue;
        EXPECT_EQ(*rows[i].example, hint->example) << rows[i].name;
        EXPECT_EQ(1252, hint->inForce);
        EXPECT_EQ(1251, hint->suggested);
    }
}

} // namespace
