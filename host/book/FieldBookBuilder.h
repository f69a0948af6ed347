// Turns the target calls of an import into a FieldBook, the way a surveyor
// reads a field book. Values belong to the last station or target begun;
// coordinates to the last point named (station, backsight point or
// target); date and atmosphere to the station begun last, or to the file
// before the first station. A date that comes once the last station has
// measured something begins a new part of the book (Section), whose
// atmosphere is then its own until its first station. What one line
// delivered is one sighting (or one set of coordinates): values are
// grouped by the line the plug-in announced. A point named again by the
// same station takes the new sightings beside its earlier ones. Values
// that come before any station or target go to an unnamed one, so nothing
// delivered is lost.
//
// A line runs from SetCurrentLine to the next progress report; what comes
// after the last line's progress came when the plug-in finished the pass.
// Each station goes to the observer when it is done, and is not kept.
#pragma once

#include "host/book/BookObserver.h"
#include "host/book/FieldBook.h"
#include "host/book/LinearUnit.h"

#include <memory_resource>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace Host {

class FieldBookBuilder {
public:
    explicit FieldBookBuilder(FieldBook& book, BookObserver* observer = 0);

    // `shown`: the path as the user named it (empty: as the plug-in has it).
    void BeginFile(const std::wstring& path, const std::wstring& shown = std::wstring());
    // The ANSI code page the plug-in reads the current file in; 0 when it
    // reads it otherwise (UTF-8 after a byte-order mark) or it is not
    // known. In code page 1252, the file's point names and codes are
    // looked at for Cyrillic written in 1251 (host/book/CodePageHint.h).
    void SetCodePage(int codePage);
    // `deliversHeldBack`: the line's record makes the plug-in deliver the
    // resection observations it held back (STN, RES_OBS), so the targets
    // begun during it are those observations, not records of the line.
    void SetCurrentLine(int line, bool deliversHeldBack = false);
    void SetProgress(float percent);
    void ReportError(const Message& message);
    void DeclareResectionPoint(const std::wstring& name);
    // The import is over: the last station and file are done.
    void Finish();
    // The lengths delivered from now on were read in `unit` (the plug-in
    // was handed the converter of a UNITS record).
    void SetLinearUnit(LinearUnit unit) { linearUnit = unit; }

    void BeginStation(const std::wstring& name);
    void SetInstrumentHeight(double value);
    void MarkStationBP();
    void SetPointCode(const std::wstring& code);
    void SetBacksightPoint(const std::wstring& name);
    void SetBacksightAngle(double value);

    void SetCoordinateY(double value) { SetCoordinate(&Coordinates::y, value); }
    void SetCoordinateX(double value) { SetCoordinate(&Coordinates::x, value); }
    void SetCoordinateZ(double value) { SetCoordinate(&Coordinates::z, value); }

    void BeginTarget(const std::wstring& name);
    void SetTargetHeight(double value);
    void SetHorizontalAngle(double value) { SetObservation(&Observation::horizontalAngle, value); }
    void SetVerticalAngle(double value) { SetObservation(&Observation::verticalAngle, value); }
    void SetSlopeDistance(double value) { SetLength(&Observation::slopeDistance, value); }
    void SetHorizontalDistance(double value) { SetLength(&Observation::horizontalDistance, value); }
    void SetHeightDifference(double value) { SetLength(&Observation::heightDifference, value); }

    void SetDate(const std::wstring& date);
    void SetTemperature(double value);
    void SetPressure(double value);

    // Whether values arriving now come from a held-back resection set: at
    // a line that delivers them, or after the last line.
    bool HeldBack() const { return !inLine || heldBackLine; }

private:
    enum class Point { None, Station, Backsight, Target };

    FileRecord& CurrentFile();
    Station& CurrentStation();
    Target& CurrentTarget();
    Observation& CurrentObservation();
    Conditions& CurrentConditions();
    void SetCoordinate(std::optional<double> Coordinates::*slot, double value);
    void SetObservation(std::optional<double> Observation::*slot, double value);
    void SetLength(std::optional<double> Observation::*slot, double value);
    // A length arrived for the current station.
    void LengthDelivered() { station->lengthUnits.Add(linearUnit); }
    // The line values arriving now belong to.
    int DeliveryLine() const { return inLine ? currentLine : EndOfPass; }
    void StationDone();
    void FileDone();
    // A point name or code as it arrived.
    void Named(const std::wstring& text);

    FieldBook& book;
    BookObserver* observer;

    bool fileOpen = false;
    bool lookForCyrillic = false; // the file is read in code page 1252 and has no hint yet
    std::optional<Station> station;
    // The named targets of the station, by name, their nodes taken from the
    // pool again station after station; the resection points of the file
    // declared so far.
    std::pmr::unsynchronized_pool_resource targetNodes;
    std::pmr::unordered_map<std::wstring, std::size_t> targets{&targetNodes};
    std::unordered_set<std::wstring> declared;
    int currentLine = -1;
    bool inLine = false;
    bool heldBackLine = false;
    std::size_t target = 0;         // index of the current target in station->targets
    bool targetOpen = false;        // a target of the current station takes values
    bool newRecord = false;         // the current target's record has no sighting yet
    Point lastPoint = Point::None;  // the point coordinates belong to
    Point lastCoded = Point::None;  // the point a code belongs to
    LinearUnit linearUnit = LinearUnit::Metre;
};

} // namespace Host
