/*
 * Writes the points of one file into a JsonWriter as a single object: an array of parts, each with
 * its unit, its points, legs, checks and height misclosures, then a summary of checks over the
 * whole file. WritePointsJson drives the output, handing each part to Part and the result of
 * Summarise to Largest. Length writes every distance, so an absent value is written as null and
 * the key is never left out. Each point, leg, check and height is written as a one-line object, so
 * every entry takes one line of the output.
 */
#include "host/points/PointsJson.h"

#include "host/text/WideText.h"

#include <cmath>

namespace Host {
namespace Points {

namespace {

// To the millimetre, as the point files give them.
void Length(JsonWriter& json, const char* key, const std::optional<double>& value)
{
    json.Key(key);
    // Rounds to three decimals, so 12.34567 becomes 12346 / 1000 = 12.346. Adding 0.0 turns the
    // negative zero that -0.0004 rounds to into plain 0, so no value is written as -0.
    if (value)
        json.Number(std::round(*value * 1000) / 1000 + 0.0);
    else
        json.Null();
}

void Largest(JsonWriter& json, const char* key, const std::optional<LargestDifference>& largest)
{
    json.Key(key);
    // With no checks in that dimension, the key still appears, holding null.
    if (!largest) {
        json.Null();
        return;
    }
    json.BeginObject(JsonWriter::OneLine);
    Length(json, "difference", largest->difference);
    json.Key("point");
    json.String(ToUtf8(largest->point));
    json.Key("station");
    json.String(ToUtf8(largest->station));
    json.EndObject();
}

void Part(JsonWriter& json, const PartPoints& part)
{
    json.BeginObject();
    json.Key("part");
    json.Integer(part.part);
    json.Key("unit");
    json.String(UnitName(part.unit));
    json.Key("points");
    json.BeginArray();
    for (const PointRow& row : part.points) {
        json.BeginObject(JsonWriter::OneLine);
        json.Key("name");
        json.String(ToUtf8(row.name));
        // A point without a position still gets both keys, as null, so every point object has the
        // same keys.
        Length(json, "north", row.position ? std::optional<double>(row.position->north) : std::nullopt);
        Length(json, "east", row.position ? std::optional<double>(row.position->east) : std::nullopt);
        Length(json, "height", row.height);
        json.Key("code");
        json.String(ToUtf8(row.code));
        json.Key("fixed");
        json.String(FixedWords(row.fixed, row.station));
        json.EndObject();
    }
    json.EndArray();
    json.Key("legs");
    json.BeginArray();
    for (const Leg& leg : part.legs) {
        json.BeginObject(JsonWriter::OneLine);
        json.Key("from");
        json.String(ToUtf8(leg.from));
        json.Key("to");
        json.String(ToUtf8(leg.to));
        json.EndObject();
    }
    json.EndArray();
    json.Key("checks");
    json.BeginArray();
    for (const Check& check : part.checks) {
        json.BeginObject(JsonWriter::OneLine);
        json.Key("point");
        json.String(ToUtf8(check.point));
        json.Key("station");
        json.String(ToUtf8(check.station));
        Length(json, "plan", check.plan);
        Length(json, "height", check.height);
        json.EndObject();
    }
    json.EndArray();
    json.Key("heights");
    json.BeginArray();
    for (const HeightMisclosure& height : part.heights) {
        json.BeginObject(JsonWriter::OneLine);
        json.Key("from");
        json.String(ToUtf8(height.from));
        json.Key("closesOn");
        json.String(ToUtf8(height.closesOn));
        Length(json, "length", height.length);
        Length(json, "misclosure", height.misclosure);
        json.Key("adjusted");
        json.Bool(height.adjusted);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

} // namespace

void WritePointsJson(JsonWriter& json, const FilePoints& parts)
{
    json.BeginObject();
    json.Key("parts");
    json.BeginArray();
    for (const PartPoints& part : parts)
        Part(json, part);
    json.EndArray();
    // The summary is taken over all parts of the file, not per part, and follows the parts array.
    const CheckSummary summary = Summarise(parts);
    json.Key("checks");
    json.BeginObject();
    json.Key("count");
    json.Integer(static_cast<long long>(summary.count));
    Largest(json, "largestInPlan", summary.plan);
    Largest(json, "largestInHeight", summary.height);
    json.EndObject();
    json.EndObject();
}

} // namespace Points
} // namespace Host
