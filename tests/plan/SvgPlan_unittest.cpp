// The SVG plan as a document: escaping, page size, text sizes, what it
// says when there is nothing to draw, local frames and codes. Every
// document these tests make is also kept in the build's plan folder,
// where a later test checks that it parses as XML.
#include "tests/plan/SurveyBuilder.h"

#include "tests/support/Fixtures.h"

#include "host/plan/LabelPlacer.h"
#include "host/plan/SvgCanvas.h"
#include "host/plan/SvgPlan.h"
#include "host/plan/Symbols.h"
#include "host/plan/Xml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using namespace Host::Plan;
using PlanTest::Direction;
using PlanTest::Polar;
using PlanTest::SurveyBuilder;

void Keep(const std::string& name, const std::string& svg)
{
    const std::filesystem::path folder(HostPath(GTS7_PLAN_OUTPUT_DIR));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / ("unit-" + name + ".svg"), std::ios::binary) << svg;
}

std::string Draw(const std::string& keepAs, const Survey& survey, bool codes = false)
{
    PlanCaption caption;
    caption.file = L"book.txt";
    caption.device = "Topcon";
    DrawOptions options;
    options.codes = codes;
    SectionPlan part;
    part.date = L"20240702";
    part.plan = ComputePlan(survey);
    const std::string svg = DrawPlan(FilePlan{part}, caption, options);
    Keep(keepAs, svg);
    return svg;
}

struct EscapeCase {
    std::wstring text;
    std::string xml;
};

class XmlEscaping : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(XmlEscaping, LeavesNothingThatBreaksTheDocument)
{
    EXPECT_EQ(GetParam().xml, XmlText(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, XmlEscaping,
    ::testing::Values(EscapeCase{L"101", "101"}, EscapeCase{L"<1>", "&lt;1&gt;"},
                      EscapeCase{L"W&D", "W&amp;D"}, EscapeCase{L"\"a\" 'b'", "&quot;a&quot; &apos;b&apos;"},
                      EscapeCase{L"\u0420\u0435\u043f\u0435\u0440", "\xD0\xA0\xD0\xB5\xD0\xBF\xD0\xB5\xD1\x80"},
                      // Control characters are not allowed in XML at all.
                      EscapeCase{L"a\x01z\x1b", "a\xEF\xBF\xBDz\xEF\xBF\xBD"},
                      EscapeCase{L"tab\there", "tab\there"}, EscapeCase{L"\uFFFE", "\xEF\xBF\xBD"}));

const Survey& Hostile()
{
    static const Survey survey = SurveyBuilder()
                                     .Known(L"K<1>", 0, 0)
                                     .Known(L"K&2", 100, 0)
                                     .Station(L"K<1>", {Direction(L"K&2", 0), Polar(L"\u0420\u0435\u043f\u0435\u0440", 45, 30),
                                                        Polar(L"\"q\"", 90, 20), Direction(L"a]]>b", 200)},
                                              L"K&2")
                                     .Build();
    return survey;
}

TEST(SvgPlan, PointNamesOfAnyCharacterAreEscaped)
{
    const std::string svg = Draw("hostile-names", Hostile());
    EXPECT_NE(std::string::npos, svg.find(">K&lt;1&gt;<")) << svg;
    // K&2 served only to orient: beyond the sheet, named at its edge.
    EXPECT_NE(std::string::npos, svg.find(">K&amp;2 100.0 m<"));
    EXPECT_EQ(std::string::npos, svg.find("K&2"));
    EXPECT_NE(std::string::npos, svg.find(">\xD0\xA0\xD0\xB5\xD0\xBF\xD0\xB5\xD1\x80<"));
    EXPECT_NE(std::string::npos, svg.find(">&quot;q&quot;<"));
    EXPECT_NE(std::string::npos, svg.find(">a]]&gt;b<"));
    EXPECT_EQ(std::string::npos, svg.find("K<1>"));
}

TEST(SvgPlan, IsAnA4PageInMillimetresWithNoTextUnderTwoAndAHalf)
{
    const std::string svg = Draw("a4", Hostile());
    EXPECT_NE(std::string::npos, svg.find("width=\"297mm\" height=\"210mm\" viewBox=\"0 0 297 210\""));
    const std::regex size("font-size=\"([0-9.]+)\"");
    int texts = 0;
    for (std::sregex_iterator match(svg.begin(), svg.end(), size), end; match != end; ++match) {
        EXPECT_GE(std::stod((*match)[1]), 2.5) << (*match)[0];
        ++texts;
    }
    // Every <text> carries its size.
    std::size_t count = 0;
    for (std::size_t at = svg.find("<text "); at != std::string::npos; at = svg.find("<text ", at + 1))
        ++count;
    EXPECT_EQ(count + 1, static_cast<std::size_t>(texts)) << "one more for the document's default";
}

TEST(SvgPlan, BookWithNoPlaceablePointSaysSo)
{
    const std::string svg = Draw("empty", SurveyBuilder().Build());
    EXPECT_NE(std::string::npos, svg.find(">Nothing to draw<"));
    EXPECT_NE(std::string::npos, svg.find("No point of this field book has a position"));
    // No map frame, no grid, no symbols: the page frame and the caption only.
    EXPECT_EQ(std::string::npos, svg.find("<polygon"));
    EXPECT_EQ(std::string::npos, svg.find("clip-path"));
}

TEST(SvgPlan, StationsThatCannotBeTiedInAreDrawnApartAndSaySo)
{
    const std::string svg = Draw("local-frames", SurveyBuilder()
                                                     .Known(L"K1", 0, 0)
                                                     .Known(L"K2", 100, 0)
                                                     .Known(L"P5", 50, 50)
                                                     .Station(L"K1", {Direction(L"K2", 0), Polar(L"11", 45, 30)}, L"K2")
                                                     .Station(L"U7", {Polar(L"21", 90, 20)})
                                                     .Station(L"P5", {Polar(L"31", 0, 15)})
                                                     .Build());
    EXPECT_NE(std::string::npos, svg.find(">U7 \xE2\x80\x94 not oriented<"));
    EXPECT_NE(std::string::npos, svg.find(">P5 \xE2\x80\x94 not oriented<"));
    // P5 has a position: in the common frame it is marked where it stands.
    EXPECT_NE(std::string::npos, svg.find(">P5 (not oriented)<"));
    EXPECT_NE(std::string::npos, svg.find("Not oriented, drawn apart in local frames: U7, P5"));
}

TEST(SvgPlan, CodesJoinTheLabelsOnRequest)
{
    Survey survey = SurveyBuilder().Known(L"A", 0, 0).Known(L"M", 100, 0).Station(L"A", {Direction(L"M", 0), Polar(L"12", 90, 20)}, L"M").Build();
    survey.stations[0].targets[1].code = L"W&D";
    EXPECT_EQ(std::string::npos, Draw("without-codes", survey).find("W&amp;D"));
    EXPECT_NE(std::string::npos, Draw("with-codes", survey, true).find(">12 W&amp;D<"));
}

TEST(SvgPlan, CaptionCarriesFileDateDeviceAndMisclosure)
{
    // S1 to S2 and back as a loop of three: S3 closes on S1 10 mm east.
    const Survey survey = SurveyBuilder()
                              .Known(L"S1", 0, 0)
                              .Known(L"M", 100, 0)
                              .Station(L"S1", {Direction(L"M", 0), Polar(L"S3", 0, 100), Polar(L"S2", 90, 100)}, L"M")
                              .Station(L"S2", {Polar(L"S1", 0, 100), Polar(L"S3", 45, 100 * std::sqrt(2.0))}, L"S1")
                              .Station(L"S3", {Polar(L"S2", 0, 100 * std::sqrt(2.0)), Polar(L"S1", 45, 100.01)}, L"S2")
                              .Build();
    const std::string svg = Draw("caption", survey);
    EXPECT_NE(std::string::npos, svg.find(">Plan of book.txt<"));
    EXPECT_NE(std::string::npos, svg.find("Date 2024-07-02 \xC2\xB7 Device type Topcon \xC2\xB7 Scale 1 : "));
    EXPECT_NE(std::string::npos,
              svg.find("Closed loop S1\xE2\x80\x93S2\xE2\x80\x93S3\xE2\x80\x93S1, 3 legs, 341.431 m: "
                       "\xCE\x94X -10.0 mm, \xCE\x94Y 0.0 mm, misclosure 10.0 mm = 1 : 34 000"))
        << svg;
}

std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// The group that `opening` begins, up to its end.
std::string Group(const std::string& svg, const std::string& opening)
{
    const std::size_t begin = svg.find(opening);
    return begin == std::string::npos ? std::string() : svg.substr(begin, svg.find("</g>", begin) - begin);
}

// A (0/0) faces A0 north, T1 100 m east, B known 100 m east of T1; T1-B
// measured `leg` long.
Survey Line(double leg)
{
    return SurveyBuilder()
        .Known(L"A", 0, 0)
        .Known(L"A0", 100, 0)
        .Known(L"B", 0, 200)
        .Station(L"A", {Polar(L"A0", 0, 100), Polar(L"T1", 90, 100)}, L"A0")
        .Station(L"T1", {Polar(L"A", 0, 100), Polar(L"B", 180, leg)}, L"A")
        .Build();
}

TEST(SvgPlan, GrossTraverseHasItsOwnClassAndDashedLegs)
{
    const std::string good = Draw("traverse-good", Line(100.01));
    const std::string gross = Draw("traverse-gross", Line(140));
    // Each traverse is one group: its legs as carried, A to T1 to B.
    const std::string legs = Group(good, "<g class=\"traverse\">");
    EXPECT_EQ(2u, Count(legs, "<line "));
    EXPECT_EQ(std::string::npos, legs.find("stroke-dasharray"));
    EXPECT_EQ(std::string::npos, good.find("traverse gross"));
    const std::string dashed = Group(gross, "<g class=\"traverse gross\">");
    EXPECT_EQ(2u, Count(dashed, "stroke-dasharray"));
    // The misclosure: the carried end point 40 m past B, labelled.
    EXPECT_NE(std::string::npos, gross.find("<g class=\"misclosure gross\">"));
    EXPECT_NE(std::string::npos, gross.find(">40.000 m<"));
    EXPECT_NE(std::string::npos, good.find(">10.0 mm<"));
}

TEST(SvgPlan, LegEndsWhereItWasMeasured)
{
    // 1 : 1 000 on paper, probably; wherever the scale, the last leg is
    // drawn 1.4 times as long as the first.
    const std::string svg = Draw("carried-leg", Line(140));
    const std::regex line("<line x1=\"([-0-9.]+)\" y1=\"([-0-9.]+)\" x2=\"([-0-9.]+)\" y2=\"([-0-9.]+)\"");
    const std::string legs = Group(svg, "<g class=\"traverse gross\">");
    std::vector<double> lengths;
    for (std::sregex_iterator match(legs.begin(), legs.end(), line), end; match != end; ++match)
        lengths.push_back(std::hypot(std::stod((*match)[3]) - std::stod((*match)[1]),
                                     std::stod((*match)[4]) - std::stod((*match)[2])));
    ASSERT_EQ(2u, lengths.size());
    EXPECT_NEAR(1.4, lengths[1] / lengths[0], 0.01);
}

TEST(SvgPlan, FarMarkIsAnArrowAtTheEdgeWithItsDistance)
{
    // M served only to orient A: 5 km north, far beyond the sheet.
    const std::string svg = Draw("far-mark", SurveyBuilder()
                                                 .Known(L"A", 0, 0)
                                                 .Known(L"M", 5000, 0)
                                                 .Station(L"A", {Direction(L"M", 0), Polar(L"1", 90, 30),
                                                                 Polar(L"2", 200, 40)},
                                                          L"M")
                                                 .Build());
    EXPECT_NE(std::string::npos, svg.find(">M 5000.0 m<"));
    EXPECT_EQ(std::string::npos, svg.find(">M<"));
}

TEST(SvgPlan, APointHasOneLabel)
{
    // K2 has coordinates, a ray to it from K1 and a shot from S2; 104 is
    // sighted by direction from two setups of S2.
    const std::string svg = Draw("one-label", SurveyBuilder()
                                                  .Known(L"K1", 0, 0)
                                                  .Known(L"K2", 50, 50)
                                                  .Station(L"K1", {Direction(L"K2", 45), Polar(L"S2", 90, 60)}, L"K2")
                                                  .Station(L"S2", {Polar(L"K1", 0, 60), Direction(L"104", 30),
                                                                   Polar(L"K2", 340, 53.85)},
                                                           L"K1")
                                                  .Station(L"S2", {Polar(L"K1", 0, 60), Direction(L"104", 30)}, L"K1")
                                                  .Build());
    EXPECT_EQ(1u, Count(svg, ">K2<"));
    EXPECT_EQ(1u, Count(svg, ">104<"));
}

TEST(SvgPlan, GivenPointsAloneAreANarrowKeyBesideTheLocalFrames)
{
    // P5 has coordinates but nothing to orient on: the common frame holds
    // it alone, the local frame its shots.
    const std::string svg = Draw("key", SurveyBuilder()
                                            .Known(L"P5", 50, 50)
                                            .Station(L"P5", {Polar(L"31", 0, 15), Polar(L"32", 120, 20)})
                                            .Build());
    const std::regex frame("<rect x=\"[0-9.]+\" y=\"[0-9.]+\" width=\"([0-9.]+)\" height=\"[0-9.]+\" fill=\"none\" "
                           "stroke=\"#000\" stroke-width=\"0.25\"/>");
    std::vector<double> widths;
    for (std::sregex_iterator match(svg.begin(), svg.end(), frame), end; match != end; ++match)
        widths.push_back(std::stod((*match)[1]));
    ASSERT_EQ(2u, widths.size());
    EXPECT_LT(widths[0], 70);  // the key
    EXPECT_GT(widths[1], 180); // the local frame
}

// Four stations within 300 m, each with coordinates and two side shots
// but nothing to orient on: a part of a book the common frame can only
// be a key of.
SectionPlan UnorientedPart(int part)
{
    SurveyBuilder book;
    for (int s = 0; s < 4; ++s) {
        const std::wstring name = L"P" + std::to_wstring(part) + std::to_wstring(s);
        book.Known(name, 1000 + 80 * s + 20 * part, 2000 + 60 * ((s * 3 + part) % 4));
        book.Station(name, {Polar(name + L"1", 40 + 17 * s, 12.5), Polar(name + L"2", 170 + 17 * s, 18.5)});
    }
    SectionPlan section;
    section.date = L"2024071" + std::to_wstring(part);
    section.plan = ComputePlan(book.Build());
    return section;
}

struct Polygon {
    std::vector<std::pair<double, double>> corners;
    std::string style;
};

std::vector<Polygon> Polygons(const std::string& svg)
{
    const std::regex polygon("<polygon points=\"([^\"]*)\" ([^/]*)/>");
    std::vector<Polygon> polygons;
    for (std::sregex_iterator match(svg.begin(), svg.end(), polygon), end; match != end; ++match) {
        Polygon shape;
        shape.style = (*match)[2];
        std::istringstream points((*match)[1].str());
        std::string pair;
        while (points >> pair) {
            const std::size_t comma = pair.find(',');
            shape.corners.emplace_back(std::stod(pair.substr(0, comma)), std::stod(pair.substr(comma + 1)));
        }
        polygons.push_back(shape);
    }
    return polygons;
}

class KeyOfParts : public ::testing::TestWithParam<int> {};

// The key of each part shows where its stations stand: spread over its
// width, under grid coordinates of the survey's own size.
TEST_P(KeyOfParts, ShowsWhereEachPartsStationsStand)
{
    const int parts = GetParam();
    FilePlan plan;
    for (int part = 0; part < parts; ++part)
        plan.push_back(UnorientedPart(part));
    PlanCaption caption;
    caption.file = L"parts.txt";
    const std::string svg = DrawPlan(plan, caption, DrawOptions());
    Keep("parts-" + std::to_string(parts), svg);

    const std::regex frame("<rect x=\"([0-9.]+)\" y=\"[0-9.]+\" width=\"([0-9.]+)\" height=\"([0-9.]+)\" "
                           "fill=\"none\" stroke=\"#000\" stroke-width=\"0.25\"/>");
    int keys = 0;
    for (std::sregex_iterator match(svg.begin(), svg.end(), frame), end; match != end; ++match) {
        const double left = std::stod((*match)[1]), width = std::stod((*match)[2]);
        // The hollow triangles of the stations not oriented: a key holds
        // them, a local frame none.
        double low = 1e9, high = -1e9;
        int stations = 0;
        for (const Polygon& shape : Polygons(svg)) {
            if (shape.style.find("fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.3\"") == std::string::npos)
                continue;
            const double x = shape.corners[0].first;
            if (x < left || x > left + width || shape.corners[0].second > 180)
                continue; // another part's, or the legend's
            low = std::min(low, x);
            high = std::max(high, x);
            ++stations;
        }
        if (stations == 0)
            continue;
        ++keys;
        EXPECT_EQ(4, stations);
        // 180 m east to west; the scale is the next round one that fits.
        EXPECT_GT(high - low, width / 3) << "key at " << left;
    }
    EXPECT_EQ(parts, keys);
    const std::regex grid(">X (-?[0-9]+)<");
    for (std::sregex_iterator match(svg.begin(), svg.end(), grid), end; match != end; ++match)
        EXPECT_LT(std::fabs(std::stod((*match)[1]) - 1150), 1000) << (*match)[0];
    if (parts == 3) {
        EXPECT_NE(std::string::npos, svg.find("1 more local frame did not fit"));
    }
}

INSTANTIATE_TEST_SUITE_P(Dated, KeyOfParts, ::testing::Values(2, 3));

TEST(SvgPlan, ScaleBarOfThousandsOfKilometresIsInKilometres)
{
    // Two stations 5000 km apart with nothing to orient on: the key's bar
    // is a round number of kilometres, not "1e+06 m".
    const std::string svg = Draw("far-apart", SurveyBuilder()
                                                  .Known(L"A", 0, 0)
                                                  .Known(L"B", 4000000, 3000000)
                                                  .Station(L"A", {Polar(L"1", 0, 10)})
                                                  .Station(L"B", {Polar(L"2", 0, 10)})
                                                  .Build());
    EXPECT_EQ(std::string::npos, svg.find("e+"));
    EXPECT_TRUE(std::regex_search(svg, std::regex(">[0-9 ]+ km<"))) << svg;
}

TEST(SvgPlan, ArrowHeadsPointClearly)
{
    // Twice as long as wide at least: nearly equilateral, no direction reads.
    SvgCanvas canvas(100, 100, "arrow");
    ArrowHead(canvas, 50, 50, 90, 2.2, "fill=\"#000\"");
    const std::vector<Polygon> shapes = Polygons(canvas.Finish());
    ASSERT_EQ(1u, shapes.size());
    const auto& c = shapes[0].corners;
    const double base = std::hypot(c[1].first - c[2].first, c[1].second - c[2].second);
    const double length = std::hypot(c[0].first - (c[1].first + c[2].first) / 2,
                                      c[0].second - (c[1].second + c[2].second) / 2);
    EXPECT_GE(length / base, 1.8);
}

TEST(SvgPlan, FarMarkArrowStaysOffTheGridCoordinates)
{
    // M lies due west of A on A's own grid line, X 0: the arrow at the
    // frame's left edge would stand on that line's coordinate.
    const std::string svg = Draw("far-mark-west", SurveyBuilder()
                                                      .Known(L"A", 0, 0)
                                                      .Known(L"M", 0, -5000)
                                                      .Station(L"A", {Direction(L"M", 0), Polar(L"1", 90, 30),
                                                                      Polar(L"2", 270, 30)},
                                                               L"M")
                                                      .Build());
    const std::smatch label = [&svg] {
        std::smatch match;
        std::regex_search(svg, match, std::regex("<text x=\"([0-9.]+)\" y=\"([0-9.]+)\" font-size=\"2.5\" "
                                                 "fill=\"#555\">X 0</text>"));
        return match;
    }();
    ASSERT_FALSE(label.empty()) << svg;
    const double x = std::stod(label[1]), y = std::stod(label[2]);
    const Box box{x - 0.5, y - 2.5, x + TextWidth("X 0", labelSize) + 0.5, y + 0.8};
    ASSERT_NE(std::string::npos, svg.find(">M 5000.0 m<"));
    for (const Polygon& shape : Polygons(svg))
        for (const auto& corner : shape.corners)
            EXPECT_FALSE(corner.first > box.left && corner.first < box.right && corner.second > box.top
                         && corner.second < box.bottom)
                << corner.first << "," << corner.second;
}

TEST(SvgPlan, LabelStandsClearBesideWhatCrowdsItsPoint)
{
    // Eight lines 3 mm long radiate from the point through every place
    // next to it; 2.5 mm further out there is room.
    LabelPlacer placer(Box{0, 0, 100, 100});
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 16; ++i) {
        const double a = i * pi / 8;
        placer.BlockLine(50, 50, 50 + 3 * std::cos(a), 50 + 3 * std::sin(a));
    }
    const LabelPlacer::Placement placed = placer.Place(50, 50, TextWidth("1099", labelSize), labelSize, 0.8);
    EXPECT_TRUE(placed.clear);
}

TEST(SvgPlan, FileThatCouldNotBeOpenedSaysSo)
{
    PlanCaption caption;
    caption.file = L"absent.txt";
    caption.facts.unread = "The file could not be opened";
    caption.messages = {"[101] cannot open"};
    const std::string svg = DrawPlan(FilePlan{SectionPlan()}, caption, DrawOptions());
    Keep("unread", svg);
    EXPECT_NE(std::string::npos, svg.find(">The file could not be opened<"));
    EXPECT_NE(std::string::npos, svg.find(">The plug-in reported [101] cannot open<"));
    EXPECT_EQ(std::string::npos, svg.find("Nothing to draw"));
}

TEST(SvgPlan, CaptionSaysWhatTheReportFound)
{
    PlanCaption caption;
    caption.file = L"cut.txt";
    caption.facts.inputEnd = ReportFacts::InputEnd{420, 3};
    SectionPlan part;
    part.plan = ComputePlan(Line(100));
    const std::string svg = DrawPlan(FilePlan{part}, caption, DrawOptions());
    Keep("input-end", svg);
    EXPECT_NE(std::string::npos, svg.find(">The input ended at byte 420, an end-of-file mark (0x1A): the 3 lines "
                                          "after it were not read, and are not drawn<"));
}

TEST(SvgPlan, SuspectIsMarkedWhereItStands)
{
    // T1-B 40 m long on a line whose two legs run due east: the misclosure
    // cannot tell them apart, and both are ringed on their middles.
    const std::string svg = Draw("suspect", Line(140));
    EXPECT_EQ(2u, Count(svg, "<g class=\"suspect\">"));
    EXPECT_EQ(2u, Count(svg, ">leg? 40.000 m long<"));
    EXPECT_NE(std::string::npos, svg.find(">Suspects the misclosure cannot tell apart: the leg A\xE2\x80\x93T1, "
                                          "40.000 m too long, or the leg T1\xE2\x80\x93" "B,<"));
}

} // namespace
