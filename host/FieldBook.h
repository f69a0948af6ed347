// What the host keeps of an import: per file, the stations with their
// targets and observations, in the order the plug-in delivered them.
// Lengths are in metres, angles in degrees.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Host {

struct Coordinates {
    std::optional<double> y;
    std::optional<double> x;
    std::optional<double> z;
};

// One sighting of a target: whichever of these values the records gave.
struct Observation {
    std::optional<double> horizontalAngle;
    std::optional<double> verticalAngle;
    std::optional<double> slopeDistance;
    std::optional<double> horizontalDistance;
    std::optional<double> heightDifference;
};

// Survey-wide values: the file's own, or a station's when they came after
// the station was begun.
struct Conditions {
    std::optional<std::wstring> date; // year, month, day digits as delivered
    std::optional<double> temperature;
    std::optional<double> pressure;

    bool Empty() const { return !date && !temperature && !pressure; }
};

struct Target {
    std::optional<std::wstring> name; // none: values came before any target
    std::optional<double> targetHeight;
    std::optional<std::wstring> code;
    std::vector<Coordinates> coordinates;
    std::vector<Observation> observations;
};

struct Backsight {
    std::optional<std::wstring> point;
    std::optional<double> angle;
    std::vector<Coordinates> coordinates;
};

struct Station {
    std::optional<std::wstring> name; // none: values came before any station
    std::optional<double> instrumentHeight;
    std::optional<std::wstring> code;
    bool basePoint = false;
    std::vector<Coordinates> coordinates;
    Conditions conditions;
    std::vector<Backsight> backsights;
    std::vector<Target> targets;
};

struct Message {
    int line = -1; // 0-based line index the plug-in named; -1: the whole file
    std::wstring text;
};

struct FileRecord {
    std::wstring path;
    Conditions conditions;
    std::vector<std::wstring> resectionPoints; // each name once, first declaration first
    std::vector<Station> stations;
    std::vector<Message> messages;

    std::size_t TargetCount() const;
};

struct FieldBook {
    std::vector<FileRecord> files;

    std::size_t MessageCount() const;
};

// Turns the target calls of an import into a FieldBook, the way a surveyor
// reads a field book: values belong to the last station or target begun;
// coordinates to the last point named (station, backsight point or
// target); date and atmosphere to the station begun last, or to the file
// before the first station. A value that finds its slot in the current
// observation or coordinate set already filled starts a new set, so a
// target sighted twice keeps both sightings. Values that come before any
// station or target go to an unnamed one, so nothing delivered is lost.
class FieldBookBuilder {
public:
    explicit FieldBookBuilder(FieldBook& book) : book(book) {}

    void BeginFile(const std::wstring& path);
    void SetCurrentLine(int line) { currentLine = line; }
    void ReportError(const std::wstring& text);
    void DeclareResectionPoint(const std::wstring& name);

    void BeginStation(const std::wstring& name);
    void SetInstrumentHeight(double value) { CurrentStation().instrumentHeight = value; }
    void MarkStationBP() { CurrentStation().basePoint = true; }
    void SetPointCode(const std::wstring& code);
    void SetBacksightPoint(const std::wstring& name);
    void SetBacksightAngle(double value);

    void SetCoordinateY(double value) { Fill(CurrentCoordinates(), &Coordinates::y, value); }
    void SetCoordinateX(double value) { Fill(CurrentCoordinates(), &Coordinates::x, value); }
    void SetCoordinateZ(double value) { Fill(CurrentCoordinates(), &Coordinates::z, value); }

    void BeginTarget(const std::wstring& name);
    void SetTargetHeight(double value) { CurrentTarget().targetHeight = value; }
    void SetHorizontalAngle(double value) { SetObservation(&Observation::horizontalAngle, value); }
    void SetVerticalAngle(double value) { SetObservation(&Observation::verticalAngle, value); }
    void SetSlopeDistance(double value) { SetObservation(&Observation::slopeDistance, value); }
    void SetHorizontalDistance(double value) { SetObservation(&Observation::horizontalDistance, value); }
    void SetHeightDifference(double value) { SetObservation(&Observation::heightDifference, value); }

    void SetDate(const std::wstring& date) { CurrentConditions().date = date; }
    void SetTemperature(double value) { CurrentConditions().temperature = value; }
    void SetPressure(double value) { CurrentConditions().pressure = value; }

private:
    enum class Point { None, Station, Backsight, Target };

    FileRecord& CurrentFile();
    Station& CurrentStation();
    Target& CurrentTarget();
    Conditions& CurrentConditions();
    std::vector<Coordinates>& CurrentCoordinates();
    void SetObservation(std::optional<double> Observation::*slot, double value);

    // Appends a set when the last one has this slot filled already.
    template <class Row, class Slot>
    static void Fill(std::vector<Row>& sets, Slot slot, double value)
    {
        if (sets.empty() || (sets.back().*slot))
            sets.emplace_back();
        sets.back().*slot = value;
    }

    FieldBook& book;
    int currentLine = -1;
    bool targetOpen = false;      // a target of the current station takes values
    Point lastPoint = Point::None; // the point coordinates belong to
    Point lastCoded = Point::None; // the point a code belongs to
};

} // namespace Host
