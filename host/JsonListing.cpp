// The listing as JSON for other programs. Keys keep the order of the
// listing; values that were never delivered are left out, names of the
// unnamed station or target that takes early values are null.
#include "host/Report.h"

#include "host/Text.h"

#include <nlohmann/json.hpp>

namespace Host {

namespace {

using Json = nlohmann::ordered_json;

// An empty optional adds no key at all, so a value never delivered is absent from the object
// rather than null.
template <class T>
void Put(Json& object, const char* key, const std::optional<T>& value)
{
    if (value)
        object[key] = *value;
}

// For an optional wide string this non-template overload is chosen over the template, and converts
// the text to UTF-8 for the JSON value.
void Put(Json& object, const char* key, const std::optional<std::wstring>& value)
{
    if (value)
        object[key] = ToUtf8(*value);
}

// An absent name becomes null, while a present but empty name stays an empty string.
Json NameOf(const std::optional<std::wstring>& name)
{
    return name ? Json(ToUtf8(*name)) : Json(nullptr);
}

// Stations and files share these three keys, each written only when delivered.
void PutConditions(Json& object, const Conditions& conditions)
{
    Put(object, "date", conditions.date);
    Put(object, "temperature", conditions.temperature);
    Put(object, "pressure", conditions.pressure);
}

Json CoordinateSets(const std::vector<Coordinates>& sets)
{
    // Always an array, so an empty list is written as [] rather than being left out.
    Json list = Json::array();
    for (const Coordinates& set : sets) {
        // Starting from an empty object makes a set with no values {} rather than null;
        // ordered_json keeps y, x, z in this order.
        Json entry = Json::object();
        Put(entry, "y", set.y);
        Put(entry, "x", set.x);
        Put(entry, "z", set.z);
        list.push_back(entry);
    }
    return list;
}

Json TargetJson(const Target& target)
{
    // The coordinates and observations keys are always present, even when their arrays are empty.
    Json entry;
    entry["name"] = NameOf(target.name);
    Put(entry, "targetHeight", target.targetHeight);
    Put(entry, "code", target.code);
    entry["coordinates"] = CoordinateSets(target.coordinates);
    Json observations = Json::array();
    for (const Observation& observation : target.observations) {
        // An observation with none of its five values delivered is written as {}.
        Json item = Json::object();
        Put(item, "horizontalAngle", observation.horizontalAngle);
        Put(item, "verticalAngle", observation.verticalAngle);
        Put(item, "slopeDistance", observation.slopeDistance);
        Put(item, "horizontalDistance", observation.horizontalDistance);
        Put(item, "heightDifference", observation.heightDifference);
        observations.push_back(item);
    }
    entry["observations"] = observations;
    return entry;
}

Json StationJson(const Station& station)
{
    Json entry;
    entry["name"] = NameOf(station.name);
    Put(entry, "instrumentHeight", station.instrumentHeight);
    Put(entry, "code", station.code);
    // Unlike the optional values, basePoint is always written.
    entry["basePoint"] = station.basePoint;
    PutConditions(entry, station.conditions);
    entry["coordinates"] = CoordinateSets(station.coordinates);
    Json backsights = Json::array();
    for (const Backsight& backsight : station.backsights) {
        Json item;
        item["point"] = NameOf(backsight.point);
        Put(item, "angle", backsight.angle);
        item["coordinates"] = CoordinateSets(backsight.coordinates);
        backsights.push_back(item);
    }
    entry["backsights"] = backsights;
    Json targets = Json::array();
    for (const Target& target : station.targets)
        targets.push_back(TargetJson(target));
    entry["targets"] = targets;
    return entry;
}

Json FileJson(const FileRecord& file)
{
    Json entry;
    entry["path"] = ToUtf8(file.path);
    PutConditions(entry, file.conditions);
    Json points = Json::array();
    for (const std::wstring& name : file.resectionPoints)
        points.push_back(ToUtf8(name));
    entry["resectionPoints"] = points;
    Json stations = Json::array();
    for (const Station& station : file.stations)
        stations.push_back(StationJson(station));
    entry["stations"] = stations;
    Json messages = Json::array();
    for (const Message& message : file.messages) {
        Json item;
        // Lines are held counted from 0, and a negative line means none: -1 gives null, 0 gives 1,
        // 4 gives 5.
        item["line"] = message.line < 0 ? Json(nullptr) : Json(message.line + 1);
        item["text"] = ToUtf8(message.text);
        messages.push_back(item);
    }
    entry["messages"] = messages;
    entry["summary"] = FileSummary(file);
    return entry;
}

Json PageJson(const PageSnapshot& page)
{
    Json entry;
    entry["title"] = ToUtf8(page.title);
    Json fields = Json::array();
    for (const PropertyField& field : page.fields) {
        Json item;
        item["id"] = field.id;
        item["label"] = ToUtf8(field.label);
        item["shown"] = ToUtf8(field.Shown());
        // Only combo fields carry a numeric value and their choices; other kinds show only their
        // text.
        if (field.kind == PropertyField::Kind::Combo) {
            item["value"] = field.value;
            Json choices = Json::array();
            for (const ComboChoice& choice : field.choices)
                choices.push_back(Json{{"value", choice.value}, {"text", ToUtf8(choice.text)}});
            item["choices"] = choices;
        }
        fields.push_back(item);
    }
    entry["fields"] = fields;
    return entry;
}

} // namespace

// Builds the whole report as one tree and serialises it at the end.
std::string JsonListing(const Report& report)
{
    Json root;
    Json plugin;
    plugin["name"] = ToUtf8(report.plugin.name);
    plugin["version"] = ToUtf8(report.plugin.version);
    plugin["description"] = ToUtf8(report.plugin.description);
    plugin["id"] = ToUtf8(report.plugin.id);
    plugin["kind"] = report.plugin.kind;
    plugin["formatName"] = ToUtf8(report.plugin.formatName);
    plugin["filter"] = ToUtf8(report.plugin.filter);
    root["plugin"] = plugin;
    root["settings"] = PageJson(report.page);
    // Fixed, because the book holds lengths in metres and angles in degrees.
    root["units"] = Json{{"length", "metre"}, {"angle", "degree"}};
    Json files = Json::array();
    // Files appear in the order the book holds them.
    for (const FileRecord& file : report.book.files)
        files.push_back(FileJson(file));
    root["files"] = files;
    // Indented by two spaces, with a closing newline.
    return root.dump(2) + "\n";
}

} // namespace Host
