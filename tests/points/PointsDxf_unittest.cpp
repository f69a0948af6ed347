// The point list as an R12 DXF drawing, read back group by group: the
// header a CAD program sizes and styles the drawing by, every layer
// declared, X east and Y north, heights only where there are some, names
// at a fixed offset from their points, codes with the option, legs, and
// texts in the drawing's code page.
#include "host/points/PointsDxf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

namespace {

using Host::Plan::PlanePoint;
using namespace Host::Points;

using Group = std::pair<int, std::string>;

// The drawing's groups, each a code line and a value line ending in CR LF.
std::vector<Group> Groups(const std::string& dxf)
{
    // Splits the drawing into lines at CR LF; a trailing line without CR LF fails the test and is
    // dropped.
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (begin < dxf.size()) {
        const std::size_t end = dxf.find("\r\n", begin);
        EXPECT_NE(std::string::npos, end) << "a line without CR LF at byte " << begin;
        if (end == std::string::npos)
            break;
        lines.push_back(dxf.substr(begin, end - begin));
        begin = end + 2;
    }
    EXPECT_EQ(0u, lines.size() % 2) << "a code without its value";
    std::vector<Group> groups;
    // Pairs each code line with the value after it; stoi turns the code into a number, so a code
    // line that is not a number throws.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2)
        groups.emplace_back(std::stoi(lines[i]), lines[i + 1]);
    return groups;
}

// One DXF entity or table entry: the value of its 0 group as its type and the groups up to the
// next 0 group.
struct Entity {
    std::string type;
    std::vector<Group> groups;

    bool Has(int code) const
    {
        for (const Group& group : groups)
            if (group.first == code)
                return true;
        return false;
    }
    // An absent code gives the text "(none)", so Number on a missing code throws from std::stod
    // rather than returning a value.
    std::string Text(int code) const
    {
        for (const Group& group : groups)
            if (group.first == code)
                return group.second;
        return "(none)";
    }
    double Number(int code) const { return std::stod(Text(code)); }
};

// The entities of a section (ENTITIES; the LAYER table's entries for
// TABLES), each from its 0 group to the next.
std::vector<Entity> Section(const std::vector<Group>& groups, const std::string& name)
{
    // A section starts at a 0 SECTION group whose next group is 2 with the name; the ++i skips
    // that name group. Groups inside a section before its first 0 group are dropped, and ENDSEC
    // ends the scan.
    std::vector<Entity> entities;
    bool inside = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == Group{0, "SECTION"} && i + 1 < groups.size()) {
            inside = groups[i + 1] == Group{2, name};
            ++i;
            continue;
        }
        if (!inside)
            continue;
        if (groups[i].first == 0) {
            if (groups[i].second == "ENDSEC")
                break;
            entities.push_back(Entity{groups[i].second, {}});
        } else if (!entities.empty()) {
            entities.back().groups.push_back(groups[i]);
        }
    }
    return entities;
}

// The header's variables, each with its groups.
std::map<std::string, Entity> Header(const std::vector<Group>& groups)
{
    // The header runs from the 2 HEADER group to its ENDSEC; each 9 group starts a variable, and
    // the groups after it belong to that variable until the next 9.
    std::map<std::string, Entity> header;
    std::string current;
    bool inside = false;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] == Group{2, "HEADER"})
            inside = true;
        else if (inside && groups[i] == Group{0, "ENDSEC"})
            break;
        else if (inside && groups[i].first == 9)
            header[current = groups[i].second] = Entity{current, {}};
        else if (inside && !current.empty())
            header[current].groups.push_back(groups[i]);
    }
    return header;
}

std::set<std::string> DeclaredLayers(const std::vector<Group>& groups)
{
    // Collects the 2 group, the layer name, of every LAYER entry; the other entries of the TABLES
    // section are skipped.
    std::set<std::string> layers;
    for (const Entity& entry : Section(groups, "TABLES"))
        if (entry.type == "LAYER")
            layers.insert(entry.Text(2));
    return layers;
}

PointRow Row(const std::wstring& name, std::optional<PlanePoint> position, std::optional<double> height,
             Fixed fixed, const std::wstring& code = std::wstring())
{
    PointRow row;
    row.name = name;
    row.position = position;
    row.height = height;
    row.fixed = fixed;
    row.code = code;
    return row;
}

// A small survey: two given stations 100 m apart, a traverse station, a
// side shot without height, a point not fixed.
FilePoints Survey()
{
    // Fixed points span east 1000 to 1100 and north 5000 to 5040, so the drawing is 100 m across;
    // 102 has no position.
    PartPoints part;
    part.points = {
        Row(L"S1", PlanePoint{5000, 1000}, 120.45, Fixed::Given, L"BP"),
        Row(L"S2", PlanePoint{5000, 1100}, 121.5, Fixed::TraverseAdjusted, L"TRV"),
        Row(L"S3", PlanePoint{5040, 1100}, std::nullopt, Fixed::TraverseGross),
        Row(L"101", PlanePoint{5010, 1020}, std::nullopt, Fixed::SideShot, L"FENCE"),
        Row(L"102", std::nullopt, std::nullopt, Fixed::StationNotOriented, L"FENCE"),
    };
    // The last leg ends at 102, which is not fixed, so it must not be drawn.
    part.legs = {{L"S1", L"S2"}, {L"S2", L"S3"}, {L"S3", L"102"}};
    return FilePoints{part};
}

TEST(PointsDxf, HeaderNamesReleaseTwelveTheCodePageTheExtentsAndVisiblePoints)
{
    DxfOptions options;
    // Code page 1251 must be named in the header as ANSI_1251.
    options.codePage = 1251;
    const std::vector<Group> groups = Groups(PointsDxf(Survey(), options));
    std::map<std::string, Entity> header = Header(groups);
    EXPECT_EQ("AC1009", header["$ACADVER"].Text(1));
    EXPECT_EQ("ANSI_1251", header["$DWGCODEPAGE"].Text(3));
    EXPECT_EQ("35", header["$PDMODE"].Text(70));
    // 100 m across: a symbol a metre wide.
    EXPECT_EQ(1.0, header["$PDSIZE"].Number(40));
    EXPECT_EQ(1000, header["$EXTMIN"].Number(10)); // east
    EXPECT_EQ(5000, header["$EXTMIN"].Number(20)); // north
    // Z extents run from 120.45 to 121.5: points without a height do not pull the minimum down to
    // 0.
    EXPECT_EQ(120.45, header["$EXTMIN"].Number(30));
    EXPECT_EQ(1100, header["$EXTMAX"].Number(10));
    EXPECT_EQ(5040, header["$EXTMAX"].Number(20));
    EXPECT_EQ(121.5, header["$EXTMAX"].Number(30));
    // The file ends as DXF readers expect.
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ((Group{0, "EOF"}), groups.back());
}

TEST(PointsDxf, EveryLayerAnEntityIsOnIsDeclaredAndNoOtherButZero)
{
    for (const bool codes : {false, true}) {
        DxfOptions options;
        options.codes = codes;
        const std::vector<Group> groups = Groups(PointsDxf(Survey(), options));
        // Layer 0 counts as used because it is declared even when no entity is on it.
        std::set<std::string> used = {"0"};
        for (const Entity& entity : Section(groups, "ENTITIES"))
            used.insert(entity.Text(8));
        EXPECT_EQ(used, DeclaredLayers(groups)) << "codes " << codes;
        // S3, fixed by a traverse with gross misclosure, lands on TRAVERSE_NOT_ADJUSTED; CODES
        // appears only with the option.
        std::set<std::string> expected = {"0", "GIVEN", "TRAVERSE_ADJUSTED", "TRAVERSE_NOT_ADJUSTED", "SIDE_SHOT",
                                          "TRAVERSE_LEGS"};
        if (codes)
            expected.insert("CODES");
        EXPECT_EQ(expected, used);
    }
}

struct LayerRow {
    Fixed fixed;
    const char* layer; // empty: not drawn
};

std::ostream& operator<<(std::ostream& out, const LayerRow& row)
{
    // Names each case by its fixing's words, with S as the station.
    return out << FixedWords(row.fixed, L"S");
}

class LayerTable : public ::testing::TestWithParam<LayerRow> {};

TEST_P(LayerTable, EachWayOfFixingHasItsLayerAndAPointNotFixedNone)
{
    PartPoints part;
    // Every row carries a position, even the unfixed ones, so the drawing must judge by the way of
    // fixing and not by whether a position is present.
    part.points = {Row(L"P", PlanePoint{1, 2}, 3.0, GetParam().fixed)};
    // A point not fixed has no position; one that came with one anyway is
    // not drawn either.
    const std::vector<Entity> entities = Section(Groups(PointsDxf(FilePoints{part}, DxfOptions())), "ENTITIES");
    if (std::string(GetParam().layer).empty()) {
        EXPECT_TRUE(entities.empty());
        EXPECT_EQ(std::string(), LayerOf(GetParam().fixed));
        return;
    }
    // A drawn point gives exactly a POINT followed by its name as a TEXT, both on the layer of its
    // fixing.
    ASSERT_EQ(2u, entities.size());
    EXPECT_EQ("POINT", entities[0].type);
    EXPECT_EQ(GetParam().layer, entities[0].Text(8));
    EXPECT_EQ("TEXT", entities[1].type);
    EXPECT_EQ(GetParam().layer, entities[1].Text(8));
}

INSTANTIATE_TEST_SUITE_P(
    Layers, LayerTable,
    ::testing::Values(LayerRow{Fixed::Given, "GIVEN"}, LayerRow{Fixed::TraverseAdjusted, "TRAVERSE_ADJUSTED"},
                      LayerRow{Fixed::TraverseNoCheck, "TRAVERSE_NOT_ADJUSTED"},
                      LayerRow{Fixed::TraverseGross, "TRAVERSE_NOT_ADJUSTED"}, LayerRow{Fixed::SideShot, "SIDE_SHOT"},
                      LayerRow{Fixed::ResectionNotComputed, ""}, LayerRow{Fixed::StationNotOriented, ""},
                      LayerRow{Fixed::NoDistance, ""}, LayerRow{Fixed::StationNotFixed, ""},
                      LayerRow{Fixed::LoopNoSoundCheck, ""}));

TEST(PointsDxf, PointsStandEastAsXNorthAsYWithTheirHeightAsZWhereTheyHaveOne)
{
    const std::vector<Entity> entities = Section(Groups(PointsDxf(Survey(), DxfOptions())), "ENTITIES");
    std::map<std::string, const Entity*> points; // by the name its text gives
    // Equals the $PDSIZE the survey's 100 m span gives.
    const double size = 1;
    for (const Entity& entity : entities) {
        // Only name texts are paired; code texts on the CODES layer would otherwise pair with
        // nothing.
        if (entity.type != "TEXT" || entity.Text(8) == "CODES")
            continue;
        // The point the name belongs to lies $PDSIZE west of it, on its layer.
        for (const Entity& point : entities)
            if (point.type == "POINT" && point.Text(8) == entity.Text(8)
                && std::fabs(point.Number(10) + size - entity.Number(10)) < 1e-9
                && std::fabs(point.Number(20) - entity.Number(20)) < 1e-9)
                points[entity.Text(1)] = &point;
    }
    std::set<std::string> paired;
    for (const auto& entry : points)
        paired.insert(entry.first);
    // The four fixed points each pair with their name; 102, not fixed, has neither point nor name.
    ASSERT_EQ((std::set<std::string>{"S1", "S2", "S3", "101"}), paired);
    EXPECT_EQ(1000, points["S1"]->Number(10));
    EXPECT_EQ(5000, points["S1"]->Number(20));
    EXPECT_EQ(120.45, points["S1"]->Number(30));
    EXPECT_EQ(1020, points["101"]->Number(10));
    EXPECT_EQ(5010, points["101"]->Number(20));
    // No height, no Z: never a height of 0.
    EXPECT_FALSE(points["101"]->Has(30));
    EXPECT_FALSE(points["S3"]->Has(30));
    EXPECT_TRUE(points["S2"]->Has(30));
}

TEST(PointsDxf, NamesLieAFixedOffsetEastOfTheirPointsAndCodesBelowOnlyWithTheOption)
{
    DxfOptions options;
    const std::vector<Entity> plain = Section(Groups(PointsDxf(Survey(), options)), "ENTITIES");
    std::vector<std::string> texts;
    for (const Entity& entity : plain)
        if (entity.type == "TEXT")
            texts.push_back(entity.Text(1));
    // The default options draw names only, in the order of the points.
    EXPECT_EQ((std::vector<std::string>{"S1", "S2", "S3", "101"}), texts);

    options.codes = true;
    const std::vector<Entity> coded = Section(Groups(PointsDxf(Survey(), options)), "ENTITIES");
    std::vector<std::string> codes;
    // Each code text must come straight after its point's name text.
    for (std::size_t i = 0; i < coded.size(); ++i) {
        if (coded[i].Text(8) != "CODES")
            continue;
        codes.push_back(coded[i].Text(1));
        // Below its point's name: 1.5 × $PDSIZE further south.
        ASSERT_GT(i, 0u);
        const Entity& name = coded[i - 1];
        EXPECT_EQ("TEXT", name.type);
        EXPECT_EQ(name.Number(10), coded[i].Number(10));
        // With a symbol size of 1, a code sits at the name's X and 1.5 lower in north.
        EXPECT_NEAR(name.Number(20) - 1.5, coded[i].Number(20), 1e-9);
        // The code text's height equals the symbol size, 1 here.
        EXPECT_EQ(1.0, coded[i].Number(40));
    }
    // S3 has no code: no text for it.
    EXPECT_EQ((std::vector<std::string>{"BP", "TRV", "FENCE"}), codes);
}

TEST(PointsDxf, LegsAreLinesBetweenFixedEndsWithHeightsOnlyWhereBothHaveOne)
{
    const std::vector<Entity> entities = Section(Groups(PointsDxf(Survey(), DxfOptions())), "ENTITIES");
    std::vector<const Entity*> lines;
    for (const Entity& entity : entities)
        if (entity.type == "LINE")
            lines.push_back(&entity);
    // S3–102 has no end at 102, which is not fixed.
    ASSERT_EQ(2u, lines.size());
    EXPECT_EQ("TRAVERSE_LEGS", lines[0]->Text(8));
    // Ends are written east as X and north as Y: S1 at 1000, 5000, 120.45 and S2 at 1100, 5000,
    // 121.5.
    EXPECT_EQ((std::vector<double>{1000, 5000, 120.45, 1100, 5000, 121.5}),
              (std::vector<double>{lines[0]->Number(10), lines[0]->Number(20), lines[0]->Number(30),
                                   lines[0]->Number(11), lines[0]->Number(21), lines[0]->Number(31)}));
    EXPECT_FALSE(lines[1]->Has(30));
    EXPECT_FALSE(lines[1]->Has(31));
    EXPECT_EQ(5040, lines[1]->Number(21));
}

TEST(PointsDxf, ACommentBeforeTheHeaderGivesTheChecks)
{
    PartPoints part;
    part.points = {Row(L"S1", PlanePoint{0, 0}, std::nullopt, Fixed::Given)};
    // With no checks the first group is a 999 comment saying so.
    EXPECT_EQ((Group{999, "gts7-import point list; no checks"}), Groups(PointsDxf(FilePoints{part}, DxfOptions()))[0]);
    part.checks = {Check{L"101", L"S2", 0.012, -0.004}, Check{L"102", L"S3", 0.003, 0.02}};
    // The second check has no height, so the largest in height is -0.004 at 101 and an empty
    // height prints as a dash.
    part.checks.back().height.reset();
    const std::vector<Group> groups = Groups(PointsDxf(FilePoints{part}, DxfOptions()));
    EXPECT_EQ((Group{999, "gts7-import point list; 2 checks, largest in plan 0.012 at 101 from S2, largest in "
                          "height -0.004 at 101 from S2"}),
              groups[0]);
    // Each check follows on a comment of its own, before the header.
    EXPECT_EQ((Group{999, "check of 101 from S2, part 1: in plan 0.012, in height -0.004"}), groups[1]);
    EXPECT_EQ((Group{999, "check of 102 from S3, part 1: in plan 0.003, in height -"}), groups[2]);
    // The comments come before the first section.
    EXPECT_EQ((Group{0, "SECTION"}), groups[3]);
}

TEST(PointsDxf, ADrawingWithoutPointsStillOpens)
{
    const std::vector<Group> groups = Groups(PointsDxf(FilePoints{}, DxfOptions()));
    // A drawing with no points still declares layer 0, has an empty ENTITIES section, and writes
    // $PDSIZE 1.000, the size for a span of 0.
    EXPECT_EQ(std::set<std::string>{"0"}, DeclaredLayers(groups));
    EXPECT_TRUE(Section(groups, "ENTITIES").empty());
    std::map<std::string, Entity> header = Header(groups);
    EXPECT_EQ("1.000", header["$PDSIZE"].Text(40));
}

// Cyrillic capitals and small letters at 0xC0 to 0xFF, as code page 1251
// has them; nothing else beyond ASCII.
bool Cyrillic(const std::wstring& character, std::string* bytes)
{
    // Stands in for a code page: one wide character from U+0410 to U+044F maps to 0xC0 plus its
    // offset, so U+041F gives 0xCF; anything else returns false and is escaped.
    const wchar_t c = character.at(0);
    if (character.size() != 1 || c < 0x0410 || c > 0x044F)
        return false;
    *bytes = std::string(1, static_cast<char>(0xC0 + (c - 0x0410)));
    return true;
}

struct TextRow {
    std::wstring text;
    // Expected text when the encoder above is given.
    std::string withPage; // with the Cyrillic code page
    std::string ascii;    // with none
};

std::ostream& operator<<(std::ostream& out, const TextRow& row)
{
    return out << row.ascii;
}

class DxfTextTable : public ::testing::TestWithParam<TextRow> {};

// ASCII passes through; a character the encoder cannot take becomes \U+ with four hex digits, and
// LF and 0x7F are escaped even though they are ASCII.
TEST_P(DxfTextTable, IsInTheCodePageWithEscapesForWhatItLacks)
{
    DxfOptions page;
    page.encode = Cyrillic;
    EXPECT_EQ(GetParam().withPage, DxfText(GetParam().text, page));
    EXPECT_EQ(GetParam().ascii, DxfText(GetParam().text, DxfOptions()));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DxfTextTable,
    ::testing::Values(TextRow{L"S1", "S1", "S1"}, TextRow{L"", "", ""},
                      TextRow{L"\x041F\x0421" L"1", "\xCF\xD1" "1", "\\U+041F\\U+0421" "1"},
                      TextRow{L"\x03A9", "\\U+03A9", "\\U+03A9"},
                      // A line break would end the group: it is escaped too.
                      TextRow{L"a\nb\x7F", "a\\U+000Ab\\U+007F", "a\\U+000Ab\\U+007F"},
                      TextRow{L"\u00E9t\u00E9", "\\U+00E9t\\U+00E9", "\\U+00E9t\\U+00E9"}));

TEST(DxfText, ACharacterBeyondFourHexDigitsBecomesTheReplacementCharacter)
{
    // U+1F600, a surrogate pair where wchar_t has 16 bits.
    const std::wstring face = sizeof(wchar_t) == 2 ? std::wstring(L"\xD83D\xDE00") : std::wstring(1, wchar_t(0x1F600));
    EXPECT_EQ("a\\U+FFFDb", DxfText(L"a" + face + L"b", DxfOptions()));
}

struct SizeRow {
    double span;
    double size;
};

std::ostream& operator<<(std::ostream& out, const SizeRow& row)
{
    return out << "span " << row.span;
}

class SymbolSizeTable : public ::testing::TestWithParam<SizeRow> {};

// A span of zero, below zero or infinite gives 1; otherwise a hundredth of the span is rounded
// down, e.g. 99 to 0.5, 250 to 2, 700 to 5, 152.8 to 1, and 0.05 gives no less than 0.001.
TEST_P(SymbolSizeTable, IsAHundredthOfTheDrawingRoundedDown)
{
    EXPECT_DOUBLE_EQ(GetParam().size, SymbolSize(GetParam().span));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, SymbolSizeTable,
    ::testing::Values(SizeRow{0, 1}, SizeRow{-5, 1}, SizeRow{HUGE_VAL, 1}, SizeRow{100, 1}, SizeRow{152.8, 1},
                      SizeRow{99, 0.5}, SizeRow{250, 2}, SizeRow{700, 5}, SizeRow{2000, 20}, SizeRow{12, 0.1},
                      SizeRow{0.05, 0.001}));

} // namespace
