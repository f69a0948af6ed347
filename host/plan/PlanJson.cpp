/*
 * Writes a file's plan as one JSON object: a header with the north axis and the gross limits, then
 * frames, stations, runs, traverses and spreads. Each of these is a flat array that runs through
 * all sections in order. WritePlanJson first builds one Offsets per section, so the helpers can
 * turn section-local station, frame and run indexes into file-wide ones. Lengths go through
 * Rounded to the micrometre and angles to the ten-millionth of a degree. Missing optionals are
 * written as null, and Position swaps x and y according to the north axis.
 */
#include "host/plan/PlanJson.h"

#include "host/text/WideText.h"

#include <cmath>

namespace Host {
namespace Plan {

namespace {

// Computed values carry the rounding noise of the trigonometry; to the
// micrometre and the ten-millionth of a degree they stay far finer than any
// measurement, and read the same on every run.
// `perUnit` is a power of ten: the quotient is then the double nearest the
// decimal, which JsonWriter writes in its shortest form.
double Rounded(double value, double perUnit)
{
    // For 12.3456789 m with perUnit 1e6, 12345678.9 rounds to 12345679, which gives 12.345679;
    // std::round takes halves away from zero.
    const double rounded = std::round(value * perUnit) / perUnit;
    // -0.0 == 0 is true, so both zeros come out as positive 0.
    return rounded == 0 ? 0.0 : rounded; // no "-0"
}

void Length(JsonWriter& json, const char* key, double metres)
{
    json.Key(key);
    json.Number(Rounded(metres, 1e6));
}

void Angle(JsonWriter& json, const char* key, double degrees)
{
    json.Key(key);
    json.Number(Rounded(degrees, 1e7));
}

void Index(JsonWriter& json, const char* key, int index)
{
    json.Key(key);
    if (index < 0)
        json.Null();
    else
        json.Integer(index);
}

void OptionalText(JsonWriter& json, const char* key, const std::optional<std::wstring>& text)
{
    json.Key(key);
    if (text)
        json.String(ToUtf8(*text));
    else
        json.Null();
}

// x and y as delivered: north is X unless --north Y.
void Position(JsonWriter& json, const PlanePoint& point, NorthAxis north)
{
    // With NorthAxis::X, a point 100 north and 50 east is written as x 100, y 50; with the other
    // axis it is x 50, y 100.
    Length(json, "x", north == NorthAxis::X ? point.north : point.east);
    Length(json, "y", north == NorthAxis::X ? point.east : point.north);
}

const char* OrientationName(Orientation orientation)
{
    switch (orientation) {
    case Orientation::BacksightHz:
        return "backsightHz";
    case Orientation::BacksightAngle:
        return "backsightAngle";
    case Orientation::OtherPoint:
        return "otherPoint";
    case Orientation::LocalFrame:
        return "localFrame";
    // Orientation::None, and any value without its own case, lands here; Stations then writes a
    // null orientation angle.
    default:
        return "none";
    }
}

const char* TraverseKindName(Traverse::Kind kind)
{
    switch (kind) {
    case Traverse::Kind::Loop:
        return "loop";
    case Traverse::Kind::Connecting:
        return "connecting";
    default:
        return "open";
    }
}

// A section's indexes become the file's: its stations and frames follow
// those of the sections before it.
struct Offsets {
    // section is the section's ordinal within the file. stations is the section's firstStation,
    // not a running count. frames is the number of frames in all earlier sections.
    int section = 0;
    int stations = 0;
    int frames = 0;
};

void Point(JsonWriter& json, const char* key, const std::optional<PlanePoint>& point, NorthAxis north)
{
    json.Key(key);
    if (!point) {
        json.Null();
        return;
    }
    json.BeginObject(JsonWriter::OneLine);
    Position(json, *point, north);
    json.EndObject();
}

void Frames(JsonWriter& json, const SurveyPlan& plan, const Offsets& offsets, NorthAxis north)
{
    for (const Frame& frame : plan.frames) {
        json.BeginObject();
        json.Key("section");
        json.Integer(offsets.section);
        // The seed is tested before the offset is added: -1 plus a nonzero station offset would
        // otherwise become a real station index instead of null.
        Index(json, "seed", frame.seed < 0 ? -1 : frame.seed + offsets.stations);
        json.Key("points");
        json.BeginArray();
        for (const PlacedPoint& point : frame.points) {
            json.BeginObject(JsonWriter::OneLine);
            OptionalText(json, "name", point.name);
            json.Key("code");
            json.String(ToUtf8(point.code));
            Position(json, point.position, north);
            json.Key("known");
            json.Bool(point.known);
            json.Key("station");
            json.Bool(point.station);
            json.Key("resection");
            json.Bool(point.resection);
            // The same test keeps a point that no station placed as null.
            Index(json, "placedBy", point.placedBy < 0 ? -1 : point.placedBy + offsets.stations);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
}

void Stations(JsonWriter& json, const SurveyPlan& plan, const Offsets& offsets, NorthAxis north)
{
    for (const StationPlan& station : plan.stations) {
        json.BeginObject(JsonWriter::OneLine);
        OptionalText(json, "name", station.name);
        json.Key("frame");
        // A station's frame is local to its section; adding the frames of earlier sections makes
        // it an index into the file's frames array.
        json.Integer(station.frame + offsets.frames);
        Position(json, station.position, north);
        Point(json, "common", station.common, north);
        json.Key("known");
        json.Bool(station.known);
        // A station that has no orientation gets null here instead of its stored angle.
        if (station.orientedBy == Orientation::None) {
            json.Key("orientation");
            json.Null();
        } else {
            Angle(json, "orientation", station.orientation);
        }
        json.Key("orientedBy");
        json.String(OrientationName(station.orientedBy));
        json.Key("orientedOn");
        // An empty name is written as null.
        if (station.orientedOn.empty())
            json.Null();
        else
            json.String(ToUtf8(station.orientedOn));
        json.EndObject();
    }
}

void StationList(JsonWriter& json, const std::vector<int>& stations, const Offsets& offsets)
{
    json.BeginArray(JsonWriter::OneLine);
    for (const int station : stations)
        json.Integer(station + offsets.stations);
    json.EndArray();
}

void Linear(JsonWriter& json, const Traverse& traverse, NorthAxis north)
{
    json.Key("linear");
    if (!traverse.linear) {
        json.Null();
        return;
    }
    const LinearMisclosure& linear = *traverse.linear;
    json.BeginObject(JsonWriter::OneLine);
    Length(json, "dX", north == NorthAxis::X ? linear.north : linear.east);
    Length(json, "dY", north == NorthAxis::X ? linear.east : linear.north);
    Length(json, "length", linear.length);
    // 1 : N; none for a traverse that closes exactly, nor for a misclosure
    // longer than the traverse, which no such ratio describes.
    json.Key("ratio");
    // The test uses the rounded length, so a misclosure written as 0 gets no ratio and the
    // division never runs on a length below half a micrometre. For example, a 1000 m traverse with
    // a 0.04 m misclosure gives floor(25000), which is written as 1 : 25000.
    if (Rounded(linear.length, 1e6) > 0 && !traverse.LongerThanItself())
        json.Integer(static_cast<long long>(std::floor(traverse.length / linear.length)));
    else
        json.Null();
    json.Key("gross");
    json.Bool(linear.gross);
    json.EndObject();
}

void Angular(JsonWriter& json, const Traverse& traverse)
{
    json.Key("angular");
    if (!traverse.angular) {
        json.Null();
        return;
    }
    const AngularMisclosure& angular = *traverse.angular;
    json.BeginObject(JsonWriter::OneLine);
    json.Key("kind");
    // An angle-sum misclosure also writes how many angles it has and whether they are interior; a
    // closing-bearing misclosure writes its reference instead.
    const bool sum = angular.kind == AngularMisclosure::Kind::AngleSum;
    json.String(sum ? "angleSum" : "closingBearing");
    Angle(json, "measured", angular.measured);
    Angle(json, "expected", angular.expected);
    Angle(json, "misclosure", angular.misclosure);
    if (sum) {
        json.Key("angles");
        json.Integer(angular.angles);
        json.Key("interior");
        json.Bool(angular.interior);
    } else {
        json.Key("reference");
        json.String(ToUtf8(angular.reference));
    }
    json.Key("gross");
    json.Bool(angular.gross);
    json.EndObject();
}

void OptionalLength(JsonWriter& json, const char* key, const std::optional<double>& metres)
{
    if (metres) {
        Length(json, key, *metres);
    } else {
        json.Key(key);
        json.Null();
    }
}

const char* SoughtName(BlunderSearch::Sought sought)
{
    switch (sought) {
    case BlunderSearch::Sought::Angle:
        return "angle";
    case BlunderSearch::Sought::Distance:
        return "distance";
    default:
        return "angleOrDistance";
    }
}

// Where the blunder of a gross traverse most likely is: null when the
// traverse is not gross; `named` empty when no single suspect stands out.
void Suspects(JsonWriter& json, const Traverse& traverse, const Offsets& offsets)
{
    json.Key("suspects");
    if (!traverse.search) {
        json.Null();
        return;
    }
    json.BeginObject(JsonWriter::OneLine);
    json.Key("sought");
    json.String(SoughtName(traverse.search->sought));
    json.Key("named");
    json.BeginArray(JsonWriter::OneLine);
    for (const Suspect& suspect : traverse.search->suspects) {
        json.BeginObject(JsonWriter::OneLine);
        json.Key("kind");
        const bool angle = suspect.kind == Suspect::Kind::Angle;
        json.String(angle ? "angle" : "distance");
        Index(json, "station", suspect.station + offsets.stations);
        if (angle) {
            // An angle suspect's error gets angle rounding. A distance suspect's error gets length
            // rounding and is written with the point its leg goes to.
            Angle(json, "error", suspect.error);
        } else {
            json.Key("to");
            json.String(ToUtf8(suspect.to));
            Length(json, "error", suspect.error);
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void LegsBothWays(JsonWriter& json, const Traverse& traverse, const Offsets& offsets)
{
    json.Key("legsBothWays");
    json.BeginArray(JsonWriter::OneLine);
    for (const LegBothWays& leg : traverse.legsBothWays) {
        json.BeginObject(JsonWriter::OneLine);
        Index(json, "from", leg.from + offsets.stations);
        Index(json, "to", leg.to + offsets.stations);
        Length(json, "forward", leg.forward);
        Length(json, "back", leg.back);
        json.EndObject();
    }
    json.EndArray();
}

void Spreads(JsonWriter& json, const SurveyPlan& plan, const Offsets& offsets)
{
    for (const SpreadPoint& point : plan.spreads) {
        json.BeginObject(JsonWriter::OneLine);
        Index(json, "station", point.station + offsets.stations);
        OptionalText(json, "point", point.name);
        json.Key("determinations");
        json.Integer(point.determinations);
        Angle(json, "angle", point.spread.angle);
        // Distance and height are optional, so a missing spread is written as null.
        OptionalLength(json, "distance", point.spread.distance);
        OptionalLength(json, "height", point.spread.height);
        json.EndObject();
    }
}

const char* UncheckedName(Traverse::Unchecked unchecked)
{
    switch (unchecked) {
    case Traverse::Unchecked::EndsOnNoKnownPoint:
        return "endsOnNoKnownPoint";
    case Traverse::Unchecked::OrientationPoint:
        return "closesOnOrientationPoint";
    default:
        // The null pointer tells Traverses to write null for any value that has no reason text.
        return 0;
    }
}

void Traverses(JsonWriter& json, const SurveyPlan& plan, const Offsets& offsets, int runs, NorthAxis north)
{
    for (const Traverse& traverse : plan.traverses) {
        json.BeginObject();
        json.Key("kind");
        json.String(TraverseKindName(traverse.kind));
        json.Key("frame");
        json.Integer(traverse.frame + offsets.frames);
        json.Key("run");
        // run is local to its section; runs counts the runs of the earlier sections, so the result
        // indexes the file's runs array written before it.
        json.Integer(traverse.run + runs);
        json.Key("stations");
        StationList(json, traverse.stations, offsets);
        json.Key("closesOn");
        // An open traverse closes on nothing, so closesOn is null whatever that field holds.
        if (traverse.kind == Traverse::Kind::Open)
            json.Null();
        else
            json.String(ToUtf8(traverse.closesOn));
        Point(json, "closingPoint", traverse.closingPoint, north);
        // Point writes null when End() gives no carried end.
        Point(json, "carriedEnd", traverse.End(), north);
        json.Key("legs");
        json.Integer(traverse.legs);
        Length(json, "length", traverse.length);
        json.Key("unchecked");
        if (const char* why = UncheckedName(traverse.unchecked))
            json.String(why);
        else
            json.Null();
        json.Key("gross");
        // This flag comes from Gross(); the linear and angular objects below each write their own
        // gross flag as well.
        json.Bool(traverse.Gross());
        Linear(json, traverse, north);
        Angular(json, traverse);
        LegsBothWays(json, traverse, offsets);
        Suspects(json, traverse, offsets);
        json.EndObject();
    }
}

} // namespace

// Writes the header, then the offsets, then the five lists in turn. Every list loops over the
// sections in the same order, so the indexes in one list line up with the entries of another.
void WritePlanJson(JsonWriter& json, const FilePlan& plan, const GrossLimits& limits, NorthAxis north)
{
    json.BeginObject();
    json.Key("north");
    json.String(NorthName(north));
    json.Key("grossLimits");
    json.BeginObject(JsonWriter::OneLine);
    json.Key("ratio");
    json.Number(limits.ratio);
    json.Key("angleSeconds");
    json.Number(limits.angleSeconds);
    json.Key("spreadAngleSeconds");
    json.Number(limits.spread.angleSeconds);
    json.Key("spreadDistance");
    json.Number(limits.spread.distance);
    json.EndObject();

    // Each list runs through the sections in turn.
    std::vector<Offsets> offsets;
    // next.stations is set again from each section's firstStation, but frames keeps adding up:
    // with sections of 3 and 2 frames, the frame offsets are 0, 3 and then 5 for a third section.
    Offsets next;
    for (const SectionPlan& section : plan) {
        next.stations = section.firstStation;
        offsets.push_back(next);
        next.frames += static_cast<int>(section.plan.frames.size());
        ++next.section;
    }
    json.Key("frames");
    json.BeginArray();
    for (std::size_t i = 0; i < plan.size(); ++i)
        Frames(json, plan[i].plan, offsets[i], north);
    json.EndArray();
    json.Key("stations");
    json.BeginArray();
    for (std::size_t i = 0; i < plan.size(); ++i)
        Stations(json, plan[i].plan, offsets[i], north);
    json.EndArray();
    json.Key("runs");
    json.BeginArray();
    for (std::size_t i = 0; i < plan.size(); ++i)
        for (const std::vector<int>& run : plan[i].plan.runs)
            StationList(json, run, offsets[i]);
    json.EndArray();
    json.Key("traverses");
    json.BeginArray();
    // runs goes up only after a section's traverses are written, so each traverse's run indexes
    // the runs array written above.
    int runs = 0;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        Traverses(json, plan[i].plan, offsets[i], runs, north);
        runs += static_cast<int>(plan[i].plan.runs.size());
    }
    json.EndArray();
    json.Key("spreads");
    json.BeginArray();
    for (std::size_t i = 0; i < plan.size(); ++i)
        Spreads(json, plan[i].plan, offsets[i]);
    json.EndArray();
    json.EndObject();
}

} // namespace Plan
} // namespace Host
