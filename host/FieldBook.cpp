/*
 * Builds a FieldBook from the plug-in's calls while keeping, per file line, a mask of the calls
 * that arrived there. Each value call first marks its line through Delivered, then finds or
 * creates its station, target, sighting or conditions, so values that come before any named point
 * still land somewhere. A held-back resection observation gathers its calls in a mask of its own,
 * which CheckDelivery later gives back to its RES_OBS and SD lines. BeginFile, a progress report
 * at 0 starting each pass, SetCurrentLine and Finish frame the calls.
 */
#include "host/FieldBook.h"

#include "host/DeliveryTable.h"
#include "host/Printable.h"
#include "host/TextForms.h"

#include <algorithm>

namespace Host {

namespace {

// How many line numbers a group of skipped lines shows.
const std::size_t ShownLines = 5;

// Compared against the current line's first word; a target begun at any other line counts as
// delivering its own values.
bool IsHeldBackDelivery(const std::wstring& word)
{
    // Only these records make the plug-in deliver the resection
    // observations it holds back; the target records deliver their own.
    return word == L"STN" || word == L"RES_OBS";
}

} // namespace

// Summed over every target's sightings, held-back ones included; StationDone adds it to the file's
// counts.
std::size_t Station::ObservationCount() const
{
    std::size_t count = 0;
    for (const Target& target : targets)
        count += target.observations.size();
    return count;
}

std::size_t FieldBook::MessageCount() const
{
    std::size_t count = 0;
    for (const FileRecord& file : files)
        count += file.messages.size();
    return count;
}

std::size_t FieldBook::RejectedCount() const
{
    std::size_t count = 0;
    for (const FileRecord& file : files)
        count += file.report.rejected.size();
    return count;
}

FieldBookBuilder::FieldBookBuilder(FieldBook& book, BookObserver* observer, bool keepStations)
    : book(book), observer(observer), keepStations(keepStations)
{
}

// Closes the previous file first, so its last station and report are finished before the new
// record is appended. Every per-file flag is reset, and arrived gets one zero mask per scanned
// line; an empty scan gives none, and Delivered grows it on demand.
void FieldBookBuilder::BeginFile(const std::wstring& path, LineScan lines)
{
    FileDone();
    book.files.emplace_back();
    book.files.back().path = path;
    fileOpen = true;
    scan = std::move(lines);
    arrived.assign(scan.Count(), 0);
    heldBack.clear();
    heldOpen = false;
    announced = 0;
    currentLine = -1;
    inLine = false;
    targetOpen = false;
    lastPoint = Point::None;
    lastCoded = Point::None;
}

FileRecord& FieldBookBuilder::CurrentFile()
{
    // A plug-in that delivers data before naming a file still has it kept.
    if (!fileOpen)
        BeginFile(std::wstring());
    return book.files.back();
}

void FieldBookBuilder::SetCurrentLine(int line)
{
    currentLine = line;
    inLine = line >= 0;
    heldOpen = false;
    if (line >= announced)
        announced = line + 1;
}

// Any progress report ends the current line. A report at or below 0 starts a pass, so the last
// pass's masks, held-back sets, announced count and rejected values replace earlier ones; messages
// and stations are kept.
void FieldBookBuilder::SetProgress(float percent)
{
    inLine = false;
    heldOpen = false;
    // Each pass starts at 0; what counts is the last one.
    if (percent <= 0 && fileOpen) {
        arrived.assign(arrived.size(), 0);
        heldBack.clear();
        announced = 0;
        CurrentFile().report.rejected.clear();
    }
}

void FieldBookBuilder::ReportError(const Message& message)
{
    CurrentFile().messages.push_back(message);
}

void FieldBookBuilder::DeclareResectionPoint(const std::wstring& name)
{
    std::vector<std::wstring>& points = CurrentFile().resectionPoints;
    if (std::find(points.begin(), points.end(), name) == points.end())
        points.push_back(name);
}

void FieldBookBuilder::Rejected(ValueKind kind, const std::wstring& text)
{
    CurrentFile().report.rejected.push_back(RejectedValue{DeliveryLine(), kind, text});
}

void FieldBookBuilder::UnitsSwitched()
{
    Delivered(Call::Units);
}

void FieldBookBuilder::Delivered(std::uint32_t call)
{
    if (heldOpen) {
        heldBack.back() |= call;
        call = Call::HeldBack;
    }
    if (!inLine)
        return;
    const std::size_t index = static_cast<std::size_t>(currentLine);
    if (index >= arrived.size())
        arrived.resize(index + 1, 0);
    arrived[index] |= call;
}

// True at the end of a pass, when no line is current, or at an STN or RES_OBS line.
bool FieldBookBuilder::HeldBack() const
{
    return !inLine || IsHeldBackDelivery(scan.WordOf(currentLine));
}

// Counts are added and the observer told before the station is moved into the file or, without
// keepStations, dropped.
void FieldBookBuilder::StationDone()
{
    if (!station)
        return;
    FileRecord& file = book.files.back();
    file.counts.targets += station->targets.size();
    file.counts.observations += station->ObservationCount();
    if (observer)
        observer->StationDone(file, *station);
    if (keepStations)
        file.stations.push_back(std::move(*station));
    station.reset();
}

// Each scanned line falls into one class, tested in order: delivered, blank, resection set,
// skipped. Skipped lines are grouped by first word with a count and at most ShownLines indexes.
void FieldBookBuilder::FileDone()
{
    if (!fileOpen)
        return;
    StationDone();
    FileRecord& file = book.files.back();
    LineReport& report = file.report;
    report.read = scan.Read();
    report.lines = scan.Count();
    // RES_OBS lines, and the first SD line after each, are a resection set
    // whose values the plug-in delivers later, at another line.
    bool setOpen = false;
    for (std::size_t index = 0; index < scan.Count(); ++index) {
        const std::wstring& word = scan.WordOf(static_cast<int>(index));
        // setOpen is read before this line updates it: in RES_OBS, SD, SD only the first SD
        // belongs to the set.
        const bool ofSet = word == L"RES_OBS" || (setOpen && word == L"SD");
        if (word == L"RES_OBS")
            setOpen = true;
        else if (word == L"SD")
            setOpen = false;
        if (index < arrived.size() && arrived[index] != 0) {
            ++report.delivered;
        } else if (word.empty()) {
            ++report.blank;
        } else if (ofSet) {
            ++report.resectionSet;
        } else {
            ++report.skipped;
            auto group = std::find_if(report.words.begin(), report.words.end(),
                                      [&word](const SkippedWord& skipped) { return skipped.word == word; });
            if (group == report.words.end()) {
                report.words.push_back(SkippedWord{word, 0, {}});
                group = report.words.end() - 1;
            }
            ++group->count;
            if (group->lines.size() < ShownLines)
                group->lines.push_back(static_cast<int>(index));
        }
    }
    // Runs while the file is still open, so the observer's FileDone sees the finished report.
    CheckDelivery(report);
    fileOpen = false;
    if (observer)
        observer->FileDone(file);
}

// A wide encoding discards the line counts, the lines having been split from the wrong characters;
// an unread scan checks nothing. Otherwise each announced line gets its call mask rebuilt and,
// with the rejections tagged to it, goes to DeliveryCheck, which fills report.fields.
void FieldBookBuilder::CheckDelivery(LineReport& report)
{
    report.inputEnd = scan.Bytes().end;
    report.encoding = scan.Bytes().encoding;
    if (report.encoding) {
        // Its lines are bytes of characters, none of them the book's.
        report.read = false;
        report.lines = report.delivered = report.resectionSet = report.blank = report.skipped = 0;
        report.words.clear();
        return;
    }
    if (!scan.Read())
        return;
    const CallSet ownValues = Call::BeginTarget | Call::TargetHeight;
    const CallSet setValues = Call::HorizontalAngle | Call::VerticalAngle | Call::SlopeDistance;
    DeliveryCheck check;
    std::vector<std::wstring> fields;
    std::vector<DeliveryCheck::Rejection> rejections;
    std::size_t rejected = 0;
    std::size_t observation = 0; // the next held-back observation
    CallSet set = 0;             // the one the last RES_OBS line began
    bool setOpen = false;        // and the next SD line fills it
    const std::size_t lines = std::min(scan.Count(), static_cast<std::size_t>(announced));
    for (std::size_t index = 0; index < lines; ++index) {
        const int line = static_cast<int>(index);
        const std::wstring& word = scan.WordOf(line);
        CallSet calls = index < arrived.size() ? arrived[index] : 0;
        if (word == L"RES_OBS") {
            // The n-th RES_OBS line takes the n-th held-back set, or an empty one when fewer
            // arrived. Example: a set of BeginTarget, TargetHeight, HorizontalAngle and
            // SlopeDistance gives its RES_OBS line the first two and the next SD line the last
            // two.
            set = observation < heldBack.size() ? heldBack[observation] : 0;
            ++observation;
            calls = set & ownValues;
            setOpen = true;
        } else if (word == L"SD" && setOpen) {
            setOpen = false;
            // Unless a station came between, and it went to the target.
            if ((calls & setValues) == 0)
                calls |= set & setValues;
        }
        rejections.clear();
        // One cursor advances through the rejected list as lines rise; an entry is matched only to
        // its own line, and entries at EndOfPass are passed over.
        for (; rejected < report.rejected.size() && report.rejected[rejected].line <= line; ++rejected)
            if (report.rejected[rejected].line == line)
                rejections.push_back({report.rejected[rejected].kind, report.rejected[rejected].text});
        // Blank lines skip the check only after their rejections are consumed, keeping the cursor
        // in step.
        if (word.empty())
            continue;
        scan.FieldsOf(line, fields);
        check.Line(line, word, fields, calls, rejections, report.fields);
    }
}

void FieldBookBuilder::Finish()
{
    FileDone();
}

// CurrentFile comes first so book.files.back() exists for StationDone; heldOpen is closed so this
// call marks the line itself. section counts the parts begun so far, matching Station::section.
void FieldBookBuilder::BeginStation(const std::wstring& name)
{
    CurrentFile();
    StationDone();
    heldOpen = false;
    Delivered(Call::BeginStation);
    station.emplace();
    station->name = name;
    station->line = DeliveryLine();
    station->section = book.files.back().sections.size();
    ++book.files.back().counts.stations;
    targetOpen = false;
    lastPoint = Point::Station;
    lastCoded = Point::Station;
}

// Creates an unnamed station when values come before any BeginStation, counting it like a named
// one but leaving lastPoint and lastCoded as they were.
Station& FieldBookBuilder::CurrentStation()
{
    CurrentFile();
    if (!station) {
        station.emplace();
        station->line = DeliveryLine();
        station->section = book.files.back().sections.size();
        ++book.files.back().counts.stations;
        targetOpen = false;
    }
    return *station;
}

void FieldBookBuilder::SetInstrumentHeight(double value)
{
    Delivered(Call::InstrumentHeight);
    CurrentStation().instrumentHeight = value;
}

void FieldBookBuilder::MarkStationBP()
{
    Delivered(Call::MarkStationBP);
    CurrentStation().basePoint = true;
}

// Closing heldOpen before pushing a new set keeps an earlier set from taking this call; reopening
// it makes BeginTarget the new set's first bit. A name already used at this station reuses its
// target, which keeps its first record's line and resection flag.
void FieldBookBuilder::BeginTarget(const std::wstring& name)
{
    // A held-back resection observation begins: its values are its own.
    const bool held = HeldBack();
    heldOpen = false;
    if (held)
        heldBack.push_back(0);
    heldOpen = held;
    Delivered(Call::BeginTarget);
    Station& current = CurrentStation();
    const auto same = std::find_if(current.targets.begin(), current.targets.end(),
                                   [&name](const Target& known) { return known.name && *known.name == name; });
    if (same != current.targets.end()) {
        target = static_cast<std::size_t>(same - current.targets.begin());
    } else {
        current.targets.emplace_back();
        current.targets.back().name = name;
        current.targets.back().line = DeliveryLine();
        current.targets.back().resection = held;
        target = current.targets.size() - 1;
    }
    ++current.targets[target].records;
    newRecord = true;
    targetOpen = true;
    lastPoint = Point::Target;
    lastCoded = Point::Target;
}

// Values before any BeginTarget at this station go to an unnamed target counted as one record.
Target& FieldBookBuilder::CurrentTarget()
{
    Station& current = CurrentStation();
    if (!targetOpen) {
        current.targets.emplace_back();
        current.targets.back().line = DeliveryLine();
        current.targets.back().records = 1;
        target = current.targets.size() - 1;
        newRecord = true;
        targetOpen = true;
    }
    return current.targets[target];
}

Observation& FieldBookBuilder::CurrentObservation()
{
    Target& current = CurrentTarget();
    const int line = DeliveryLine();
    // What one line delivers to a point is one sighting. A held-back set
    // delivers several points in one line, each after its own BeginTarget.
    if (current.observations.empty() || current.observations.back().line != line || newRecord) {
        current.observations.emplace_back();
        current.observations.back().line = line;
        current.observations.back().resection = HeldBack();
        newRecord = false;
    }
    return current.observations.back();
}

void FieldBookBuilder::SetObservation(std::optional<double> Observation::*slot, double value)
{
    Delivered(slot == &Observation::horizontalAngle      ? Call::HorizontalAngle
              : slot == &Observation::verticalAngle      ? Call::VerticalAngle
              : slot == &Observation::slopeDistance      ? Call::SlopeDistance
              : slot == &Observation::horizontalDistance ? Call::HorizontalDistance
                                                         : Call::HeightDifference);
    Observation& observation = CurrentObservation();
    if (observation.*slot) {
        // The same value twice in one line: keep both as sightings.
        Target& current = CurrentTarget();
        current.observations.emplace_back();
        current.observations.back().line = observation.line;
        current.observations.back().resection = observation.resection;
        current.observations.back().*slot = value;
        return;
    }
    observation.*slot = value;
}

// The first height belongs to the target; a differing later one goes to the current sighting, and
// an equal one is dropped.
void FieldBookBuilder::SetTargetHeight(double value)
{
    Delivered(Call::TargetHeight);
    Target& current = CurrentTarget();
    if (!current.targetHeight)
        current.targetHeight = value;
    else if (*current.targetHeight != value)
        CurrentObservation().targetHeight = value;
}

// Unless a target was the last point begun, the code goes to the station, creating an unnamed one
// if needed; on a target, the first code stays and a differing one goes to the sighting.
void FieldBookBuilder::SetPointCode(const std::wstring& code)
{
    Delivered(Call::PointCode);
    if (lastCoded != Point::Target) {
        CurrentStation().code = code;
        return;
    }
    Target& current = CurrentTarget();
    if (!current.code)
        current.code = code;
    else if (*current.code != code)
        CurrentObservation().code = code;
}

void FieldBookBuilder::SetBacksightPoint(const std::wstring& name)
{
    Delivered(Call::BacksightPoint);
    Station& current = CurrentStation();
    current.backsights.emplace_back();
    current.backsights.back().point = name;
    current.backsights.back().line = DeliveryLine();
    lastPoint = Point::Backsight;
}

// An angle joins the last backsight only when it came at the same line and has none yet; otherwise
// it starts an unnamed backsight.
void FieldBookBuilder::SetBacksightAngle(double value)
{
    Delivered(Call::BacksightAngle);
    std::vector<Backsight>& backsights = CurrentStation().backsights;
    if (backsights.empty() || backsights.back().angle || backsights.back().line != DeliveryLine()) {
        backsights.emplace_back();
        backsights.back().line = DeliveryLine();
    }
    backsights.back().angle = value;
}

void FieldBookBuilder::SetCoordinate(std::optional<double> Coordinates::*slot, double value)
{
    Delivered(slot == &Coordinates::y ? Call::CoordinateY : slot == &Coordinates::x ? Call::CoordinateX : Call::CoordinateZ);
    std::vector<Coordinates>* sets = &CurrentStation().coordinates;
    if (lastPoint == Point::Target)
        sets = &CurrentTarget().coordinates;
    else if (lastPoint == Point::Backsight && !station->backsights.empty())
        sets = &station->backsights.back().coordinates;
    // One line gives one set; a slot filled twice in a line starts another.
    const int line = DeliveryLine();
    if (sets->empty() || sets->back().line != line || (sets->back().*slot)) {
        sets->emplace_back();
        sets->back().line = line;
    }
    sets->back().*slot = value;
}

// Without an open station, values go to the latest part: the file's own before any section, else
// the last section.
Conditions& FieldBookBuilder::CurrentConditions()
{
    FileRecord& file = CurrentFile();
    if (station)
        return station->conditions;
    return file.sections.empty() ? file.conditions : file.sections.back().conditions;
}

void FieldBookBuilder::SetDate(const std::wstring& date)
{
    Delivered(Call::Date);
    FileRecord& file = CurrentFile();
    // A station that has measured nothing yet takes the date as its own;
    // after its sightings the date begins the next job of the download.
    if (station && (!station->targets.empty() || !station->backsights.empty() || !station->coordinates.empty())) {
        StationDone();
        // The new part starts with empty conditions and the number of stations before it; with the
        // station closed, later conditions go to this part until a station begins.
        file.sections.push_back(Section{DeliveryLine(), Conditions(), file.counts.stations});
        targetOpen = false;
        lastPoint = Point::None;
        lastCoded = Point::None;
    }
    CurrentConditions().date = date;
}

void FieldBookBuilder::SetTemperature(double value)
{
    Delivered(Call::Temperature);
    CurrentConditions().temperature = value;
}

void FieldBookBuilder::SetPressure(double value)
{
    Delivered(Call::Pressure);
    CurrentConditions().pressure = value;
}

// The number prefix appears only for a known string number, and the gloss only when one is known.
std::string DescribeMessage(const Message& message)
{
    std::string text;
    if (message.id != 0)
        text += "[" + std::to_string(message.id) + "] ";
    text += Printable(message.text);
    if (!message.gloss.empty())
        text += " (" + message.gloss + ")";
    return text;
}

} // namespace Host
