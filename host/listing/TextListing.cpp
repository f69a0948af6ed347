// The listing, grouped as a surveyor reads a field book: file, station,
// its backsight and targets, each target's sightings with their lines;
// each part's traverse check and points where they are shown; then what
// the file's import left out.
#include "host/listing/TextListing.h"

#include "host/listing/MessageText.h"
#include "host/plan/TraverseText.h"
#include "host/points/PointsText.h"

#include "host/text/ValueText.h"
#include "host/text/ControlEscapes.h"
#include "host/text/WideText.h"

namespace Host {

namespace {

// Zero reads as "no" with the plural, so Counted(0, "line", "lines") gives "no lines", 1 gives "1
// line" and 3 gives "3 lines".
std::string Counted(std::size_t count, const char* singular, const char* plural)
{
    if (count == 0)
        return std::string("no ") + plural;
    return std::to_string(count) + " " + (count == 1 ? singular : plural);
}

// Shows the ISO form from IsoDate with the date as written in parentheses; when IsoDate returns
// empty, the written text is kept and flagged as no calendar date.
std::string DateText(const std::wstring& date)
{
    const std::string text = Printable(date);
    const std::string iso = IsoDate(text);
    return iso.empty() ? text + " (no calendar date)" : iso + " (" + text + ")";
}

std::string ConditionsLine(const Conditions& conditions)
{
    std::string line;
    // Joins the values that are present with commas; the first one gets no leading separator.
    auto add = [&line](const std::string& part) { line += (line.empty() ? "" : ", ") + part; };
    if (conditions.date)
        add("date " + DateText(*conditions.date));
    if (conditions.temperature)
        add("temperature " + FormatNumber(*conditions.temperature));
    if (conditions.pressure)
        add("pressure " + FormatNumber(*conditions.pressure));
    // Capitalises the first letter by moving it from the lower-case to the upper-case range, so
    // 'd' becomes 'D'; each part begins with a lower-case word, and every caller here only calls
    // this for conditions that are not Empty.
    line[0] = static_cast<char>(line[0] - 'a' + 'A');
    return line;
}

// The listing's hot path: a long book has a line here for every record,
// so the pieces are appended one by one instead of joined first.
void AppendPlace(std::string& out, int line)
{
    if (line < 0) {
        out += "end of file";
        return;
    }
    out += "line ";
    AppendInteger(out, line + 1);
}

void AppendLength(std::string& out, const char* label, double metres)
{
    out += label;
    // Qualified because this helper's own name hides the namespace-level AppendLength that formats
    // the number; unqualified lookup would find only this three-argument overload.
    Host::AppendLength(out, metres);
    out += " m";
}

void AppendAngle(std::string& out, const char* label, double degrees)
{
    out += label;
    AppendDms(out, degrees);
}

void AppendName(std::string& out, const std::optional<std::wstring>& name, const char* unnamed)
{
    // No name prints the placeholder `unnamed`; an empty name prints "" so it stays visible and
    // distinct from no name at all.
    if (!name)
        out += unnamed;
    else if (name->empty())
        out += "\"\"";
    else
        out += Printable(*name);
}

void WriteCoordinates(std::string& out, const std::vector<Coordinates>& sets, const char* indent)
{
    // One line per coordinate set, with only the axes it holds, in the order Y, X, Z, followed by
    // the place it came from in parentheses.
    for (const Coordinates& set : sets) {
        out += indent;
        out += "Coordinates";
        if (set.y)
            AppendLength(out, "  Y ", *set.y);
        if (set.x)
            AppendLength(out, "  X ", *set.x);
        if (set.z)
            AppendLength(out, "  Z ", *set.z);
        out += "  (";
        AppendPlace(out, set.line);
        out += ")\n";
    }
}

void WriteObservation(std::string& out, const Observation& observation)
{
    // The six-space indent nests each sighting under its target's four-space line.
    out += "      ";
    AppendPlace(out, observation.line);
    if (observation.resection)
        out += ", resection";
    if (observation.horizontalAngle)
        AppendAngle(out, "  Hz ", *observation.horizontalAngle);
    if (observation.verticalAngle)
        AppendAngle(out, "  V ", *observation.verticalAngle);
    if (observation.slopeDistance)
        AppendLength(out, "  SD ", *observation.slopeDistance);
    if (observation.horizontalDistance)
        AppendLength(out, "  HD ", *observation.horizontalDistance);
    if (observation.heightDifference)
        AppendLength(out, "  dH ", *observation.heightDifference);
    if (observation.targetHeight)
        AppendLength(out, "  target height ", *observation.targetHeight);
    // Unlike targets and stations, an observation with an empty code still shows it, as "".
    if (observation.code) {
        out += "  code ";
        AppendName(out, observation.code, "");
    }
    out += '\n';
}

void WriteTarget(std::string& out, const Target& target)
{
    out += "    Target ";
    AppendName(out, target.name, "(values before any target)");
    // A resection target names the place it was delivered at; any other target just continues
    // after a comma.
    out += target.resection ? ", resection, delivered at " : ", ";
    AppendPlace(out, target.line);
    if (target.targetHeight)
        AppendLength(out, ", target height ", *target.targetHeight);
    if (target.code && !target.code->empty()) {
        out += ", code ";
        out += Printable(*target.code);
    }
    // Only a target seen in more than one record says how many.
    if (target.records > 1) {
        out += ", sighted in ";
        out += std::to_string(target.records);
        out += " records";
    }
    out += '\n';
    WriteCoordinates(out, target.coordinates, "      ");
    for (const Observation& observation : target.observations)
        WriteObservation(out, observation);
}

void WriteStation(std::string& out, const Station& station)
{
    // The leading newline leaves a blank line before each station; what follows is its conditions,
    // its coordinates, its backsights each with their own coordinates, then its targets.
    out += "\n  Station ";
    AppendName(out, station.name, "(values before any station)");
    out += ", ";
    AppendPlace(out, station.line);
    if (station.instrumentHeight)
        AppendLength(out, ", instrument height ", *station.instrumentHeight);
    if (station.code && !station.code->empty()) {
        out += ", code ";
        out += Printable(*station.code);
    }
    if (station.basePoint)
        out += ", base point";
    out += "\n";
    if (!station.conditions.Empty())
        out += "    " + ConditionsLine(station.conditions) + "\n";
    WriteCoordinates(out, station.coordinates, "    ");
    for (const Backsight& backsight : station.backsights) {
        out += "    Backsight ";
        AppendName(out, backsight.point, "(no point named)");
        out += ", ";
        AppendPlace(out, backsight.line);
        if (backsight.angle)
            AppendAngle(out, ", angle ", *backsight.angle);
        out += "\n";
        WriteCoordinates(out, backsight.coordinates, "      ");
    }
    for (const Target& target : station.targets)
        WriteTarget(out, target);
}

// `count` is how many lines the group has; when it exceeds the lines listed, an ellipsis marks the
// rest, so lines {3, 8} with count 5 give "4, 9, ...".
std::string LineList(const std::vector<int>& lines, std::size_t count)
{
    std::string text;
    for (const int line : lines)
        text += (text.empty() ? "" : ", ") + std::to_string(line + 1);
    if (count > lines.size())
        text += ", ...";
    return text;
}

std::string FieldPlace(const FieldLoss& loss)
{
    std::string place = ToUtf8(loss.keyword);
    // A field number of 0 or less leaves just the keyword; field 2 gives the keyword followed by "
    // field 2".
    if (loss.field > 0)
        place += " field " + std::to_string(loss.field);
    return place;
}

void WriteLostFields(std::string& out, const LineReport& report)
{
    out += "    Fields not imported: " + std::to_string(report.fields.size()) + "\n";
    // The first pass finds the widest place so the quoted texts line up two spaces after it:
    // places of 18 and 11 characters give width 18, and the shorter one is padded with 18 - 11 + 2
    // = 9 spaces.
    std::size_t width = 0;
    for (const FieldLoss& loss : report.fields)
        width = std::max(width, LinePlace(loss.line).size() + 2 + FieldPlace(loss).size());
    for (const FieldLoss& loss : report.fields) {
        const std::string place = LinePlace(loss.line) + "  " + FieldPlace(loss);
        out += "      " + place + std::string(width - place.size() + 2, ' ') + Quote(loss.text);
        if (!loss.reason.empty())
            out += "  " + loss.reason;
        if (loss.converted)
            out += " as " + Quote(*loss.converted);
        out += "\n";
    }
}

void WriteNotImported(std::string& out, const LineReport& report)
{
    out += "\n  Not imported\n";
    // An encoding the plug-in cannot read replaces the line counts, since none of the lines was
    // read as written; a file the host could not read has no counts to show either.
    if (report.encoding) {
        out += "    the file is " + report.encoding->name
            + (report.encoding->byteOrderMark ? " (by its byte-order mark)" : " (by its zero bytes)")
            + ", which the plug-in does not read: none of its lines was read as written\n";
    } else if (!report.read) {
        out += "    the host could not read the file's lines\n";
    } else {
        out += "    " + Counted(report.lines, "line", "lines") + ": " + std::to_string(report.delivered)
            + " delivered, " + std::to_string(report.skipped) + " delivered nothing, "
            + std::to_string(report.resectionSet) + " in resection sets, " + std::to_string(report.blank)
            + " blank\n";
        // Skipped words are aligned like lost fields: each word is padded to the longest one plus
        // two spaces.
        std::size_t width = 0;
        for (const SkippedWord& group : report.words)
            width = std::max(width, Printable(group.word).size());
        for (const SkippedWord& group : report.words) {
            const std::string word = Printable(group.word);
            out += "    " + word + std::string(width - word.size() + 2, ' ') + Counted(group.count, "line", "lines")
                + ": " + LineList(group.lines, group.count) + "\n";
        }
    }
    // The end-of-file mark is reported whichever of the three cases above applied.
    if (report.inputEnd)
        out += "    the input ends at byte " + std::to_string(report.inputEnd->offset)
            + ", an end-of-file mark (0x1A): the " + Counted(report.inputEnd->bytesAfter, "byte", "bytes") + " and "
            + Counted(report.inputEnd->linesAfter, "line", "lines") + " after it were not read\n";
    // When fields were lost, their list is written and the rejected values are not; otherwise the
    // rejected values follow, or "none".
    if (!report.fields.empty()) {
        WriteLostFields(out, report);
        return;
    }
    if (report.rejected.empty()) {
        out += "    Rejected values: none\n";
        return;
    }
    out += "    Rejected values: " + std::to_string(report.rejected.size()) + "\n";
    for (const RejectedValue& value : report.rejected)
        out += "      " + LinePlace(value.line) + "  " + (value.kind == ValueKind::Angle ? "angle " : "length")
            + "  " + Quote(value.text) + "\n";
}

// Each callback builds its text in `text` and hands it to `out` in one Write, so only the current
// station or part is held; `headed` and `section` carry the file and part reached between calls,
// and FileDone resets both for the next file.
class TextListingWriter : public ListingWriter {
public:
    TextListingWriter(Output& out, Plan::NorthAxis north) : out(out), north(north) {}

    void Begin(const Report& report) override;
    void StationDone(const FileRecord& file, const Station& station) override;
    void PartDone(const FileRecord& file, std::size_t part, const Plan::SectionPlan* plan,
                  const Points::PartPoints* points) override;
    void FileDone(const FileRecord& file, const LineReport& report, const Plan::FilePlan* plan,
                  const Points::FilePoints* points) override;
    void End(const Report& report) override;

private:
    // The file's head, once, before its first station.
    void Head(const FileRecord& file);
    // The heads of the parts of the book up to `section`.
    void Reach(const FileRecord& file, std::size_t section);

    Output& out;
    Plan::NorthAxis north;
    // Address of the file whose head has been written; Head compares addresses, and FileDone
    // clears it so the next file gets its own head.
    const FileRecord* headed = 0;
    std::size_t section = 0; // the part of the book being written
    // Reused buffer, cleared at the start of each callback except Begin, which assigns it, and
    // written out at the callback's end.
    std::string text;
};

void TextListingWriter::Begin(const Report& report)
{
    const PluginInfo& plugin = report.plugin;
    text = "Plug-in     " + Printable(plugin.name);
    if (!plugin.version.empty())
        text += ", version " + Printable(plugin.version);
    if (!plugin.description.empty())
        text += " (" + Printable(plugin.description) + ")";
    text += "\n";
    text += "Identifier  " + Printable(plugin.id) + ", kind " + std::to_string(plugin.kind) + "\n";
    text += "Format      " + Printable(plugin.formatName) + ", files " + Printable(plugin.filter) + "\n";
    // One Settings line per field of the plug-in's page, each prefixed with the page title.
    if (report.page.fields.empty()) {
        text += "Settings    (the plug-in's page shows none)\n";
    } else {
        for (const PropertyField& field : report.page.fields)
            text += "Settings    " + Printable(report.page.title) + ": " + Printable(field.label) + " = "
                + Printable(field.Shown()) + "\n";
    }
    if (report.device.known)
        text += "Device type " + report.device.Describe() + "\n";
    // 0 stands for the system's code page, which gets no line.
    if (report.codePage != 0)
        text += "Code page   " + std::to_string(report.codePage) + ", chosen with --code-page\n";
    out.Write(text);
}

void TextListingWriter::Head(const FileRecord& file)
{
    if (headed == &file)
        return;
    headed = &file;
    text += "\nFile " + Printable(file.shown) + "\n";
    if (!file.conditions.Empty())
        text += "  " + ConditionsLine(file.conditions) + "\n";
    // Empty resection point names are shown as "" rather than dropped from the list.
    if (!file.resectionPoints.empty()) {
        std::string names;
        for (const std::wstring& name : file.resectionPoints)
            names += (names.empty() ? "" : ", ") + (name.empty() ? std::string("\"\"") : Printable(name));
        text += "  Resection points declared: " + names + "\n";
    }
}

void TextListingWriter::Reach(const FileRecord& file, std::size_t target)
{
    // Writes a head for each part from the one last reached up to, but not including, `target`,
    // never past the file's parts; with `section` at 0 and `target` 2, parts 0 and 1 get heads and
    // `section` ends at 2, so a later call with a lower target writes nothing.
    for (; section < target && section < file.sections.size(); ++section) {
        const Section& next = file.sections[section];
        // A part is named by its date, in ISO form when IsoDate finds one, else as written, and by
        // nothing when it has no date.
        std::string name = next.conditions.date ? Printable(*next.conditions.date) : std::string();
        if (!IsoDate(name).empty())
            name = IsoDate(name);
        text += "\nSection " + name + " of " + Printable(file.shown) + ", from " + LinePlace(next.line) + "\n";
        if (!next.conditions.Empty())
            text += "  " + ConditionsLine(next.conditions) + "\n";
    }
}

void TextListingWriter::StationDone(const FileRecord& file, const Station& station)
{
    text.clear();
    // Head and Reach run first, so the file head and any parts not yet headed come before the
    // station in the same Write.
    Head(file);
    Reach(file, station.section);
    WriteStation(text, station);
    out.Write(text);
}

void TextListingWriter::PartDone(const FileRecord& file, std::size_t part, const Plan::SectionPlan* plan,
                                 const Points::PartPoints* points)
{
    text.clear();
    Head(file);
    Reach(file, part);
    // `plan` and `points` are null when the listing does not show them; each one present is
    // rendered with the north axis given at construction.
    if (plan)
        text += Plan::TraverseSection(plan->plan, north);
    if (points)
        text += Points::PointsSection(*points, north);
    out.Write(text);
}

void TextListingWriter::FileDone(const FileRecord& file, const LineReport& report, const Plan::FilePlan*,
                                 const Points::FilePoints*)
{
    text.clear();
    Head(file);
    // Reaching past the last part writes heads for parts not yet headed by a station or part call;
    // `section` then restarts at 0 for the next file.
    Reach(file, file.sections.size());
    section = 0;
    if (!file.messages.empty()) {
        text += "\n  Messages\n";
        for (const Message& message : file.messages)
            text += "    " + (message.line < 0 ? std::string("whole file") : "line " + std::to_string(message.line + 1))
                + ": " + DescribeMessage(message) + "\n";
    }
    if (file.codePageHint)
        text += "\n  Code page\n    " + DescribeCodePageHint(*file.codePageHint) + "\n";
    WriteNotImported(text, report);
    out.Write(text);
    // Cleared so a later file, even one at the same address, is headed again.
    headed = 0;
}

void TextListingWriter::End(const Report& report)
{
    // With no files, no summary is written at all.
    if (report.book.files.empty())
        return;
    text = "\nSummary\n";
    // The audit's reports follow book.files by index; a file past their end is summarised with a
    // default LineReport.
    const std::vector<LineReport>& reports = report.audit.Reports();
    static const LineReport none;
    for (std::size_t i = 0; i < report.book.files.size(); ++i) {
        const FileRecord& file = report.book.files[i];
        text += "  " + Printable(file.shown) + ": " + FileSummary(file, i < reports.size() ? reports[i] : none) + "\n";
    }
    out.Write(text);
}

} // namespace

namespace {

// What became of the file's lines, in a few words. A file without a line
// that holds a record has none that delivered everything.
std::string LinesOutcome(const LineReport& report)
{
    // The checks run in order: an unread file is reported before its counts are looked at, and an
    // all-blank file is told apart before the case where nothing was skipped.
    if (!report.read)
        return "lines not read";
    if (report.lines == 0)
        return "no lines";
    if (report.blank == report.lines)
        return "only blank lines";
    if (report.skipped == 0)
        return "every non-blank line delivered";
    return Counted(report.skipped, "line delivered nothing", "lines delivered nothing");
}

} // namespace

std::string FileSummary(const FileRecord& file, const LineReport& report)
{
    // The counts always appear, a zero as "no ..."; lost fields, an early end of input and an
    // unread encoding are added only when the report has them.
    std::string summary = Counted(file.counts.stations, "station", "stations") + ", "
        + Counted(file.counts.targets, "target", "targets") + ", "
        + Counted(file.counts.observations, "observation", "observations") + ", "
        + Counted(file.messages.size(), "message", "messages") + ", " + LinesOutcome(report) + ", "
        + Counted(report.rejected.size(), "rejected value", "rejected values");
    if (!report.fields.empty())
        summary += ", " + Counted(report.fields.size(), "field not imported", "fields not imported");
    if (report.inputEnd)
        summary += ", input ended at byte " + std::to_string(report.inputEnd->offset);
    if (report.encoding)
        summary += ", " + report.encoding->name + " not read";
    return summary;
}

std::unique_ptr<ListingWriter> MakeTextListing(Output& out, Plan::NorthAxis north)
{
    // The writer keeps a reference to `out`, so `out` must outlive the returned writer.
    return std::unique_ptr<ListingWriter>(new TextListingWriter(out, north));
}

} // namespace Host
