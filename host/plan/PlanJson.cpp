#include "host/plan/PlanJson.h"

#include "host/TextForms.h"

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
    const double rounded = std::round(value * perUnit) / perUnit;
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

void Frames(JsonWriter& json, const SurveyPlan& plan, NorthAxis north)
{
    json.Key("frames");
    json.BeginArray();
    for (const Frame& frame : plan.frames) {
        json.BeginObject();
        Index(json, "seed", frame.seed);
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
            Index(json, "placedBy", point.placedBy);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

void Stations(JsonWriter& json, const SurveyPlan& plan, NorthAxis north)
{
    json.Key("stations");
    json.BeginArray();
    for (const StationPlan& station : plan.stations) {
        json.BeginObject(JsonWriter::OneLine);
        OptionalText(json, "name", station.name);
        json.Key("frame");
        json.Integer(station.frame);
        Position(json, station.position, north);
        json.Key("common");
        if (station.common) {
            json.BeginObject(JsonWriter::OneLine);
            Position(json, *station.common, north);
            json.EndObject();
        } else {
            json.Null();
        }
        json.Key("known");
        json.Bool(station.known);
        if (station.orientedBy == Orientation::None) {
            json.Key("orientation");
            json.Null();
        } else {
            Angle(json, "orientation", station.orientation);
        }
        json.Key("orientedBy");
        json.String(OrientationName(station.orientedBy));
        json.Key("orientedOn");
        if (station.orientedOn.empty())
            json.Null();
        else
            json.String(ToUtf8(station.orientedOn));
        json.EndObject();
    }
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
    // 1 : N; none for a traverse that closes exactly.
    json.Key("ratio");
    if (Rounded(linear.length, 1e6) > 0)
        json.Integer(static_cast<long long>(std::floor(traverse.length / linear.length)));
    else
        json.Null();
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
    json.EndObject();
}

void Traverses(JsonWriter& json, const SurveyPlan& plan, NorthAxis north)
{
    json.Key("traverses");
    json.BeginArray();
    for (const Traverse& traverse : plan.traverses) {
        json.BeginObject();
        json.Key("kind");
        json.String(TraverseKindName(traverse.kind));
        json.Key("frame");
        json.Integer(traverse.frame);
        json.Key("stations");
        json.BeginArray(JsonWriter::OneLine);
        for (const int station : traverse.stations)
            json.Integer(station);
        json.EndArray();
        json.Key("closesOn");
        if (traverse.kind == Traverse::Kind::Open)
            json.Null();
        else
            json.String(ToUtf8(traverse.closesOn));
        json.Key("legs");
        json.Integer(traverse.legs);
        Length(json, "length", traverse.length);
        Linear(json, traverse, north);
        Angular(json, traverse);
        json.EndObject();
    }
    json.EndArray();
}

} // namespace

void WritePlanJson(JsonWriter& json, const SurveyPlan& plan, NorthAxis north)
{
    json.BeginObject();
    json.Key("north");
    json.String(NorthName(north));
    Frames(json, plan, north);
    Stations(json, plan, north);
    Traverses(json, plan, north);
    json.EndObject();
}

} // namespace Plan
} // namespace Host
