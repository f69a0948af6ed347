// What the host keeps of an import: per file, the stations with their
// targets and observations, in the order the plug-in delivered them, each
// with the line whose record delivered it, and the file's import report
// (what it held, what did not arrive). Lengths are in metres, angles in
// degrees; line indexes count from 0 as the plug-in announces them.
#pragma once

#include "host/LineScan.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace Host {

// The line index of values the plug-in delivered after its last line, when
// it finished the pass (held-back resection observations at the end of a
// file).
const int EndOfPass = -1;

struct Coordinates {
    int line = EndOfPass;
    std::optional<double> y;
    std::optional<double> x;
    std::optional<double> z;
};

// One sighting: what one record delivered to a target.
struct Observation {
    int line = EndOfPass;
    // Values the plug-in held back (a resection set) and delivered at this
    // line, the next STN or RES_OBS record, or at the end of the file.
    bool resection = false;
    std::optional<double> horizontalAngle;
    std::optional<double> verticalAngle;
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance;
    std::optional<double> heightDifference;
    // A repeated record of the point whose target height or code differs
    // from the point's first: kept with the sighting it came with.
    std::optional<double> targetHeight;
    std::optional<std::wstring> code;
};

// Survey-wide values: the file's own, or a station's when they came after
// the station was begun.
struct Conditions {
    std::optional<std::wstring> date; // year, month, day digits as delivered
    std::optional<double> temperature;
    std::optional<double> pressure;

    bool Empty() const { return !date && !temperature && !pressure; }
};

// A point sighted from a station. Records that name the same point again
// (the second face, a check) add their sightings here.
struct Target {
    std::optional<std::wstring> name; // none: values came before any target
    int line = EndOfPass;             // of the first record
    bool resection = false;           // the first record was a held-back resection observation
    std::optional<double> targetHeight;
    std::optional<std::wstring> code;
    std::vector<Coordinates> coordinates;
    std::vector<Observation> observations;
    int records = 0; // how many records named it
};

struct Backsight {
    int line = EndOfPass;
    std::optional<std::wstring> point;
    std::optional<double> angle;
    std::vector<Coordinates> coordinates;
};

struct Station {
    std::optional<std::wstring> name; // none: values came before any station
    int line = EndOfPass;
    std::size_t section = 0; // 0: the book's first part; n: FileRecord::sections[n - 1]
    std::optional<double> instrumentHeight;
    std::optional<std::wstring> code;
    bool basePoint = false;
    std::vector<Coordinates> coordinates;
    Conditions conditions;
    std::vector<Backsight> backsights;
    std::vector<Target> targets;

    std::size_t ObservationCount() const;
};

struct Message {
    int line = -1; // 0-based line index the plug-in named; -1: the whole file
    std::wstring text;
    int id = 0;        // the plug-in's string number; 0 when the text is none of them
    std::string gloss; // in English; empty when unknown
};

enum class ValueKind { Length, Angle };

// A text one of the host's converters turned down.
struct RejectedValue {
    int line = EndOfPass;
    ValueKind kind = ValueKind::Length;
    std::wstring text; // as the converter received it
};

// Lines with one first word that delivered nothing.
struct SkippedWord {
    std::wstring word;
    std::size_t count = 0;
    std::vector<int> lines; // the first few, as indexes
};

// What the file held and what of it arrived, from the last pass.
struct LineReport {
    bool read = false; // the host could read the file's lines
    std::size_t lines = 0;
    std::size_t delivered = 0;    // lines during which the plug-in delivered a value or switched units
    std::size_t resectionSet = 0; // RES_OBS lines and the SD line of each, delivered later
    std::size_t blank = 0;
    std::size_t skipped = 0; // other lines that delivered nothing
    std::vector<SkippedWord> words; // the skipped lines by first word, in order of first appearance
    std::vector<RejectedValue> rejected;
};

// How many of each a file delivered, kept whether or not its stations are.
struct FileCounts {
    std::size_t stations = 0;
    std::size_t targets = 0;
    std::size_t observations = 0;
};

// A part of a book that a DATE record begins after stations were measured:
// a download that holds two jobs has two parts. Its date and the
// atmosphere before its first station are its own.
struct Section {
    int line = EndOfPass; // of the DATE record
    Conditions conditions;
    std::size_t firstStation = 0; // how many stations of the file came before it
};

struct FileRecord {
    std::wstring path;
    Conditions conditions; // of the book's first part
    std::vector<Section> sections; // the parts a DATE after stations began, in order
    std::vector<std::wstring> resectionPoints; // each name once, first declaration first
    std::vector<Station> stations;             // empty when the builder streams them away
    std::vector<Message> messages;
    LineReport report;
    FileCounts counts;
};

struct FieldBook {
    std::vector<FileRecord> files;

    std::size_t MessageCount() const;
    std::size_t RejectedCount() const;
};

// Told of each station as soon as no more values can reach it, and of each
// file when it is done: a listing can then be written while the import
// runs, and the stations need not all be kept.
class BookObserver {
public:
    virtual ~BookObserver() {}
    virtual void StationDone(const FileRecord& file, const Station& station) = 0;
    virtual void FileDone(const FileRecord& file) = 0;
};

// Turns the target calls of an import into a FieldBook, the way a surveyor
// reads a field book. Values belong to the last station or target begun;
// coordinates to the last point named (station, backsight point or
// target); date and atmosphere to the station begun last, or to the file
// before the first station. A date that comes once the last station has
// measured something begins a new part of the book (Section), whose
// atmosphere is then its own until its first station. What one line delivered is one sighting (or
// one set of coordinates): values are grouped by the line the plug-in
// announced. A point named again by the same station takes the new
// sightings beside its earlier ones. Values that come before any station
// or target go to an unnamed one, so nothing delivered is lost.
//
// A pass begins at progress 0; a line runs from SetCurrentLine to the next
// progress report, and what comes after the last line's progress came when
// the plug-in finished the pass. Only the last pass of a file counts for
// the report: the first, dry pass delivers no values.
class FieldBookBuilder {
public:
    // With `keepStations` false, a station is handed to the observer and
    // then dropped.
    FieldBookBuilder(FieldBook& book, BookObserver* observer = 0, bool keepStations = true);

    // `scan` holds the file's lines as the host read them (empty when it
    // could not): it tells held-back resection observations from the
    // others and classifies the lines that delivered nothing.
    void BeginFile(const std::wstring& path, LineScan scan = LineScan());
    void SetCurrentLine(int line);
    void SetProgress(float percent);
    void ReportError(const Message& message);
    void DeclareResectionPoint(const std::wstring& name);
    void Rejected(ValueKind kind, const std::wstring& text);
    // The plug-in took other converters at the current line: the line was
    // read, though it delivers no value.
    void UnitsSwitched() { Delivered(); }
    // The import is over: the last station and file are done.
    void Finish();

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
    void SetSlopeDistance(double value) { SetObservation(&Observation::slopeDistance, value); }
    void SetHorizontalDistance(double value) { SetObservation(&Observation::horizontalDistance, value); }
    void SetHeightDifference(double value) { SetObservation(&Observation::heightDifference, value); }

    void SetDate(const std::wstring& date);
    void SetTemperature(double value);
    void SetPressure(double value);

    // The line values arriving now belong to.
    int DeliveryLine() const { return inLine ? currentLine : EndOfPass; }

private:
    enum class Point { None, Station, Backsight, Target };

    FileRecord& CurrentFile();
    Station& CurrentStation();
    Target& CurrentTarget();
    Observation& CurrentObservation();
    Conditions& CurrentConditions();
    void SetCoordinate(std::optional<double> Coordinates::*slot, double value);
    void SetObservation(std::optional<double> Observation::*slot, double value);
    // A value arrived at the current line.
    void Delivered();
    void StationDone();
    void FileDone();
    bool HeldBack() const;

    FieldBook& book;
    BookObserver* observer;
    bool keepStations;

    bool fileOpen = false;
    LineScan scan;
    std::vector<bool> delivered; // by line index, in the current pass
    std::optional<Station> station;
    int currentLine = -1;
    bool inLine = false;
    std::size_t target = 0;         // index of the current target in station->targets
    bool targetOpen = false;        // a target of the current station takes values
    bool newRecord = false;         // the current target's record has no sighting yet
    Point lastPoint = Point::None;  // the point coordinates belong to
    Point lastCoded = Point::None;  // the point a code belongs to
};

// "[101] Не удается открыть файл (cannot open the file)"
std::string DescribeMessage(const Message& message);

} // namespace Host
