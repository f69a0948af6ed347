// What the import audit makes of a book's lines against the calls that
// arrived for them: the lines of the last pass counted and grouped, and
// every field that held a value and gave no call. The calls go through
// the host's recorder, as the plug-in makes them for the records named in
// the comments; the book is the host's one read of the lines given.
#include "host/session/ImportRecorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using HostKit::Slot;
using HostKit::TargetCall;

class NoDisplay : public Host::ImportObserver {
public:
    void FileBegun(const std::wstring&) override {}
    void Progress(float) override {}
    void Message(const std::wstring&, const Host::Message&) override {}
};

// The book's bytes: the lines, each ending in CR LF as instruments write them.
std::string Book(const std::vector<std::wstring>& lines)
{
    std::string bytes;
    for (const std::wstring& line : lines) {
        for (const wchar_t c : line)
            bytes += static_cast<char>(c);
        bytes += "\r\n";
    }
    return bytes;
}

// The target calls of an import, as the plug-in makes them, into the
// host's recorder.
class Calls {
public:
    Calls() : trace(false) {}

    void BeginFile(const std::string& bytes)
    {
        setup.read = [bytes](const std::wstring&) { return Host::BookCopy::OfBytes(bytes); };
        recorder.reset(new Host::ImportRecorder(book, audit, trace, display, setup));
        Text(Slot::BeginFile, L"a.txt");
    }
    void SetCurrentLine(int line)
    {
        TargetCall call(Slot::SetCurrentLine);
        call.integer = line;
        recorder->Called(call);
    }
    void SetProgress(float percent) { Number(Slot::SetProgress, percent); }
    void Rejected(Host::ValueKind kind, const wchar_t* text)
    {
        recorder->Rejected(kind == Host::ValueKind::Angle ? HostKit::Quantity::Angle : HostKit::Quantity::Length, text);
    }
    void BeginStation(const wchar_t* name) { Text(Slot::BeginStation, name); }
    void BeginTarget(const wchar_t* name) { Text(Slot::BeginTarget, name); }
    void SetTargetHeight(double value) { Number(Slot::SetTargetHeight, value); }
    void SetHorizontalAngle(double value) { Number(Slot::SetHorizontalAngle, value); }
    void SetVerticalAngle(double value) { Number(Slot::SetVerticalAngle, value); }
    void SetSlopeDistance(double value) { Number(Slot::SetSlopeDistance, value); }
    void SetInstrumentHeight(double value) { Number(Slot::SetInstrumentHeight, value); }
    void Finish() { recorder->Finish(); }

    const Host::LineReport& Report() const { return audit.Reports().at(0); }

private:
    void Text(Slot slot, const wchar_t* text)
    {
        TargetCall call(slot);
        call.text = text;
        recorder->Called(call);
    }
    void Number(Slot slot, double value)
    {
        TargetCall call(slot);
        call.number = value;
        recorder->Called(call);
    }

    Host::FieldBook book;
    Host::DeliveryAudit audit;
    HostKit::CallLog trace;
    NoDisplay display;
    Host::ImportSetup setup;
    std::unique_ptr<Host::ImportRecorder> recorder;
};

class DeliveryAuditTest : public ::testing::Test {
protected:
    Calls builder;

    const Host::LineReport& Report() const { return builder.Report(); }

    // A line as the import driver runs it: its index, the calls, progress.
    template <class Body>
    void Line(int index, Body calls)
    {
        builder.SetCurrentLine(index);
        calls();
        builder.SetProgress(50);
    }
};

TEST_F(DeliveryAuditTest, ReportCountsTheLinesOfTheLastPassAndGroupsTheSkippedOnes)
{
    // JOB / STN A / NOTE / RES_OBS R1 / HV (nothing accepted) / SD (R1's) /
    // blank / NOTE / JOB
    builder.BeginFile(Book({L"JOB", L"STN", L"NOTE", L"RES_OBS", L"HV", L"SD", L"", L"NOTE", L"JOB"}));
    // The dry pass: a rejection that the real pass repeats counts once.
    builder.SetProgress(0);
    Line(4, [&] { builder.Rejected(Host::ValueKind::Angle, L"9x.00.00"); });
    builder.SetProgress(100);
    builder.SetProgress(0);
    Line(1, [&] { builder.BeginStation(L"A"); });
    Line(4, [&] { builder.Rejected(Host::ValueKind::Angle, L"9x.00.00"); });
    builder.SetProgress(100);
    builder.BeginTarget(L"R1");
    builder.Finish();

    const Host::LineReport& report = Report();
    EXPECT_TRUE(report.read);
    EXPECT_EQ(9u, report.lines);
    EXPECT_EQ(1u, report.delivered);
    EXPECT_EQ(2u, report.resectionSet);
    EXPECT_EQ(1u, report.blank);
    EXPECT_EQ(5u, report.skipped);
    ASSERT_EQ(3u, report.words.size());
    EXPECT_EQ(L"JOB", report.words[0].word);
    EXPECT_EQ(2u, report.words[0].count);
    EXPECT_EQ((std::vector<int>{0, 8}), report.words[0].lines);
    EXPECT_EQ(L"NOTE", report.words[1].word);
    EXPECT_EQ((std::vector<int>{2, 7}), report.words[1].lines);
    EXPECT_EQ(L"HV", report.words[2].word);
    ASSERT_EQ(1u, report.rejected.size());
    EXPECT_EQ(4, report.rejected[0].line);
    EXPECT_EQ(Host::ValueKind::Angle, report.rejected[0].kind);
    EXPECT_EQ(L"9x.00.00", report.rejected[0].text);
}

// The fields each line's calls did not deliver. Resection sets deliver at
// a later line: their values are matched to the RES_OBS and SD lines that
// held them.
TEST_F(DeliveryAuditTest, ResectionSetsAreMatchedToTheLinesThatHeldThem)
{
    builder.BeginFile(Book({L"RES_OBS R1,1.600", L"SD 10.0000,45,100.000", L"RES_OBS R2,1.5x0",
                                         L"SD 20.0000,90.0000,50.000", L"STN S1", L"STN S2"}));
    builder.SetProgress(0);
    Line(0, [] {});
    Line(1, [] {}); // the vertical angle is refused before any converter
    Line(2, [&] { builder.Rejected(Host::ValueKind::Length, L"1.5x0"); });
    Line(3, [] {});
    Line(4, [&] { builder.BeginStation(L"S1"); });
    Line(5, [&] {
        builder.BeginTarget(L"R1");
        builder.SetHorizontalAngle(10);
        builder.SetSlopeDistance(100);
        builder.SetTargetHeight(1.6);
        builder.BeginTarget(L"R2");
        builder.SetHorizontalAngle(20);
        builder.SetVerticalAngle(90);
        builder.SetSlopeDistance(50);
        builder.BeginStation(L"S2");
    });
    builder.Finish();

    const std::vector<Host::FieldLoss>& lost = Report().fields;
    ASSERT_EQ(2u, lost.size());
    EXPECT_EQ(1, lost[0].line);
    EXPECT_EQ(2, lost[0].field);
    EXPECT_EQ(L"45", lost[0].text);
    EXPECT_EQ("angle text without '.' shorter than 7 characters", lost[0].reason);
    EXPECT_EQ(2, lost[1].line);
    EXPECT_EQ(2, lost[1].field);
    EXPECT_EQ("rejected by the converter", lost[1].reason);
}

TEST_F(DeliveryAuditTest, AnSdLineAfterTheSetWasDeliveredGoesToTheTarget)
{
    // RES_OBS R1 / STN S1 / STN S2 (delivers R1) / SD: to S2's target
    builder.BeginFile(Book({L"RES_OBS R1", L"STN S1", L"STN S2", L"SD 10.0000,90.0000,5"}));
    builder.SetProgress(0);
    Line(0, [] {});
    Line(1, [&] { builder.BeginStation(L"S1"); });
    Line(2, [&] {
        builder.BeginTarget(L"R1");
        builder.BeginStation(L"S2");
    });
    Line(3, [&] {
        builder.SetHorizontalAngle(10);
        builder.SetVerticalAngle(90);
        builder.SetSlopeDistance(5);
    });
    builder.Finish();
    EXPECT_TRUE(Report().fields.empty());
}

TEST_F(DeliveryAuditTest, ASetNeverDeliveredLosesItsFields)
{
    // The pass ended without delivering R1 (the plug-in broke off).
    builder.BeginFile(Book({L"STN S1", L"RES_OBS R1,1.600", L"SD 10.0000,90.0000,5"}));
    builder.SetProgress(0);
    Line(0, [&] { builder.BeginStation(L"S1"); });
    Line(1, [] {});
    Line(2, [] {});
    builder.Finish();
    std::vector<int> fields;
    for (const Host::FieldLoss& loss : Report().fields)
        fields.push_back(loss.line * 10 + loss.field);
    EXPECT_EQ((std::vector<int>{11, 12, 21, 22, 23}), fields);
}

TEST_F(DeliveryAuditTest, OnlyTheLastPassAndTheLinesItReachedCount)
{
    builder.BeginFile(Book({L"STN S1,1.500", L"HV 12.3000,90.0000", L"HV 1.0000,2.0000"}));
    // The dry pass delivers nothing to the host.
    builder.SetProgress(0);
    for (int line = 0; line < 3; ++line)
        Line(line, [] {});
    builder.SetProgress(100);
    // The real pass stops after line 1 (message 103).
    builder.SetProgress(0);
    Line(0, [&] {
        builder.BeginStation(L"S1");
        builder.SetInstrumentHeight(1.5);
    });
    Line(1, [&] { builder.SetHorizontalAngle(12.5); });
    builder.Finish();
    const std::vector<Host::FieldLoss>& lost = Report().fields;
    ASSERT_EQ(1u, lost.size());
    EXPECT_EQ(1, lost[0].line);
    EXPECT_EQ(2, lost[0].field);
    EXPECT_EQ("", lost[0].reason);
}

TEST_F(DeliveryAuditTest, GroupsShowTheFirstFewLinesAndCountThemAll)
{
    builder.BeginFile(Book(std::vector<std::wstring>(8, L"OFFSET")));
    builder.Finish();
    const Host::SkippedWord& group = Report().words.at(0);
    EXPECT_EQ(8u, group.count);
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4}), group.lines);
}

} // namespace
