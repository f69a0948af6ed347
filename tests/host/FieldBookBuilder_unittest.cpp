// Where the host files what the plug-in delivers. The rules keep every
// value: nothing the plug-in sends may be dropped or overwrite another.
#include "host/FieldBook.h"

#include <gtest/gtest.h>

namespace {

class FieldBookBuilderTest : public ::testing::Test {
protected:
    Host::FieldBook book;
    Host::FieldBookBuilder builder{book};

    const Host::FileRecord& File() { return book.files.at(0); }
};

TEST_F(FieldBookBuilderTest, TargetSightedTwiceKeepsBothSightings)
{
    // BS B1 followed by HV and then SD: two sightings of one target.
    builder.BeginFile(L"a.txt");
    builder.BeginStation(L"S1");
    builder.BeginTarget(L"B1");
    builder.SetHorizontalAngle(10);
    builder.SetVerticalAngle(90);
    builder.SetHorizontalAngle(10.5);
    builder.SetVerticalAngle(90.5);
    builder.SetSlopeDistance(100);

    const Host::Target& target = File().stations.at(0).targets.at(0);
    ASSERT_EQ(2u, target.observations.size());
    EXPECT_EQ(10, *target.observations[0].horizontalAngle);
    EXPECT_FALSE(target.observations[0].slopeDistance);
    EXPECT_EQ(10.5, *target.observations[1].horizontalAngle);
    EXPECT_EQ(100, *target.observations[1].slopeDistance);
}

TEST_F(FieldBookBuilderTest, ValuesBeforeAnyStationOrTargetAreKept)
{
    // Resection observations of a file without STN arrive as targets of no
    // station; an SD line before any target still carries values.
    builder.BeginFile(L"a.txt");
    builder.SetDate(L"19981023");
    builder.SetHorizontalAngle(12.5);
    builder.BeginTarget(L"R1");
    builder.SetTargetHeight(1.5);

    EXPECT_EQ(L"19981023", *File().conditions.date);
    ASSERT_EQ(1u, File().stations.size());
    const Host::Station& station = File().stations[0];
    EXPECT_FALSE(station.name);
    ASSERT_EQ(2u, station.targets.size());
    EXPECT_FALSE(station.targets[0].name);
    EXPECT_EQ(12.5, *station.targets[0].observations.at(0).horizontalAngle);
    EXPECT_EQ(L"R1", *station.targets[1].name);
    EXPECT_EQ(1.5, *station.targets[1].targetHeight);
}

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
    builder.SetTemperature(20);

    const Host::Station& station = File().stations.at(0);
    EXPECT_EQ(1, *station.coordinates.at(0).y);
    EXPECT_EQ(2, *station.backsights.at(0).coordinates.at(0).y);
    EXPECT_EQ(3, *station.targets.at(0).coordinates.at(0).y);
    EXPECT_EQ(L"BP", *station.code);
    EXPECT_EQ(L"CP", *station.targets[0].code);
    EXPECT_EQ(20, *station.conditions.temperature);
    EXPECT_FALSE(File().conditions.temperature);
}

TEST_F(FieldBookBuilderTest, MessagesKeepTheLineTheyCameWith)
{
    builder.BeginFile(L"missing.txt");
    builder.ReportError(L"cannot open");
    builder.BeginFile(L"b.txt");
    builder.SetCurrentLine(4);
    builder.ReportError(L"line five");
    builder.SetCurrentLine(-1);
    builder.ReportError(L"whole file");

    ASSERT_EQ(2u, book.files.size());
    EXPECT_EQ(-1, book.files[0].messages.at(0).line);
    EXPECT_EQ(4, book.files[1].messages.at(0).line);
    EXPECT_EQ(-1, book.files[1].messages.at(1).line);
    EXPECT_EQ(3u, book.MessageCount());
}

} // namespace
