// The listing as JSON for other programs (docs/gts7-import.schema.json).
// Keys keep the order of the listing; values that were never delivered
// are left out, names of the unnamed station or target that takes early
// values are null, lines count from 1 and are null for what the plug-in
// delivered after the last line.
#include "host/listing/JsonListing.h"

#include "host/plan/PlanJson.h"
#include "host/points/PointsJson.h"

#include "host/text/ValueText.h"
#include "host/text/JsonWriter.h"
#include "host/text/WideText.h"

namespace Host {

namespace {

// Writes one JSON document across the listing's calls. Begin opens the root object and the files
// array. Each StationDone adds a station to the open file, opening that file's object first if
// needed. FileDone closes the stations and adds the rest of the file, and End closes the document.
// The calls must come in this order, or the brackets do not balance.
class JsonListingWriter : public ListingWriter {
public:
    JsonListingWriter(Output& out, Plan::NorthAxis north, const Plan::GrossLimits& limits)
        : json(out), north(north), limits(limits)
    {
    }

    void Begin(const Report& report) override;
    void StationDone(const FileRecord& file, const Station& station) override;
    // Writes nothing here: FileDone writes all of the file's sections at once from file.sections.
    void PartDone(const FileRecord&, std::size_t, const Plan::SectionPlan*, const Points::PartPoints*) override {}
    void FileDone(const FileRecord& file, const LineReport& report, const Plan::FilePlan* plan,
                  const Points::FilePoints* points) override;
    void End(const Report& report) override;

private:
    void Head(const FileRecord& file);
    void Page(const PageSnapshot& page);
    void Device(const DeviceInForce& device);
    void Put(const char* key, const std::optional<double>& value);
    void Put(const char* key, const std::optional<std::wstring>& value);
    void Text(const char* key, const std::wstring& value);
    void Name(const std::optional<std::wstring>& name);
    void Line(int line);
    void PutConditions(const Conditions& conditions);
    void CoordinateSets(const std::vector<Coordinates>& sets);
    void TargetObject(const Target& target);
    void LineReportObject(const LineReport& report);
    void Summary(const FileRecord& file, const LineReport& report);
    void Sections(const FileRecord& file);

    JsonWriter json;
    Plan::NorthAxis north;
    Plan::GrossLimits limits;
    // The file whose object is open, compared by address; it is reset in FileDone so that the next
    // file opens its own.
    const FileRecord* headed = 0;
};

// An absent value leaves out the key as well as the value.
void JsonListingWriter::Put(const char* key, const std::optional<double>& value)
{
    if (!value)
        return;
    json.Key(key);
    json.Number(*value);
}

void JsonListingWriter::Put(const char* key, const std::optional<std::wstring>& value)
{
    if (value)
        Text(key, *value);
}

void JsonListingWriter::Text(const char* key, const std::wstring& value)
{
    json.Key(key);
    json.String(ToUtf8(value));
}

// The key is always written, with null for the unnamed station or target.
void JsonListingWriter::Name(const std::optional<std::wstring>& name)
{
    json.Key("name");
    if (name)
        json.String(ToUtf8(*name));
    else
        json.Null();
}

void JsonListingWriter::Line(int line)
{
    json.Key("line");
    if (line < 0)
        json.Null();
    else
        json.Integer(line + 1);
}

void JsonListingWriter::PutConditions(const Conditions& conditions)
{
    if (conditions.date) {
        // The ISO form only where the text is a calendar date; the text
        // as the plug-in delivered it always.
        json.Key("date");
        json.BeginObject(JsonWriter::OneLine);
        const std::string text = ToUtf8(*conditions.date);
        json.Key("text");
        json.String(text);
        // An empty result leaves out the "iso" key, while "text" is always written.
        const std::string iso = IsoDate(text);
        if (!iso.empty()) {
            json.Key("iso");
            json.String(iso);
        }
        json.EndObject();
    }
    Put("temperature", conditions.temperature);
    Put("pressure", conditions.pressure);
}

// The array is written even when there are no sets.
void JsonListingWriter::CoordinateSets(const std::vector<Coordinates>& sets)
{
    json.Key("coordinates");
    json.BeginArray();
    for (const Coordinates& set : sets) {
        json.BeginObject(JsonWriter::OneLine);
        Line(set.line);
        Put("y", set.y);
        Put("x", set.x);
        Put("z", set.z);
        json.EndObject();
    }
    json.EndArray();
}

void JsonListingWriter::TargetObject(const Target& target)
{
    json.BeginObject();
    Name(target.name);
    Line(target.line);
    json.Key("resection");
    json.Bool(target.resection);
    Put("targetHeight", target.targetHeight);
    Put("code", target.code);
    json.Key("records");
    json.Integer(target.records);
    CoordinateSets(target.coordinates);
    json.Key("observations");
    json.BeginArray();
    for (const Observation& observation : target.observations) {
        json.BeginObject(JsonWriter::OneLine);
        Line(observation.line);
        json.Key("resection");
        json.Bool(observation.resection);
        Put("horizontalAngle", observation.horizontalAngle);
        Put("verticalAngle", observation.verticalAngle);
        Put("slopeDistance", observation.slopeDistance);
        Put("horizontalDistance", observation.horizontalDistance);
        Put("heightDifference", observation.heightDifference);
        Put("targetHeight", observation.targetHeight);
        Put("code", observation.code);
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void JsonListingWriter::Page(const PageSnapshot& page)
{
    json.Key("settings");
    json.BeginObject();
    Text("title", page.title);
    json.Key("fields");
    json.BeginArray();
    for (const PropertyField& field : page.fields) {
        json.BeginObject();
        json.Key("id");
        json.Integer(field.id);
        Text("label", field.label);
        Text("shown", field.Shown());
        // Only choice fields carry a numeric value and their list of choices.
        if (field.kind == PropertyField::Kind::Combo) {
            json.Key("value");
            json.Integer(field.value);
            json.Key("choices");
            json.BeginArray();
            for (const ComboChoice& choice : field.choices) {
                json.BeginObject(JsonWriter::OneLine);
                json.Key("value");
                json.Integer(choice.value);
                Text("text", choice.text);
                json.EndObject();
            }
            json.EndArray();
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void JsonListingWriter::Device(const DeviceInForce& device)
{
    json.Key("deviceType");
    // When no page field shows the device, the key holds null instead of an object.
    if (!device.known) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Key("value");
    json.Integer(device.value);
    Text("shown", device.shown);
    json.Key("source");
    json.String(device.SourceName());
    json.Key("text");
    json.String(device.Describe());
    json.EndObject();
}

void JsonListingWriter::Begin(const Report& report)
{
    json.BeginObject();
    json.Key("plugin");
    json.BeginObject();
    Text("name", report.plugin.name);
    Text("version", report.plugin.version);
    Text("description", report.plugin.description);
    Text("id", report.plugin.id);
    json.Key("kind");
    json.Integer(report.plugin.kind);
    Text("formatName", report.plugin.formatName);
    Text("filter", report.plugin.filter);
    json.EndObject();
    Page(report.page);
    Device(report.device);
    json.Key("codePage");
    // Code page 0 (UTF-8 or not known) is written as null.
    if (report.codePage != 0)
        json.Integer(report.codePage);
    else
        json.Null();
    // Fixed, because the book model holds lengths in metres and angles in degrees.
    json.Key("units");
    json.BeginObject();
    json.Key("length");
    json.String("metre");
    json.Key("angle");
    json.String("degree");
    json.EndObject();
    json.Key("files");
    // Left open for the files; End closes it.
    json.BeginArray();
}

void JsonListingWriter::Head(const FileRecord& file)
{
    // Called by both StationDone and FileDone, so a file with no stations still gets its object
    // and stations array, opened only once.
    if (headed == &file)
        return;
    headed = &file;
    json.BeginObject();
    Text("path", file.path);
    PutConditions(file.conditions);
    json.Key("resectionPoints");
    json.BeginArray(JsonWriter::OneLine);
    for (const std::wstring& name : file.resectionPoints)
        json.String(ToUtf8(name));
    json.EndArray();
    json.Key("stations");
    // Left open for StationDone; FileDone closes it.
    json.BeginArray();
}

void JsonListingWriter::Sections(const FileRecord& file)
{
    json.Key("sections");
    json.BeginArray();
    for (const Section& part : file.sections) {
        json.BeginObject(JsonWriter::OneLine);
        Line(part.line);
        PutConditions(part.conditions);
        json.Key("firstStation");
        json.Integer(static_cast<long long>(part.firstStation));
        json.EndObject();
    }
    json.EndArray();
}

void JsonListingWriter::StationDone(const FileRecord& file, const Station& station)
{
    Head(file);
    json.BeginObject();
    Name(station.name);
    Line(station.line);
    Put("instrumentHeight", station.instrumentHeight);
    Put("code", station.code);
    json.Key("basePoint");
    json.Bool(station.basePoint);
    PutConditions(station.conditions);
    CoordinateSets(station.coordinates);
    json.Key("backsights");
    json.BeginArray();
    for (const Backsight& backsight : station.backsights) {
        json.BeginObject();
        json.Key("point");
        // A backsight begun by an angle has no point, written as null.
        if (backsight.point)
            json.String(ToUtf8(*backsight.point));
        else
            json.Null();
        Line(backsight.line);
        Put("angle", backsight.angle);
        CoordinateSets(backsight.coordinates);
        json.EndObject();
    }
    json.EndArray();
    json.Key("targets");
    json.BeginArray();
    for (const Target& target : station.targets)
        TargetObject(target);
    json.EndArray();
    json.EndObject();
}

void JsonListingWriter::LineReportObject(const LineReport& report)
{
    json.Key("notImported");
    json.BeginObject();
    json.Key("read");
    json.Bool(report.read);
    json.Key("lines");
    json.Integer(static_cast<long long>(report.lines));
    json.Key("delivered");
    json.Integer(static_cast<long long>(report.delivered));
    // The lines that delivered nothing, kept under this key.
    json.Key("deliveredNothing");
    json.Integer(static_cast<long long>(report.skipped));
    json.Key("resectionSet");
    json.Integer(static_cast<long long>(report.resectionSet));
    json.Key("blank");
    json.Integer(static_cast<long long>(report.blank));
    json.Key("firstWords");
    json.BeginArray();
    for (const SkippedWord& group : report.words) {
        json.BeginObject(JsonWriter::OneLine);
        Text("word", group.word);
        json.Key("count");
        json.Integer(static_cast<long long>(group.count));
        json.Key("lines");
        json.BeginArray();
        for (const int line : group.lines)
            json.Integer(line + 1);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("rejected");
    json.BeginArray();
    for (const RejectedValue& value : report.rejected) {
        json.BeginObject(JsonWriter::OneLine);
        Line(value.line);
        json.Key("kind");
        json.String(value.kind == ValueKind::Angle ? "angle" : "length");
        Text("text", value.text);
        json.EndObject();
    }
    json.EndArray();
    // Only where something was lost, so that a book read whole reads as
    // it always did.
    if (!report.fields.empty()) {
        json.Key("fields");
        json.BeginArray();
        for (const FieldLoss& loss : report.fields) {
            json.BeginObject(JsonWriter::OneLine);
            Line(loss.line);
            Text("keyword", loss.keyword);
            json.Key("field");
            // Field 0 means no field number and is written as null.
            if (loss.field > 0)
                json.Integer(loss.field);
            else
                json.Null();
            Text("text", loss.text);
            json.Key("reason");
            if (!loss.reason.empty())
                json.String(loss.reason);
            else
                json.Null();
            // The key appears only when the converter received a text other than the book's.
            if (loss.converted)
                Text("converted", *loss.converted);
            json.EndObject();
        }
        json.EndArray();
    }
    // The next two objects appear only when the report holds them.
    if (report.inputEnd) {
        json.Key("inputEnd");
        json.BeginObject(JsonWriter::OneLine);
        json.Key("offset");
        json.Integer(static_cast<long long>(report.inputEnd->offset));
        json.Key("bytesAfter");
        json.Integer(static_cast<long long>(report.inputEnd->bytesAfter));
        json.Key("linesAfter");
        json.Integer(static_cast<long long>(report.inputEnd->linesAfter));
        json.EndObject();
    }
    if (report.encoding) {
        json.Key("encoding");
        json.BeginObject(JsonWriter::OneLine);
        json.Key("name");
        json.String(report.encoding->name);
        json.Key("byteOrderMark");
        json.Bool(report.encoding->byteOrderMark);
        json.EndObject();
    }
    json.EndObject();
}

void JsonListingWriter::Summary(const FileRecord& file, const LineReport& report)
{
    json.Key("summary");
    json.BeginObject();
    // The order of this table is the order of the summary's keys.
    const std::pair<const char*, std::size_t> counts[] = {
        {"stations", file.counts.stations},
        {"targets", file.counts.targets},
        {"observations", file.counts.observations},
        {"messages", file.messages.size()},
        {"lines", report.lines},
        {"linesDelivered", report.delivered},
        {"linesDeliveredNothing", report.skipped},
        {"rejectedValues", report.rejected.size()},
    };
    for (const auto& count : counts) {
        json.Key(count.first);
        json.Integer(static_cast<long long>(count.second));
    }
    json.EndObject();
}

void JsonListingWriter::FileDone(const FileRecord& file, const LineReport& report, const Plan::FilePlan* plan,
                                 const Points::FilePoints* points)
{
    Head(file);
    // Head ran just before, so the stations array exists even for a file without stations.
    json.EndArray(); // stations
    Sections(file);
    // The plan and points are written only when they are handed over.
    if (plan) {
        json.Key("plan");
        Plan::WritePlanJson(json, *plan, limits, north);
    }
    if (points) {
        json.Key("points");
        Points::WritePointsJson(json, *points);
    }
    json.Key("messages");
    json.BeginArray();
    for (const Message& message : file.messages) {
        json.BeginObject(JsonWriter::OneLine);
        Line(message.line);
        json.Key("id");
        // A message whose text is none of the plug-in's strings has id null.
        if (message.id != 0)
            json.Integer(message.id);
        else
            json.Null();
        Text("text", message.text);
        json.Key("gloss");
        if (!message.gloss.empty())
            json.String(message.gloss);
        else
            json.Null();
        json.EndObject();
    }
    json.EndArray();
    // Only for a book whose names look read in the wrong code page.
    if (file.codePageHint) {
        json.Key("codePageHint");
        json.BeginObject(JsonWriter::OneLine);
        json.Key("inForce");
        json.Integer(file.codePageHint->inForce);
        json.Key("suggested");
        json.Integer(file.codePageHint->suggested);
        Text("example", file.codePageHint->example);
        json.EndObject();
    }
    LineReportObject(report);
    Summary(file, report);
    json.EndObject();
    // Clears the open file so that the next file's first call opens a new object.
    headed = 0;
}

void JsonListingWriter::End(const Report&)
{
    // Closes the files array opened in Begin and then the root object.
    json.EndArray(); // files
    json.EndObject();
}

} // namespace

// Hands the writer over as a ListingWriter that owns it.
std::unique_ptr<ListingWriter> MakeJsonListing(Output& out, Plan::NorthAxis north, const Plan::GrossLimits& limits)
{
    return std::unique_ptr<ListingWriter>(new JsonListingWriter(out, north, limits));
}

} // namespace Host
