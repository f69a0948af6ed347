// The listing, grouped as a surveyor reads a field book: file, station,
// its backsight and targets, each target's observations.
#include "host/Report.h"

#include "host/Format.h"
#include "host/Text.h"

namespace Host {

namespace {

// Zero reads as "no" with the plural: 0 gives "no stations", 1 "1 station", 3 "3 stations".
std::string Counted(std::size_t count, const char* singular, const char* plural)
{
    if (count == 0)
        return std::string("no ") + plural;
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// An absent name shows the caller's placeholder, while a present but empty one shows as "" so the
// two stay apart.
std::string Name(const std::optional<std::wstring>& name, const char* unnamed)
{
    if (!name)
        return unnamed;
    if (name->empty())
        return "\"\"";
    return ToUtf8(*name);
}

std::string Length(double metres)
{
    return FormatLength(metres) + " m";
}

std::string ConditionsLine(const Conditions& conditions)
{
    std::string line;
    // Parts are joined with ", "; each begins with a lowercase word.
    auto add = [&line](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
    if (conditions.date)
        add("date " + FormatDate(ToUtf8(*conditions.date)));
    if (conditions.temperature)
        add("temperature " + FormatNumber(*conditions.temperature));
    if (conditions.pressure)
        add("pressure " + FormatNumber(*conditions.pressure));
    // Callers call this only when the conditions are not Empty; capitalising the first letter
    // yields a line such as "Temperature ..., pressure ...".
    line[0] = static_cast<char>(line[0] - 'a' + 'A');
    return line;
}

// One line per coordinate set, axes in Y, X, Z order; an axis the set lacks is left out, and a set
// with none prints a bare "Coordinates".
void WriteCoordinates(std::string& out, const std::vector<Coordinates>& sets, const std::string& indent)
{
    for (const Coordinates& set : sets) {
        out += indent + "Coordinates";
        if (set.y)
            out += "  Y " + Length(*set.y);
        if (set.x)
            out += "  X " + Length(*set.x);
        if (set.z)
            out += "  Z " + Length(*set.z);
        out += "\n";
    }
}

void WriteObservation(std::string& out, const Observation& observation)
{
    std::string line;
    auto add = [&line](const std::string& part) { line += (line.empty() ? "" : "  ") + part; };
    if (observation.horizontalAngle)
        add("Hz " + FormatDms(*observation.horizontalAngle));
    if (observation.verticalAngle)
        add("V " + FormatDms(*observation.verticalAngle));
    if (observation.slopeDistance)
        add("SD " + Length(*observation.slopeDistance));
    if (observation.horizontalDistance)
        add("HD " + Length(*observation.horizontalDistance));
    if (observation.heightDifference)
        add("dH " + Length(*observation.heightDifference));
    // Parts are joined by two blanks and indented six spaces, below the target's four; an
    // observation with no values still prints a line of blanks.
    out += "      " + line + "\n";
}

void WriteStation(std::string& out, const Station& station)
{
    // The leading line break puts a blank line before each station.
    out += "\n  Station " + Name(station.name, "(values before any station)");
    if (station.instrumentHeight)
        out += ", instrument height " + Length(*station.instrumentHeight);
    // An empty code counts as none, unlike an empty name, which Name shows as "".
    if (station.code && !station.code->empty())
        out += ", code " + ToUtf8(*station.code);
    if (station.basePoint)
        out += ", base point";
    out += "\n";
    if (!station.conditions.Empty())
        out += "    " + ConditionsLine(station.conditions) + "\n";
    WriteCoordinates(out, station.coordinates, "    ");
    for (const Backsight& backsight : station.backsights) {
        out += "    Backsight " + Name(backsight.point, "(no point named)");
        if (backsight.angle)
            out += ", angle " + FormatDms(*backsight.angle);
        out += "\n";
        WriteCoordinates(out, backsight.coordinates, "      ");
    }
    // Targets follow all backsights; each target's coordinate sets come before its observations.
    for (const Target& target : station.targets) {
        out += "    Target " + Name(target.name, "(values before any target)");
        if (target.targetHeight)
            out += ", target height " + Length(*target.targetHeight);
        if (target.code && !target.code->empty())
            out += ", code " + ToUtf8(*target.code);
        out += "\n";
        WriteCoordinates(out, target.coordinates, "      ");
        for (const Observation& observation : target.observations)
            WriteObservation(out, observation);
    }
}

// Each file starts after a blank line; its conditions and declared resection points precede the
// stations, and messages come last under their own heading.
void WriteFile(std::string& out, const FileRecord& file)
{
    out += "\nFile " + ToUtf8(file.path) + "\n";
    if (!file.conditions.Empty())
        out += "  " + ConditionsLine(file.conditions) + "\n";
    if (!file.resectionPoints.empty()) {
        std::string names;
        for (const std::wstring& name : file.resectionPoints)
            names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("\"\"") : ToUtf8(name));
        out += "  Resection points declared: " + names + "\n";
    }
    for (const Station& station : file.stations)
        WriteStation(out, station);
    if (!file.messages.empty()) {
        out += "\n  Messages\n";
        for (const Message& message : file.messages)
            out += "    " + (message.line < 0 ? std::string("whole file") : "line " + std::to_string(message.line + 1))
                + ": " + ToUtf8(message.text) + "\n";
    }
}

} // namespace

// Observations are counted here by walking every station's targets; targets come from the record's
// TargetCount.
std::string FileSummary(const FileRecord& file)
{
    std::size_t observations = 0;
    for (const Station& station : file.stations)
        for (const Target& target : station.targets)
            observations += target.observations.size();
    return Counted(file.stations.size(), "station", "stations") + ", "
        + Counted(file.TargetCount(), "target", "targets") + ", "
        + Counted(observations, "observation", "observations") + ", "
        + Counted(file.messages.size(), "message", "messages");
}

std::string MessagePlace(const std::wstring& path, int line)
{
    // ("a.txt", 3) gives "a.txt:4" and ("a.txt", -1) just "a.txt", the same 1-based numbering as
    // the listing's messages.
    return ToUtf8(path) + (line < 0 ? std::string() : ":" + std::to_string(line + 1));
}

// The header's labels are padded to twelve columns; after the plug-in and its settings come each
// file in full, then one summary line per file.
std::string TextListing(const Report& report)
{
    const PluginInfo& plugin = report.plugin;
    std::string out;
    out += "Plug-in     " + ToUtf8(plugin.name);
    if (!plugin.version.empty())
        out += ", version " + ToUtf8(plugin.version);
    if (!plugin.description.empty())
        out += " (" + ToUtf8(plugin.description) + ")";
    out += "\n";
    out += "Identifier  " + ToUtf8(plugin.id) + ", kind " + std::to_string(plugin.kind) + "\n";
    out += "Format      " + ToUtf8(plugin.formatName) + ", files " + ToUtf8(plugin.filter) + "\n";
    // Each field gets its own Settings line, repeating the page title before its label.
    if (report.page.fields.empty()) {
        out += "Settings    (the plug-in's page shows none)\n";
    } else {
        for (const PropertyField& field : report.page.fields)
            out += "Settings    " + ToUtf8(report.page.title) + ": " + ToUtf8(field.label) + " = "
                + ToUtf8(field.Shown()) + "\n";
    }

    for (const FileRecord& file : report.book.files)
        WriteFile(out, file);

    // With no files the Summary heading is left out too.
    if (!report.book.files.empty()) {
        out += "\nSummary\n";
        for (const FileRecord& file : report.book.files)
            out += "  " + ToUtf8(file.path) + ": " + FileSummary(file) + "\n";
    }
    return out;
}

} // namespace Host
