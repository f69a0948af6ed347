/*
 * Builds the FieldBook from the import's calls in arrival order. The Current* methods each create
 * the level above a value when it is missing (file, station, target, sighting), so an early value
 * gets an unnamed holder. Only one station is held at a time: when the next station begins, a date
 * splits the book, or the file ends, the station is counted, handed to the observer and dropped.
 * The name map of the station's targets is cleared along with it. DeliveryLine groups values by
 * the line announced in SetCurrentLine.
 */
#include "host/book/FieldBookBuilder.h"

#include <algorithm>

namespace Host {

// Sums the sightings of all targets; a target with none adds 0.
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

FieldBookBuilder::FieldBookBuilder(FieldBook& book, BookObserver* observer) : book(book), observer(observer) {}

void FieldBookBuilder::BeginFile(const std::wstring& path, const std::wstring& shown)
{
    // Closes any open file before appending the new record, because FileDone reports on
    // book.files.back() and must see the old file.
    FileDone();
    book.files.emplace_back();
    book.files.back().path = path;
    book.files.back().shown = shown.empty() ? path : shown;
    // Resection points are kept unique per file, so the set starts empty with each file.
    declared.clear();
    fileOpen = true;
    // The hint check starts off; SetCodePage has to follow BeginFile for it to look at this file's
    // names.
    lookForCyrillic = false;
    currentLine = -1;
    inLine = false;
    heldBackLine = false;
    targetOpen = false;
    lastPoint = Point::None;
    lastCoded = Point::None;
}

void FieldBookBuilder::SetCodePage(int codePage)
{
    // Makes sure a file exists first; otherwise a later implicit BeginFile would reset
    // lookForCyrillic to false.
    CurrentFile();
    lookForCyrillic = codePage == WesternCodePage;
}

void FieldBookBuilder::Named(const std::wstring& text)
{
    if (!lookForCyrillic || !ReadsLikeCyrillicIn1252(text))
        return;
    // Once per book, with the first name that shows it.
    lookForCyrillic = false;
    book.files.back().codePageHint = CodePageHint{WesternCodePage, CyrillicCodePage, text};
}

FileRecord& FieldBookBuilder::CurrentFile()
{
    // A plug-in that delivers data before naming a file still has it kept.
    if (!fileOpen)
        BeginFile(std::wstring());
    return book.files.back();
}

void FieldBookBuilder::SetCurrentLine(int line, bool deliversHeldBack)
{
    currentLine = line;
    // A negative line leaves no line open, so DeliveryLine gives EndOfPass and HeldBack is true.
    inLine = line >= 0;
    heldBackLine = deliversHeldBack;
}

void FieldBookBuilder::SetProgress(float)
{
    // A progress report ends the line: values after it come with EndOfPass until the next
    // SetCurrentLine.
    inLine = false;
}

void FieldBookBuilder::ReportError(const Message& message)
{
    CurrentFile().messages.push_back(message);
}

void FieldBookBuilder::DeclareResectionPoint(const std::wstring& name)
{
    FileRecord& file = CurrentFile();
    // insert reports false for a name already declared, so only its first declaration is listed
    // and checked for Cyrillic.
    if (declared.insert(name).second) {
        file.resectionPoints.push_back(name);
        Named(name);
    }
}

void FieldBookBuilder::StationDone()
{
    // With no station held this does nothing, so callers can call it freely. Stations are counted
    // when begun, and targets and sightings here.
    if (!station)
        return;
    FileRecord& file = book.files.back();
    file.counts.targets += station->targets.size();
    file.counts.observations += station->ObservationCount();
    if (observer)
        observer->StationDone(file, *station);
    station.reset();
    // The map's nodes go back to the pool for the next station's targets.
    targets.clear();
}

void FieldBookBuilder::FileDone()
{
    // Guards against a second close, as when Finish follows a FileDone that BeginFile triggered.
    if (!fileOpen)
        return;
    StationDone();
    fileOpen = false;
    lookForCyrillic = false;
    const FileRecord& file = book.files.back();
    if (observer) {
        // The number of sections is the index of the last part (0 is the first part, n is
        // sections[n - 1]), matching Station::section. It is told before FileDone.
        observer->PartDone(file, file.sections.size());
        observer->FileDone(file);
    }
}

void FieldBookBuilder::Finish()
{
    FileDone();
}

void FieldBookBuilder::BeginStation(const std::wstring& name)
{
    CurrentFile();
    StationDone();
    station.emplace();
    station->name = name;
    Named(name);
    station->line = DeliveryLine();
    // The part the station belongs to is the number of DATE sections begun so far.
    station->section = book.files.back().sections.size();
    ++book.files.back().counts.stations;
    targetOpen = false;
    lastPoint = Point::Station;
    lastCoded = Point::Station;
}

Station& FieldBookBuilder::CurrentStation()
{
    CurrentFile();
    // The unnamed station for values that came before any BeginStation. lastPoint and lastCoded
    // keep their values.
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
    CurrentStation().instrumentHeight = value;
    LengthDelivered();
}

void FieldBookBuilder::MarkStationBP()
{
    CurrentStation().basePoint = true;
}

void FieldBookBuilder::BeginTarget(const std::wstring& name)
{
    const bool held = HeldBack();
    Station& current = CurrentStation();
    // A station of a long traverse sights many points: they are found by name.
    const auto same = targets.find(name);
    // A name seen before at this station takes the new record. Its first line and resection flag
    // stay as they were.
    if (same != targets.end()) {
        target = same->second;
    } else {
        Named(name);
        current.targets.emplace_back();
        current.targets.back().name = name;
        current.targets.back().line = DeliveryLine();
        current.targets.back().resection = held;
        // Mostly sighted in one record or two (HV, then HD).
        current.targets.back().observations.reserve(2);
        target = current.targets.size() - 1;
        targets.emplace(name, target);
    }
    // Counts every record that names the point, repeats included.
    ++current.targets[target].records;
    // Makes the next value start a new sighting even on the same line, as a held-back set delivers
    // several records in one line.
    newRecord = true;
    targetOpen = true;
    lastPoint = Point::Target;
    lastCoded = Point::Target;
}

Target& FieldBookBuilder::CurrentTarget()
{
    Station& current = CurrentStation();
    // The unnamed target for values before any BeginTarget. It is not entered in the name map, and
    // it takes values until the next BeginTarget or station.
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
    Observation& observation = CurrentObservation();
    // The new sighting holds only this value. Later values of the line then fill it, since it is
    // now the last one and newRecord is false.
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

void FieldBookBuilder::SetLength(std::optional<double> Observation::*slot, double value)
{
    SetObservation(slot, value);
    LengthDelivered();
}

void FieldBookBuilder::SetTargetHeight(double value)
{
    Target& current = CurrentTarget();
    // The first height goes to the target, and a differing later one to the current sighting. An
    // equal one is dropped, yet still counts its unit.
    if (!current.targetHeight)
        current.targetHeight = value;
    else if (*current.targetHeight != value)
        CurrentObservation().targetHeight = value;
    LengthDelivered();
}

void FieldBookBuilder::SetPointCode(const std::wstring& code)
{
    Named(code);
    // A code goes to the station unless a target was begun last; naming a backsight point does not
    // change where codes go.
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
    Station& current = CurrentStation();
    Named(name);
    // Each backsight point named starts an entry of its own.
    current.backsights.emplace_back();
    current.backsights.back().point = name;
    current.backsights.back().line = DeliveryLine();
    lastPoint = Point::Backsight;
}

void FieldBookBuilder::SetBacksightAngle(double value)
{
    std::vector<Backsight>& backsights = CurrentStation().backsights;
    // The angle joins the last backsight only if that backsight has no angle and is on the same
    // line; otherwise it starts an entry without a point.
    if (backsights.empty() || backsights.back().angle || backsights.back().line != DeliveryLine()) {
        backsights.emplace_back();
        backsights.back().line = DeliveryLine();
    }
    backsights.back().angle = value;
}

void FieldBookBuilder::SetCoordinate(std::optional<double> Coordinates::*slot, double value)
{
    // CurrentStation has run by now, so `station` holds a value for the dereferences below.
    std::vector<Coordinates>* sets = &CurrentStation().coordinates;
    if (lastPoint == Point::Target)
        sets = &CurrentTarget().coordinates;
    else if (lastPoint == Point::Backsight && !station->backsights.empty())
        sets = &station->backsights.back().coordinates;
    // One line gives one set; a slot filled twice in a line starts another.
    const int line = DeliveryLine();
    // A new set starts when the line changes or the slot is already filled: Y, X, Y on one line
    // give two sets.
    if (sets->empty() || sets->back().line != line || (sets->back().*slot)) {
        sets->emplace_back();
        sets->back().line = line;
    }
    sets->back().*slot = value;
    LengthDelivered();
}

Conditions& FieldBookBuilder::CurrentConditions()
{
    FileRecord& file = CurrentFile();
    // While a station is held, the date and atmosphere are its own; otherwise they go to the
    // latest part, or to the file before its first DATE section.
    if (station)
        return station->conditions;
    return file.sections.empty() ? file.conditions : file.sections.back().conditions;
}

void FieldBookBuilder::SetDate(const std::wstring& date)
{
    FileRecord& file = CurrentFile();
    // A station that has measured nothing yet takes the date as its own;
    // after its sightings the date begins the next job of the download.
    if (station && (!station->targets.empty() || !station->backsights.empty() || !station->coordinates.empty())) {
        StationDone();
        if (observer)
            observer->PartDone(file, file.sections.size());
        // firstStation is the number of stations so far. Because the station was dropped, the date
        // below goes to this section's conditions.
        file.sections.push_back(Section{DeliveryLine(), Conditions(), file.counts.stations});
        targetOpen = false;
        lastPoint = Point::None;
        lastCoded = Point::None;
    }
    CurrentConditions().date = date;
}

void FieldBookBuilder::SetTemperature(double value)
{
    // Like the date, this goes to the station held, or to the part or the file before any station.
    CurrentConditions().temperature = value;
}

void FieldBookBuilder::SetPressure(double value)
{
    CurrentConditions().pressure = value;
}

} // namespace Host
