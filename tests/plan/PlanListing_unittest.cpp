// The plan's part of the listings: the book model hands each station on
// as it is done and keeps none, so the plan computed part by part from that
// stream must be the one computed from the kept stations, for each file
// afresh; the listing shows each finished part's plan after its stations;
// the JSON names positions and misclosures in the delivered axes.
#include "host/book/FieldBookBuilder.h"
#include "host/listing/JsonListing.h"
#include "host/listing/Report.h"
#include "host/listing/TextListing.h"
#include "host/plan/FileRecordSurvey.h"
#include "host/plan/PartPlanner.h"
#include "host/plan/TraverseText.h"
#include "host/program/ImportFlow.h"

#include "tests/host/KeptStations.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <vector>

namespace {

using namespace Host::Plan;

// Delivers two books as the plug-in would. a.txt: a square loop of 100 m
// legs from S1 (X 1000, Y 5000), clockwise S1 east to S2, south to S3, west
// to S4 and north home; each station reads its backsight at Hz 0, and the
// last leg is 100.010 m, so the loop ends 10 mm north of S1. b.txt: one
// station with no coordinates and nothing known to orient on.
void DeliverBooks(Host::FieldBookBuilder& builder)
{
    struct Leg {
        const wchar_t* station;
        const wchar_t* back;
        const wchar_t* ahead;
        double hd;
    } legs[] = {
        {L"S1", L"S4", L"S2", 100},
        {L"S2", L"S1", L"S3", 100},
        {L"S3", L"S2", L"S4", 100},
        {L"S4", L"S3", L"S1", 100.01},
    };
    builder.BeginFile(L"a.txt");
    builder.SetProgress(0);
    for (const Leg& leg : legs) {
        builder.BeginStation(leg.station);
        if (leg.station == legs[0].station) {
            builder.SetCoordinateX(1000);
            builder.SetCoordinateY(5000);
        }
        builder.SetBacksightPoint(leg.back);
        if (leg.station == legs[0].station) {
            builder.SetCoordinateX(900);
            builder.SetCoordinateY(5000);
        }
        builder.BeginTarget(leg.back);
        builder.SetHorizontalAngle(0);
        builder.SetHorizontalDistance(100);
        // Turning right: the next station lies 90° left of the backsight.
        builder.BeginTarget(leg.ahead);
        builder.SetHorizontalAngle(270);
        builder.SetHorizontalDistance(leg.hd);
    }
    builder.BeginFile(L"b.txt");
    builder.SetProgress(0);
    builder.BeginStation(L"U");
    builder.BeginTarget(L"21");
    builder.SetHorizontalAngle(30);
    builder.SetHorizontalDistance(12);
    builder.Finish();
}

// An import as the host runs it: the book model hands each station and
// part on, the planner plans each part when it is done, and the listing
// shows it.
struct Streamed {
    Streamed(NorthAxis north, bool json, const std::function<void(Host::FieldBookBuilder&)>& deliver)
        : planner(north, GrossLimits()),
          listing(json ? Host::MakeJsonListing(out, north) : Host::MakeTextListing(out, north)),
          flow(report.book, report.audit, listing.get(), &planner, true)
    {
        listing->Begin(report);
        Host::FieldBookBuilder builder(report.book, &flow);
        deliver(builder);
        listing->End(report);
    }

    Host::StringOutput out;
    Host::Report report;
    PartPlanner planner;
    std::unique_ptr<Host::ListingWriter> listing;
    Host::ImportFlow flow;
};

// The survey of stations kept whole, every sighting with it.
Survey KeptSurvey(const std::vector<Host::Station>& stations, std::size_t first = 0,
                  std::size_t end = static_cast<std::size_t>(-1))
{
    SurveyRecorder recorder(NorthAxis::X);
    for (std::size_t i = first; i < stations.size() && i < end; ++i)
        recorder.Add(stations[i]);
    return recorder.Take({});
}

// The text of one file's section of the listing, from "File <path>" on.
std::string FilePart(const std::string& listing, const std::string& path)
{
    const std::size_t begin = listing.find("\nFile " + path + "\n");
    const std::size_t end = listing.find("\nFile ", begin + 1);
    return begin == std::string::npos ? std::string() : listing.substr(begin, end == std::string::npos ? end : end - begin);
}

TEST(PlanListing, TheStreamedListingChecksEachFileAsItsKeptRecordWould)
{
    const Streamed streamed(NorthAxis::X, false, DeliverBooks);
    const std::string& listing = streamed.out.Text();
    Host::FieldBook book;
    KeptStations kept;
    Host::FieldBookBuilder keeper(book, &kept);
    DeliverBooks(keeper);

    const std::string a = FilePart(listing, "a.txt");
    const std::string section = TraverseSection(ComputePlan(KeptSurvey(kept.stations[L"a.txt"])), NorthAxis::X);
    EXPECT_NE(std::string::npos, section.find("Closed loop S1\u2013S2\u2013S3\u2013S4\u2013S1, 4 legs, 400.010 m: "
                                              "\u0394X +10.0 mm, \u0394Y 0.0 mm, misclosure 10.0 mm = 1 : 40 000\n"))
        << section;
    // After the stations, before what the import left out.
    const std::size_t at = a.find(section);
    ASSERT_NE(std::string::npos, at) << a;
    EXPECT_GT(at, a.find("Target S1"));
    EXPECT_LT(at, a.find("Not imported"));

    // b.txt starts afresh: none of a.txt's stations, its own not oriented.
    EXPECT_NE(std::string::npos,
              FilePart(listing, "b.txt")
                  .find("\n  Traverse\n    No traverse: no station sights the next one with a distance.\n"
                        "    Not oriented, in local frames: U\n\n  Not imported"))
        << listing;

    // The kept plans, for --plan, are those of the whole records.
    const std::vector<FilePlan>& plans = streamed.flow.Plans();
    ASSERT_EQ(2u, plans.size());
    EXPECT_EQ(section, TraverseSection(plans[0].at(0).plan, NorthAxis::X));
    EXPECT_EQ(1u, plans[1].at(0).plan.stations.size());
}

// c.txt: the square loop of a.txt, dated, then a second job dated a day
// later that walks it again 10 km north with its last leg 20 mm long.
void DeliverTwoJobs(Host::FieldBookBuilder& builder)
{
    builder.BeginFile(L"c.txt");
    builder.SetProgress(0);
    const struct Leg {
        const wchar_t* station;
        const wchar_t* back;
        const wchar_t* ahead;
    } legs[] = {{L"S1", L"S4", L"S2"}, {L"S2", L"S1", L"S3"}, {L"S3", L"S2", L"S4"}, {L"S4", L"S3", L"S1"}};
    int line = 0;
    for (const double north : {1000.0, 11000.0}) {
        builder.SetCurrentLine(line++);
        builder.SetDate(north < 2000 ? L"20240605" : L"20240606");
        for (const Leg& leg : legs) {
            builder.SetCurrentLine(line++);
            builder.BeginStation(leg.station);
            if (leg.station == legs[0].station) {
                builder.SetCoordinateX(north);
                builder.SetCoordinateY(5000);
            }
            builder.SetBacksightPoint(leg.back);
            if (leg.station == legs[0].station) {
                builder.SetCoordinateX(north - 100);
                builder.SetCoordinateY(5000);
            }
            builder.BeginTarget(leg.back);
            builder.SetHorizontalAngle(0);
            builder.SetHorizontalDistance(100);
            builder.BeginTarget(leg.ahead);
            builder.SetHorizontalAngle(270);
            builder.SetHorizontalDistance(leg.station == legs[3].station && north > 2000 ? 100.02 : 100);
        }
    }
    builder.Finish();
}

TEST(PlanListing, EachPartOfABookIsPlannedOnItsOwn)
{
    const Streamed run(NorthAxis::X, false, DeliverTwoJobs);
    const std::string& text = run.out.Text();

    // Each part's traverse check follows its stations; the second part has
    // a heading named by its date.
    const std::size_t heading = text.find("\nSection 2024-06-06 of c.txt, from line 6\n");
    ASSERT_NE(std::string::npos, heading) << text;
    const std::size_t first = text.find("Closed loop S1\u2013S2\u2013S3\u2013S4\u2013S1, 4 legs, 400.000 m: "
                                        "\u0394X 0.0 mm, \u0394Y 0.0 mm, misclosure 0.0 mm\n");
    const std::size_t second = text.find("Closed loop S1\u2013S2\u2013S3\u2013S4\u2013S1, 4 legs, 400.020 m: "
                                         "\u0394X +20.0 mm, \u0394Y 0.0 mm, misclosure 20.0 mm = 1 : 20 000\n");
    EXPECT_LT(first, heading) << text;
    EXPECT_GT(second, heading) << text;
    EXPECT_LT(second, text.find("Not imported"));

    // The same plan as the kept stations give, part by part.
    ASSERT_EQ(1u, run.flow.Plans().size());
    const FilePlan& streamed = run.flow.Plans()[0];
    Host::FieldBook book;
    KeptStations kept;
    Host::FieldBookBuilder keeper(book, &kept);
    DeliverTwoJobs(keeper);
    const std::vector<Host::Station>& stations = kept.stations[L"c.txt"];
    ASSERT_EQ(2u, streamed.size());
    for (std::size_t i = 0; i < 2; ++i) {
        const SurveyPlan computed = ComputePlan(KeptSurvey(stations, i * 4, i * 4 + 4));
        EXPECT_EQ(TraverseSection(computed, NorthAxis::X), TraverseSection(streamed[i].plan, NorthAxis::X));
    }
    EXPECT_EQ(L"20240605", *streamed[0].date);
    EXPECT_EQ(-1, streamed[0].line);
    EXPECT_EQ(0, streamed[0].firstStation);
    EXPECT_EQ(L"20240606", *streamed[1].date);
    EXPECT_EQ(5, streamed[1].line);
    EXPECT_EQ(4, streamed[1].firstStation);
    // The second job's S1 stands where its own coordinates put it.
    EXPECT_EQ(11000, streamed[1].plan.stations[0].position.north);

    // The JSON runs through the parts in each list, with the file's indexes.
    const Streamed json(NorthAxis::X, true, DeliverTwoJobs);
    const nlohmann::json file = nlohmann::json::parse(json.out.Text())["files"].at(0);
    EXPECT_EQ(4, file["sections"].at(0)["firstStation"].get<int>());
    const nlohmann::json& plan = file["plan"];
    ASSERT_EQ(2u, plan["frames"].size());
    EXPECT_EQ(0, plan["frames"][0]["section"].get<int>());
    EXPECT_EQ(1, plan["frames"][1]["section"].get<int>());
    EXPECT_EQ(1, plan["stations"][4]["frame"].get<int>());
    EXPECT_EQ(nlohmann::json::parse("[[0, 1, 2, 3], [4, 5, 6, 7]]"), plan["runs"]);
    EXPECT_EQ(nlohmann::json::parse("[4, 5, 6, 7]"), plan["traverses"][1]["stations"]);
    EXPECT_EQ(1, plan["traverses"][1]["run"].get<int>());
    EXPECT_EQ(1, plan["traverses"][1]["frame"].get<int>());
    EXPECT_EQ(11000.02, plan["traverses"][1]["carriedEnd"]["x"].get<double>());
}

TEST(PlanListing, JsonGivesPositionsAndMisclosuresInTheDeliveredAxes)
{
    for (const NorthAxis north : {NorthAxis::X, NorthAxis::Y}) {
        SCOPED_TRACE(NorthName(north));
        const Streamed streamed(north, true, DeliverBooks);
        const std::string& text = streamed.out.Text();
        EXPECT_EQ(std::string::npos, text.find("-0,")) << "a rounded zero keeps no sign";
        const nlohmann::json files = nlohmann::json::parse(text)["files"];
        const nlohmann::json& a = files.at(0)["plan"];
        EXPECT_EQ(NorthName(north), a["north"]);

        // Delivered coordinates come back as delivered, whichever axis is north.
        const nlohmann::json& s1 = a["stations"][0];
        EXPECT_EQ("S1", s1["name"]);
        EXPECT_EQ(1000.0, s1["x"].get<double>());
        EXPECT_EQ(5000.0, s1["y"].get<double>());
        EXPECT_EQ("backsightHz", s1["orientedBy"]);
        EXPECT_EQ("S4", s1["orientedOn"]);

        const nlohmann::json& loop = a["traverses"].at(0);
        EXPECT_EQ("loop", loop["kind"]);
        EXPECT_EQ(nlohmann::json::array({0, 1, 2, 3}), loop["stations"]);
        EXPECT_EQ("S1", loop["closesOn"]);
        EXPECT_EQ(400.01, loop["length"].get<double>());
        EXPECT_EQ(0.01, loop["linear"]["length"].get<double>());
        EXPECT_EQ(40001, loop["linear"]["ratio"].get<int>());
        EXPECT_EQ("angleSum", loop["angular"]["kind"]);
        EXPECT_EQ(4, loop["angular"]["angles"].get<int>());

        // With north X, S4 lies south of S1 and the loop turns east to S2;
        // with north Y the same numbers put S4 west of S1 and S2 100 m
        // south (Y 4900). The last leg runs along X either way: north, or
        // east with north Y, so the miss is in X.
        const nlohmann::json& s2 = a["stations"][1];
        const nlohmann::json& misclosure = loop["linear"];
        EXPECT_EQ(1000.0, s2["x"].get<double>());
        EXPECT_EQ(north == NorthAxis::X ? 5100.0 : 4900.0, s2["y"].get<double>());
        EXPECT_EQ(0.01, misclosure["dX"].get<double>());
        EXPECT_EQ(0.0, misclosure["dY"].get<double>());
        EXPECT_EQ(0, s2["frame"].get<int>());
        EXPECT_EQ(a["stations"][1]["x"], a["frames"][0]["points"][2]["x"]) << a["frames"][0]["points"][2];

        // b.txt: its station in a local frame of its own, nothing checked.
        const nlohmann::json& b = files.at(1)["plan"];
        ASSERT_EQ(2u, b["frames"].size());
        EXPECT_EQ(0, b["frames"][1]["seed"].get<int>());
        EXPECT_EQ("localFrame", b["stations"][0]["orientedBy"]);
        EXPECT_TRUE(b["stations"][0]["common"].is_null());
        EXPECT_TRUE(b["traverses"].empty());
    }
}

// A target record that names no point gives no call, so the sightings
// after it reach the point before: each sighting knows the last record
// the book model saw before it, and those with the unnamed record in
// between are the ones that may belong to another point.
TEST(PlanListing, SightingsAfterARecordThatNamesNoPointAreKnown)
{
    Host::FieldBook book;
    KeptStations kept;
    Host::FieldBookBuilder builder(book, &kept);
    builder.BeginFile(L"ghost.txt");
    builder.SetProgress(0);
    builder.SetCurrentLine(4);
    builder.BeginStation(L"S1");
    builder.SetCurrentLine(10); // SS P5
    builder.BeginTarget(L"P5");
    builder.SetCurrentLine(11); // SD
    builder.SetHorizontalAngle(45);
    builder.SetHorizontalDistance(20);
    builder.SetCurrentLine(12); // SD, face two
    builder.SetHorizontalAngle(225);
    builder.SetCurrentLine(13); // SS ,1.500,GHOST: no call
    builder.SetCurrentLine(14); // SD, reaching P5
    builder.SetHorizontalAngle(120);
    builder.SetHorizontalDistance(35);
    builder.SetCurrentLine(15); // SD
    builder.SetHorizontalAngle(121);
    builder.SetCurrentLine(16); // SS P6
    builder.BeginTarget(L"P6");
    builder.SetCurrentLine(17);
    builder.SetHorizontalAngle(200);
    builder.Finish();

    const Survey survey = KeptSurvey(kept.stations[L"ghost.txt"]);
    ASSERT_EQ(2u, survey.stations[0].targets.size());
    std::vector<std::pair<int, int>> p5, p6;
    for (const Sighting& sighting : survey.stations[0].targets[0].sightings)
        p5.emplace_back(sighting.line, sighting.after);
    for (const Sighting& sighting : survey.stations[0].targets[1].sightings)
        p6.emplace_back(sighting.line, sighting.after);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{11, 10}, {12, 10}, {14, 10}, {15, 10}}), p5);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{17, 16}}), p6);
    for (const Sighting& sighting : survey.stations[0].targets[0].sightings)
        EXPECT_EQ(sighting.line > 13, PossiblyMisfiled(SightingSource{sighting.line, sighting.after, false}, {13}))
            << sighting.line;
    EXPECT_FALSE(PossiblyMisfiled(SightingSource{17, 16, false}, {13}));
}

} // namespace
