// Where the host files what the plug-in delivers. The calls are the ones
// the plug-in makes for the records named in the comments.
#include "host/book/FieldBookBuilder.h"

#include "tests/host/KeptStations.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <vector>

namespace {

// The builder files everything into book, but each station it finishes is handed to kept, and a
// finished station leaves the book (see the streaming test at the end), so the tests read stations
// through Stations() and everything else from the first FileRecord.
class FieldBookBuilderTest : public ::testing::Test {
protected:
    Host::FieldBook book;
    KeptStations kept;
    // Declared after book and kept so that both exist before the builder that is given them;
    // members are built in declaration order.
    Host::FieldBookBuilder builder{book, &kept};

    const Host::FileRecord& File() { return book.files.at(0); }
    const std::vector<Host::Station>& Stations() { return kept.stations[book.files.at(0).path]; }

    // A line as the import driver runs it: its index, the calls, progress.
    template <class Calls>
    void Line(int index, Calls calls)
    {
        // Most lines deliver nothing held back; only the STN line in the resection test passes
        // true.
        Line(index, false, calls);
    }
    template <class Calls>
    void Line(int index, bool deliversHeldBack, Calls calls)
    {
        // The line index comes first so that every value delivered by calls() is tagged with that
        // line.
        builder.SetCurrentLine(index, deliversHeldBack);
        calls();
        // Stands for the driver's progress report after each line; the resection test moves it to
        // 100, after which deliveries carry Host::EndOfPass instead of a line.
        builder.SetProgress(50);
    }
};

TEST_F(FieldBookBuilderTest, EachLineIsASightingOfItsOwnEvenWhenAValueWasRejected)
{
    // STN A / BS B / SD ,90.0000,10.0 (no horizontal angle) / HD 10.0000,5.000,0.100
    builder.BeginFile(L"a.txt");
    // Progress 0 opens the pass before the first line, as the driver reports it.
    builder.SetProgress(0);
    Line(0, [&] { builder.BeginStation(L"A"); });
    Line(1, [&] { builder.BeginTarget(L"B"); });
    Line(2, [&] {
        builder.SetVerticalAngle(90);
        builder.SetSlopeDistance(10);
    });
    Line(3, [&] {
        builder.SetHorizontalAngle(10);
        builder.SetHorizontalDistance(5);
        builder.SetHeightDifference(0.1);
    });
    builder.Finish();

    // Finish hands the last station to the observer, so it is reached through Stations(), not the
    // book.
    const Host::Target& target = Stations().at(0).targets.at(0);
    ASSERT_EQ(2u, target.observations.size());
    const Host::Observation& slope = target.observations[0];
    EXPECT_EQ(2, slope.line);
    EXPECT_FALSE(slope.horizontalAngle);
    EXPECT_EQ(90, *slope.verticalAngle);
    EXPECT_EQ(10, *slope.slopeDistance);
    EXPECT_FALSE(slope.horizontalDistance);
    const Host::Observation& horizontal = target.observations[1];
    EXPECT_EQ(3, horizontal.line);
    EXPECT_EQ(10, *horizontal.horizontalAngle);
    EXPECT_FALSE(horizontal.verticalAngle);
    EXPECT_EQ(5, *horizontal.horizontalDistance);
    // The target keeps the line of its BS record, not of its sightings.
    EXPECT_EQ(1, target.line);
    EXPECT_FALSE(target.resection);
}

TEST_F(FieldBookBuilderTest, APointSightedAgainKeepsEverySightingWithItsLine)
{
    // STN T1 / BS A,1.600 / SD / BS A,1.700 / SD: two faces, another height.
    builder.BeginFile(L"a.txt");
    builder.SetProgress(0);
    Line(0, [&] { builder.BeginStation(L"T1"); });
    Line(1, [&] {
        builder.BeginTarget(L"A");
        builder.SetTargetHeight(1.6);
        builder.SetPointCode(L"TRV");
    });
    Line(2, [&] { builder.SetHorizontalAngle(0); });
    // The same point named again under the same station must not open a second target; it counts a
    // second record instead.
    Line(3, [&] {
        builder.BeginTarget(L"A");
        builder.SetTargetHeight(1.7);
        builder.SetPointCode(L"TRV");
    });
    Line(4, [&] { builder.SetHorizontalAngle(180); });
    builder.Finish();

    const Host::Station& station = Stations().at(0);
    ASSERT_EQ(1u, station.targets.size());
    const Host::Target& target = station.targets[0];
    EXPECT_EQ(2, target.records);
    // The target keeps the height of its first record (1.6); the second record's 1.7 lives only on
    // its own observation.
    EXPECT_EQ(1.6, *target.targetHeight);
    ASSERT_EQ(3u, target.observations.size());
    EXPECT_EQ(2, target.observations[0].line);
    // The second record's own height stays with it; its code is the same.
    EXPECT_EQ(3, target.observations[1].line);
    EXPECT_EQ(1.7, *target.observations[1].targetHeight);
    // The code is left empty because it repeats the target's TRV.
    EXPECT_FALSE(target.observations[1].code);
    EXPECT_EQ(4, target.observations[2].line);
    EXPECT_EQ(180, *target.observations[2].horizontalAngle);
    EXPECT_EQ(3u, File().counts.observations);
    EXPECT_EQ(1u, File().counts.targets);
}

TEST_F(FieldBookBuilderTest, HeldBackResectionObservationsAreMarkedWhereTheyArrived)
{
    // RES_OBS R1,1.600 / SD / STN P1 / SS 201 / SD / STN P2 / RES_OBS R2 /
    // SD: R1 waits through P1's line (no station was open yet) and arrives
    // at P2's, under P1, before P2 begins; R2 arrives after the last line.
    builder.BeginFile(L"a.txt");
    builder.SetProgress(0);
    Line(2, [&] { builder.BeginStation(L"P1"); });
    Line(3, [&] { builder.BeginTarget(L"201"); });
    Line(4, [&] { builder.SetSlopeDistance(18.294); });
    // STN delivers what was held back.
    Line(5, true, [&] {
        builder.BeginTarget(L"R1");
        builder.SetHorizontalAngle(0);
        builder.SetSlopeDistance(132.002);
        builder.SetTargetHeight(1.6);
        builder.BeginStation(L"P2");
    });
    // After progress reaches 100 there is no current line, so R2 and its observation carry
    // Host::EndOfPass.
    builder.SetProgress(100);
    builder.BeginTarget(L"R2");
    builder.SetSlopeDistance(97.829);
    builder.Finish();

    const Host::Station& first = Stations().at(0);
    ASSERT_EQ(2u, first.targets.size());
    EXPECT_FALSE(first.targets[0].resection);
    EXPECT_FALSE(first.targets[0].observations.at(0).resection);
    const Host::Target& r1 = first.targets[1];
    EXPECT_TRUE(r1.resection);
    EXPECT_EQ(5, r1.line);
    EXPECT_EQ(1.6, *r1.targetHeight);
    ASSERT_EQ(1u, r1.observations.size());
    EXPECT_TRUE(r1.observations[0].resection);
    EXPECT_EQ(5, r1.observations[0].line);
    // R2 is filed under P2, the second station, which was open when it arrived.
    const Host::Target& r2 = Stations().at(1).targets.at(0);
    EXPECT_TRUE(r2.resection);
    EXPECT_EQ(Host::EndOfPass, r2.line);
    EXPECT_EQ(Host::EndOfPass, r2.observations.at(0).line);
    EXPECT_TRUE(r2.observations.at(0).resection);
}

TEST_F(FieldBookBuilderTest, ValuesBeforeAnyStationOrTargetAreKept)
{
    // Resection observations of a file without STN arrive as targets of no
    // station; an SD line before any target still carries values.
    builder.BeginFile(L"a.txt");
    // With no station yet, the date goes to the file's conditions.
    builder.SetDate(L"19981023");
    // An angle with no station and no target makes the builder open a nameless station and a
    // nameless target to hold it; R1 becomes the second target of that station.
    builder.SetHorizontalAngle(12.5);
    builder.BeginTarget(L"R1");
    builder.SetTargetHeight(1.5);
    builder.Finish();

    EXPECT_EQ(L"19981023", *File().conditions.date);
    ASSERT_EQ(1u, Stations().size());
    const Host::Station& station = Stations()[0];
    EXPECT_FALSE(station.name);
    ASSERT_EQ(2u, station.targets.size());
    EXPECT_FALSE(station.targets[0].name);
    EXPECT_EQ(12.5, *station.targets[0].observations.at(0).horizontalAngle);
    EXPECT_EQ(L"R1", *station.targets[1].name);
    EXPECT_EQ(1.5, *station.targets[1].targetHeight);
}

// Each coordinate and code goes to the point named last: the station, then its backsight, then the
// target.
TEST_F(FieldBookBuilderTest, CoordinatesBelongToTheLastPointNamed)
{
    builder.BeginFile(L"a.txt");
    builder.BeginStation(L"S1");
    builder.SetPointCode(L"BP");
    builder.SetCoordinateY(1);
    builder.SetBacksightPoint(L"S4");
    builder.SetBacksightAngle(0);
    builder.SetCoordinateY(2);
    builder.BeginTarget(L"T1");
    builder.SetCoordinateY(3);
    builder.SetPointCode(L"CP");
    // A temperature after a target still belongs to the station, and the file's own conditions
    // stay empty.
    builder.SetTemperature(20);
    builder.Finish();

    const Host::Station& station = Stations().at(0);
    EXPECT_EQ(1, *station.coordinates.at(0).y);
    EXPECT_EQ(2, *station.backsights.at(0).coordinates.at(0).y);
    EXPECT_EQ(3, *station.targets.at(0).coordinates.at(0).y);
    EXPECT_EQ(L"BP", *station.code);
    EXPECT_EQ(L"CP", *station.targets[0].code);
    EXPECT_EQ(20, *station.conditions.temperature);
    EXPECT_FALSE(File().conditions.temperature);
}

// A download of two jobs: DATE, STN, sightings, then the next job's DATE
// and atmosphere before its first STN.
struct DateCase {
    const char* name;
    // When true, the second date arrives after a sighting; when false, right after STN CP1.
    bool sighted; // the station measured something before the second date
    // How many sections the file should hold; a section is begun by a date that follows sightings.
    std::size_t sections;
    // Index into File().sections of the section the second station should fall in.
    std::size_t secondStationSection;
};

class DateInABook : public FieldBookBuilderTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(DateInABook, AfterSightingsBeginsANewPart)
{
    const DateCase& row = GetParam();
    builder.BeginFile(L"a.txt");
    builder.SetCurrentLine(0);
    builder.SetDate(L"20240605");
    builder.SetCurrentLine(1);
    builder.BeginStation(L"CP1");
    if (row.sighted) {
        builder.SetCurrentLine(2);
        builder.BeginTarget(L"1");
        builder.SetHorizontalAngle(10);
    }
    builder.SetCurrentLine(3);
    builder.SetDate(L"20240606");
    builder.SetCurrentLine(4);
    builder.SetTemperature(21.5);
    builder.SetCurrentLine(5);
    builder.BeginStation(L"B1");
    builder.Finish();

    // The file keeps the first date in both cases.
    EXPECT_EQ(L"20240605", *File().conditions.date);
    ASSERT_EQ(row.sections, File().sections.size());
    const Host::Station& first = Stations().at(0);
    const Host::Station& second = Stations().at(1);
    EXPECT_EQ(0u, first.section);
    EXPECT_EQ(row.secondStationSection, second.section);
    if (row.sections == 1) {
        // Neither the date nor the atmosphere after it is CP1's.
        const Host::Section& part = File().sections[0];
        // The section starts at the second date's line (3), and B1 is station 1, the first station
        // filed after it.
        EXPECT_EQ(3, part.line);
        EXPECT_EQ(L"20240606", *part.conditions.date);
        EXPECT_EQ(21.5, *part.conditions.temperature);
        EXPECT_EQ(1u, part.firstStation);
        EXPECT_TRUE(first.conditions.Empty());
    } else {
        // A date right after STN is the station's own, as before.
        EXPECT_EQ(L"20240606", *first.conditions.date);
        EXPECT_EQ(21.5, *first.conditions.temperature);
    }
}

INSTANTIATE_TEST_SUITE_P(Rule, DateInABook,
                         ::testing::Values(DateCase{"AfterSightings", true, 1, 1},
                                           DateCase{"RightAfterTheStation", false, 0, 0}),
                         [](const ::testing::TestParamInfo<DateCase>& info) { return info.param.name; });

TEST_F(FieldBookBuilderTest, MessagesKeepTheLineTheyCameWith)
{
    builder.BeginFile(L"missing.txt");
    // A file that cannot be opened still gets its own FileRecord, carrying the message with line
    // -1.
    builder.ReportError(Host::Message{-1, L"cannot open", 101, "cannot open the file"});
    builder.BeginFile(L"b.txt");
    builder.SetCurrentLine(4);
    builder.ReportError(Host::Message{4, L"line five", 0, ""});
    // Line -1 stands for the whole file; the message keeps -1, not the last line set.
    builder.SetCurrentLine(-1);
    builder.ReportError(Host::Message{-1, L"whole file", 0, ""});
    builder.Finish();

    ASSERT_EQ(2u, book.files.size());
    EXPECT_EQ(101, book.files[0].messages.at(0).id);
    EXPECT_EQ(4, book.files[1].messages.at(0).line);
    EXPECT_EQ(-1, book.files[1].messages.at(1).line);
    // MessageCount sums the messages of every file: one in the first, two in the second.
    EXPECT_EQ(3u, book.MessageCount());
}

// Which units a station's lengths were read in: every setter of a length
// notes the unit in force, an angle notes none.
struct LengthCase {
    const char* name;
    // The setter under test; it is called once under feet and once under metres.
    void (Host::FieldBookBuilder::*set)(double);
    // Whether the setter is expected to note the unit: true for lengths and coordinates, false for
    // angles.
    bool length;
};

std::ostream& operator<<(std::ostream& out, const LengthCase& row)
{
    return out << row.name;
}

class LengthUnitsOfAStation : public FieldBookBuilderTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(LengthUnitsOfAStation, NoteTheUnitInForceWhenTheLengthArrived)
{
    // UNITS F / STN A / BS B / <the value> / UNITS M / STN C / BS D / <the value>
    builder.BeginFile(L"a.txt");
    builder.SetLinearUnit(Host::LinearUnit::Foot);
    builder.BeginStation(L"A");
    builder.BeginTarget(L"B");
    (builder.*GetParam().set)(1.5);
    builder.SetLinearUnit(Host::LinearUnit::Metre);
    builder.BeginStation(L"C");
    builder.BeginTarget(L"D");
    (builder.*GetParam().set)(1.5);
    builder.Finish();

    ASSERT_EQ(2u, Stations().size());
    const Host::LengthUnits& feet = Stations()[0].lengthUnits;
    const Host::LengthUnits& metres = Stations()[1].lengthUnits;
    // For an angle setter no flag is set under either unit.
    EXPECT_EQ(GetParam().length, feet.feet);
    EXPECT_FALSE(feet.metres);
    EXPECT_EQ(GetParam().length, metres.metres);
    EXPECT_FALSE(metres.feet);
}

INSTANTIATE_TEST_SUITE_P(
    Setters, LengthUnitsOfAStation,
    ::testing::Values(LengthCase{"InstrumentHeight", &Host::FieldBookBuilder::SetInstrumentHeight, true},
                      LengthCase{"TargetHeight", &Host::FieldBookBuilder::SetTargetHeight, true},
                      LengthCase{"SlopeDistance", &Host::FieldBookBuilder::SetSlopeDistance, true},
                      LengthCase{"HorizontalDistance", &Host::FieldBookBuilder::SetHorizontalDistance, true},
                      LengthCase{"HeightDifference", &Host::FieldBookBuilder::SetHeightDifference, true},
                      LengthCase{"CoordinateX", &Host::FieldBookBuilder::SetCoordinateX, true},
                      LengthCase{"CoordinateY", &Host::FieldBookBuilder::SetCoordinateY, true},
                      LengthCase{"CoordinateZ", &Host::FieldBookBuilder::SetCoordinateZ, true},
                      LengthCase{"HorizontalAngle", &Host::FieldBookBuilder::SetHorizontalAngle, false},
                      LengthCase{"VerticalAngle", &Host::FieldBookBuilder::SetVerticalAngle, false},
                      LengthCase{"BacksightAngle", &Host::FieldBookBuilder::SetBacksightAngle, false}),
    [](const ::testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST_F(FieldBookBuilderTest, AUnitSwitchedWithinAStationLeavesItWithBoth)
{
    // UNITS F / STN A,5.000 / UNITS M / BS B / SD ...,100.000
    builder.BeginFile(L"a.txt");
    builder.SetLinearUnit(Host::LinearUnit::Foot);
    builder.BeginStation(L"A");
    // The instrument height arrives under feet, the slope distance under metres, both for station
    // A.
    builder.SetInstrumentHeight(5);
    builder.SetLinearUnit(Host::LinearUnit::Metre);
    builder.BeginTarget(L"B");
    builder.SetSlopeDistance(100);
    builder.Finish();
    ASSERT_EQ(1u, Stations().size());
    EXPECT_TRUE(Stations()[0].lengthUnits.feet);
    EXPECT_TRUE(Stations()[0].lengthUnits.metres);
    // With both flags set, the test expects Throughout() to report Metre.
    EXPECT_EQ(Host::LinearUnit::Metre, Stations()[0].lengthUnits.Throughout());
}

// Streaming: each station reaches the observer once it is done, and is
// then gone from the book, so a long book is not held whole.
class Recorder : public Host::BookObserver {
public:
    // Records events in arrival order so the test can check the order of station, part and file.
    void StationDone(const Host::FileRecord&, const Host::Station& station) override
    {
        events.push_back(L"station " + station.name.value_or(L"?"));
    }
    void PartDone(const Host::FileRecord&, std::size_t part) override
    {
        events.push_back(L"part " + std::to_wstring(part));
    }
    void FileDone(const Host::FileRecord& file) override { events.push_back(L"file " + file.path); }

    std::vector<std::wstring> events;
};

TEST(FieldBookStreaming, StationsGoToTheObserverAsTheyAreDone)
{
    Host::FieldBook book;
    Recorder recorder;
    Host::FieldBookBuilder builder(book, &recorder);
    builder.BeginFile(L"a.txt");
    builder.BeginStation(L"S1");
    builder.BeginTarget(L"T1");
    builder.SetSlopeDistance(10);
    // While S1 is still open nothing is reported.
    EXPECT_TRUE(recorder.events.empty());
    // Beginning S2 finishes S1, and only then does S1 reach the observer.
    builder.BeginStation(L"S2");
    EXPECT_EQ(std::vector<std::wstring>{L"station S1"}, recorder.events);
    // Beginning the next file finishes S2, part 0 and a.txt; Finish reports b.txt's part and file,
    // even though b.txt has no station.
    builder.BeginFile(L"b.txt");
    builder.Finish();

    EXPECT_EQ((std::vector<std::wstring>{L"station S1", L"station S2", L"part 0", L"file a.txt", L"part 0",
                                         L"file b.txt"}),
              recorder.events);
    // The counts still hold both stations, although they have left the book.
    EXPECT_EQ(2u, book.files[0].counts.stations);
    EXPECT_EQ(1u, book.files[0].counts.observations);
}

} // namespace
