// The host's delivery table against the module's real parser. The audit
// holds the plug-in to the table; here every row of the table goes through
// CParser with the kit's target and the host's converters, under both
// device types and after each UNITS record that switches a converter. A
// field that holds a valid value, after valid fields, must give exactly one
// of the calls the table names for it, during its own line (or, for a
// resection set, later), carrying its own value, through the converter its
// kind names; a field the table never reads, or one after the last it
// names, gives nothing.
#include "tests/support/CallLog.h"

#include "host/audit/DeliveryTable.h"
#include "host/session/ConverterKinds.h"

#include "gts7/DeviceType.h"
#include "gts7/Parser.h"

#include "hostkit/CallText.h"
#include "hostkit/Converters.h"
#include "hostkit/ImportTarget.h"

#include <gtest/gtest.h>

#include <set>

#include <cwchar>
#include <map>
#include <optional>
#include <stdexcept>

namespace {

using namespace Host;
using HostKit::Slot;
using Lines = std::vector<std::wstring>;
using Texts = std::vector<std::string>;

struct UnitsInForce {
    const char* name;
    Lines lines; // the UNITS records before the record under test
    int linearKind;
    int angleKind;
    bool normaliser; // the plug-in's DMS normaliser stands before the angle converter
};

const UnitsInForce Units[] = {
    {"Metres", {}, Plugin::LinearKindDefault, Plugin::AngleKindDms, true},
    {"Feet", {L"UNITS F"}, Plugin::LinearKindFeet, Plugin::AngleKindDms, true},
    {"FeetGon", {L"UNITS F", L"UNITS ,G"}, Plugin::LinearKindFeet, Plugin::AngleKindGon, false},
    {"MetresGon", {L"UNITS F", L"UNITS ,G", L"UNITS M"}, Plugin::LinearKindDefault, Plugin::AngleKindGon, false},
    {"MetresDegrees", {L"UNITS F", L"UNITS ,G", L"UNITS M", L"UNITS ,D"}, Plugin::LinearKindDefault,
     Plugin::AngleKindDms, true},
};

struct Record {
    const char* name;
    const wchar_t* keyword;
    Lines before;  // what the record needs before it
    bool heldBack; // its values arrive with the resection set, after its line
};

// Every keyword of the table; SD once more as the line that fills a
// resection set.
const Record Records[] = {
    {"STN", L"STN", {}, false},          {"XYZ", L"XYZ", {}, false},   {"XYH", L"XYH", {}, false},
    {"YXZ", L"YXZ", {}, false},          {"YXH", L"YXH", {}, false},   {"BKB", L"BKB", {}, false},
    {"BS", L"BS", {}, false},            {"FS", L"FS", {}, false},     {"SS", L"SS", {}, false},
    {"HV", L"HV", {}, false},            {"SD", L"SD", {}, false},     {"HD", L"HD", {}, false},
    {"RES_OBS", L"RES_OBS", {}, true},   {"ResectionSD", L"SD", {L"RES_OBS R1,1.500"}, true},
    {"DATE", L"DATE", {}, false},        {"TEMP", L"TEMP", {}, false}, {"ATMOS", L"ATMOS", {}, false},
};

// The cases cover the table: a keyword added to it needs a record here.
TEST(DeliveryTableAgainstParser, EveryKeywordOfTheTableHasItsRecord)
{
    std::set<std::wstring_view> table;
    for (const std::wstring_view keyword : Host::RecordKeywords())
        table.insert(keyword);
    std::set<std::wstring_view> covered;
    for (const Record& record : Records)
        covered.insert(record.keyword);
    EXPECT_EQ(table, covered);
}

// After the record: a station, then the end of the pass, which delivers a
// held-back resection set.
const Lines After = {L"STN S9"};

const struct {
    int type;
    const char* name;
} Devices[] = {{DeviceTypeTopcon, "Topcon"}, {DeviceTypeBerger, "Berger"}};

// A text every reader takes: a length, an angle in degrees or gon, a
// number. A field the table never reads holds it, so that reading it
// shows.
const wchar_t* const AnyReadable = L"45.0000";

struct AngleText {
    const wchar_t* field;
    const wchar_t* received; // by the host's angle converter
};
const AngleText Degrees[] = {{L"12.3000", L"12.30.00"}, {L"87.4635", L"87.46.35"}, {L"45.1500", L"45.15.00"}};
const AngleText Gon[] = {{L"100.0000", L"100.0000"}, {L"87.5000", L"87.5000"}, {L"250.1250", L"250.1250"}};
const std::size_t PerRecord = 3; // texts of each kind: one for each field of a record

// The angles of the notation in force.
const AngleText* AnglesOf(const UnitsInForce& units)
{
    return units.normaliser ? Degrees : Gon;
}

const wchar_t* const Lengths[] = {L"1.500", L"2.250", L"3.125"};
const wchar_t* const Numbers[] = {L"20.5", L"1013.25", L"7"};
const wchar_t* const Date = L"23.10.98";
const wchar_t* const DateDelivered = L"19981023";

// A valid text for field `index` of a record, of the field's kind in the
// units in force; the fields of one record differ.
std::wstring ValidText(FieldKind kind, std::size_t index, const UnitsInForce& units)
{
    switch (kind) {
    case FieldKind::Name: return L"P" + std::to_wstring(index + 1);
    case FieldKind::Text: return AnyReadable;
    case FieldKind::Length: return Lengths[index % PerRecord];
    case FieldKind::Angle: return AnglesOf(units)[index % PerRecord].field;
    case FieldKind::Number: return Numbers[index % PerRecord];
    case FieldKind::Date: return Date;
    }
    return std::wstring();
}

// What the host's angle converter receives for a field's text.
std::wstring Received(const std::wstring& text, const UnitsInForce& units)
{
    for (std::size_t i = 0; i < PerRecord; ++i)
        if (text == AnglesOf(units)[i].field)
            return AnglesOf(units)[i].received;
    return text;
}

// The conversion a field of `kind` makes, as the kit logs it; empty for
// the kinds no host converter reads.
std::string Conversion(FieldKind kind, const std::wstring& text, const UnitsInForce& units)
{
    if (kind == FieldKind::Length)
        return "linear" + std::to_string(units.linearKind) + ".Convert(" + HostKit::Quote(text) + ")";
    if (kind == FieldKind::Angle)
        return "angle" + std::to_string(units.angleKind) + ".Convert(" + HostKit::Quote(Received(text, units)) + ")";
    return std::string();
}

// The call `slot` carrying the value of a field of `kind` holding `text`.
std::string Carrying(Slot slot, FieldKind kind, const std::wstring& text, const UnitsInForce& units)
{
    HostKit::TargetCall call(slot);
    switch (kind) {
    case FieldKind::Name:
    case FieldKind::Text: call.text = text.c_str(); break;
    case FieldKind::Date: call.text = text == Date ? DateDelivered : L"?"; break;
    case FieldKind::Length:
        if (!ConverterKinds::ReadLength(units.linearKind, text, &call.number))
            return "(the test's length is no valid one)";
        break;
    case FieldKind::Angle:
        if (!ConverterKinds::ReadAngle(units.angleKind, Received(text, units), &call.number))
            return "(the test's angle is no valid one)";
        break;
    case FieldKind::Number: call.number = std::wcstod(text.c_str(), nullptr); break;
    }
    return HostKit::CallText(call);
}

const char* KindName(FieldKind kind)
{
    switch (kind) {
    case FieldKind::Name: return "Name";
    case FieldKind::Text: return "Text";
    case FieldKind::Length: return "Length";
    case FieldKind::Angle: return "Angle";
    case FieldKind::Number: return "Number";
    case FieldKind::Date: return "Date";
    }
    return "?";
}

// The target calls that carry `calls`, as the table maps slots to them.
std::string CallNames(CallSet calls)
{
    std::string names;
    for (; calls != 0; calls &= calls - 1) {
        const CallSet bit = calls & ~(calls - 1);
        std::string name = "a call no slot maps to (" + std::to_string(bit) + ")";
        for (int slot = 0; slot < HostKit::SlotCount; ++slot)
            if (DeliveredBy(Slot(slot)) == bit)
                name = HostKit::SlotName(Slot(slot));
        names += (names.empty() ? "" : ", ") + name;
    }
    return names.empty() ? "nothing" : names;
}

// Each call of `calls` once, by its bit.
std::map<CallSet, int> EachOnce(CallSet calls)
{
    std::map<CallSet, int> once;
    for (; calls != 0; calls &= calls - 1)
        once[calls & ~(calls - 1)] = 1;
    return once;
}

std::string Joined(const Texts& texts)
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : ", ") + text;
    return "[" + joined + "]";
}

// One call the parser made, and the line during which it came
// (lines.size() for Finish).
struct Delivered {
    Slot slot;
    std::string call;
    std::size_t line;
};

class Recorder final : public HostKit::TargetSink {
public:
    void Called(const HostKit::TargetCall& call) override
    {
        if (call.slot != Slot::GetConverterProvider)
            calls.push_back({call.slot, HostKit::CallText(call), line});
    }

    std::size_t line = 0;
    std::vector<Delivered> calls;
};

struct Pass {
    std::vector<Delivered> calls;
    Texts conversions; // every Convert the host's converters heard
};

// A real pass of CParser over `lines` with the kit's target, provider and
// converters reading the host's notation.
Pass RunParser(int device, const Lines& lines)
{
    HostKit::CallLog log;
    HostKit::Options options;
    const ConverterKinds notation{};
    HostKit::Registry registry(log, options);
    HostKit::ConverterProvider* provider = registry.Make<HostKit::ConverterProvider>(notation);
    Recorder recorder;
    HostKit::ImportTarget target(recorder, provider, options);
    {
        CParser parser(&target, false, device);
        for (; recorder.line < lines.size(); ++recorder.line)
            parser.ParseLine(lines[recorder.line]);
        parser.Finish();
    }
    Pass pass;
    pass.calls = recorder.calls;
    for (const std::string& entry : log.All())
        if (entry.find(".Convert(") != std::string::npos)
            pass.conversions.push_back(entry);
    return pass;
}

// What `after` has beyond `before`, as multisets: the indices into `after`
// of what it adds, and what of `before` it lacks.
std::vector<std::size_t> Added(const Texts& before, const Texts& after, Texts& lacked)
{
    std::map<std::string, int> left;
    for (const std::string& text : before)
        ++left[text];
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (left[after[i]] > 0)
            --left[after[i]];
        else
            added.push_back(i);
    }
    for (const auto& text : left)
        for (int n = 0; n < text.second; ++n)
            lacked.push_back(text.first);
    return added;
}

Texts CallTexts(const std::vector<Delivered>& calls)
{
    Texts texts;
    for (const Delivered& call : calls)
        texts.push_back(call.call);
    return texts;
}

// A record's line with its first `count` fields.
std::wstring RecordLine(const wchar_t* keyword, const std::vector<std::wstring>& fields, std::size_t count)
{
    std::wstring line = keyword;
    for (std::size_t i = 0; i < count; ++i)
        line += (i == 0 ? L" " : L",") + fields[i];
    return line;
}

struct Book {
    Lines lines;
    std::size_t recordLine; // the record's place among the lines
};

// The units, what the record needs, the record (none for `record` null),
// and what follows.
Book BookWith(const UnitsInForce& units, const Record& recordKind, const std::wstring* record)
{
    Book book;
    book.lines = units.lines;
    book.lines.insert(book.lines.end(), recordKind.before.begin(), recordKind.before.end());
    book.recordLine = book.lines.size();
    if (record)
        book.lines.push_back(*record);
    book.lines.insert(book.lines.end(), After.begin(), After.end());
    return book;
}

std::string Context(int device, const UnitsInForce& units)
{
    std::string context = device == DeviceTypeBerger ? "Berger" : "Topcon";
    for (std::size_t i = 0; i < units.lines.size(); ++i)
        context += (i == 0 ? ", after " : ", ") + Utf8(units.lines[i]);
    return context;
}

// One field of one record.
struct FieldCase {
    std::string name;
    int device;
    const UnitsInForce* units;
    const Record* record;
    // Every field the table names, valid, and one after them.
    std::vector<std::wstring> fields;
    std::size_t field; // the one under test
    // The table's rule for it; after the last field, one never read.
    FieldRule rule;
    // A row of its own: exactly these calls, each once, instead of one of
    // the table's.
    std::optional<CallSet> exactly;
};

std::ostream& operator<<(std::ostream& out, const FieldCase& row)
{
    return out << row.name;
}

FieldCase MakeCase(int device, const char* deviceName, const UnitsInForce& units, const Record& record,
                   std::size_t field)
{
    FieldCase row;
    row.device = device;
    row.units = &units;
    row.record = &record;
    row.field = field;
    const std::vector<FieldRule>& rules = *RecordFields(record.keyword);
    for (std::size_t i = 0; i < rules.size(); ++i)
        row.fields.push_back(ValidText(rules[i].kind, i, units));
    row.fields.push_back(AnyReadable);
    row.rule = field < rules.size() ? rules[field] : FieldRule{FieldKind::Text, 0};
    row.name = std::string(deviceName) + "_" + units.name + "_" + record.name + "_" + std::to_string(field + 1);
    return row;
}

std::vector<FieldCase> TableCases()
{
    std::vector<FieldCase> cases;
    for (const auto& device : Devices)
        for (const UnitsInForce& units : Units)
            for (const Record& record : Records) {
                const std::vector<FieldRule>* rules = RecordFields(record.keyword);
                if (!rules)
                    continue; // DeliveryTable.EveryRecordKeywordReadsFieldsAndUnitsNone names it
                for (std::size_t field = 0; field <= rules->size(); ++field)
                    cases.push_back(MakeCase(device.type, device.name, units, record, field));
            }
    return cases;
}

const Record& RecordNamed(const char* name)
{
    for (const Record& record : Records)
        if (std::string(name) == record.name)
            return record;
    throw std::logic_error(name);
}

// What the table says in words but not in its bits: the BP mark, which
// angle an SD field gives, an empty resection name, a pressure without a
// temperature.
std::vector<FieldCase> OwnRows()
{
    const auto row = [](const char* name, int device, const char* record, std::size_t field, CallSet exactly) {
        FieldCase own = MakeCase(device, "", Units[0], RecordNamed(record), field - 1);
        own.name = name;
        own.exactly = exactly;
        return own;
    };
    std::vector<FieldCase> rows = {
        row("StationCodeBpAlsoMarksTheStation", DeviceTypeTopcon, "STN", 3, Call::PointCode | Call::MarkStationBP),
        row("TopconSdFirstAngleIsHorizontal", DeviceTypeTopcon, "SD", 1, Call::HorizontalAngle),
        row("TopconSdSecondAngleIsVertical", DeviceTypeTopcon, "SD", 2, Call::VerticalAngle),
        row("BergerSdFirstAngleIsVertical", DeviceTypeBerger, "SD", 1, Call::VerticalAngle),
        row("BergerSdSecondAngleIsHorizontal", DeviceTypeBerger, "SD", 2, Call::HorizontalAngle),
        row("BergerResectionSdAnglesAsWritten", DeviceTypeBerger, "ResectionSD", 1, Call::HorizontalAngle),
        row("ResectionWithoutANameIsStillATarget", DeviceTypeTopcon, "RES_OBS", 1, Call::BeginTarget),
        row("PressureWithoutATemperatureIsNotRead", DeviceTypeTopcon, "TEMP", 2, 0),
    };
    rows[0].fields[2] = L"BP";
    rows[6].fields[0] = L"";
    rows[7].fields[0] = L"20C";
    return rows;
}

// The calls a row expects of its field, in words.
std::string Expected(const FieldCase& row)
{
    if (row.exactly)
        return "this row names " + CallNames(*row.exactly) + ", each once";
    if (row.rule.calls == 0)
        return "the table names no call";
    if (EachOnce(row.rule.calls).size() == 1)
        return "the table names " + CallNames(row.rule.calls);
    return "the table names one of " + CallNames(row.rule.calls);
}

class TableAgainstParser : public ::testing::TestWithParam<FieldCase> {};

// The record with the fields up to the one under test against the record
// without it: what the parser adds is what the field delivered.
TEST_P(TableAgainstParser, FieldDeliversWhatTheTableNames)
{
    const FieldCase& row = GetParam();
    const UnitsInForce& units = *row.units;
    const std::wstring without = RecordLine(row.record->keyword, row.fields, row.field);
    const std::wstring with = RecordLine(row.record->keyword, row.fields, row.field + 1);
    const Book before = BookWith(units, *row.record, row.field == 0 ? nullptr : &without);
    const Book after = BookWith(units, *row.record, &with);
    const Pass shorter = RunParser(row.device, before.lines);
    const Pass longer = RunParser(row.device, after.lines);
    const std::wstring& text = row.fields[row.field];

    Texts problems;
    Texts lacked;
    const std::vector<std::size_t> added = Added(CallTexts(shorter.calls), CallTexts(longer.calls), lacked);
    Texts addedCalls;
    std::map<CallSet, int> times;
    for (const std::size_t i : added) {
        addedCalls.push_back(longer.calls[i].call);
        ++times[DeliveredBy(longer.calls[i].slot)];
    }
    if (!lacked.empty())
        problems.push_back("the field took away " + Joined(lacked));

    // The calls.
    bool agrees = true;
    if (row.exactly)
        agrees = times == EachOnce(*row.exactly);
    else if (row.rule.calls == 0)
        agrees = added.empty();
    else
        agrees = added.size() == 1 && times.begin()->first != 0 && (times.begin()->first & ~row.rule.calls) == 0;
    if (!agrees)
        problems.push_back(Expected(row) + "; the parser delivered " + Joined(addedCalls));

    for (const std::size_t i : added) {
        const Delivered& call = longer.calls[i];
        // Its own value.
        if (DeliveredBy(call.slot) & row.rule.calls) {
            const std::string carried = Carrying(call.slot, row.rule.kind, text, units);
            if (call.call != carried)
                problems.push_back("delivered " + call.call + " where the field holds " + carried);
        }
        // When: during its own line, where the audit looks for it; a
        // resection set's after its line.
        if (row.record->heldBack ? call.line <= after.recordLine : call.line != after.recordLine) {
            const std::string when = call.line < after.lines.size() ? "during " + Utf8(after.lines[call.line])
                                                                    : std::string("at the end of the pass");
            problems.push_back(call.call + " came " + when +
                               (row.record->heldBack ? ", not held back" : ", not during its own line"));
        }
    }

    // The converter its kind names, or none.
    Texts lackedConversions;
    Texts conversions;
    for (const std::size_t i : Added(shorter.conversions, longer.conversions, lackedConversions))
        conversions.push_back(longer.conversions[i]);
    const std::string conversion = Conversion(row.rule.kind, text, units);
    const Texts expected = conversion.empty() ? Texts() : Texts{conversion};
    if (conversions != expected || !lackedConversions.empty())
        problems.push_back(std::string("a field of kind ") + KindName(row.rule.kind) + " goes through " +
                           (conversion.empty() ? std::string("no converter") : conversion) +
                           "; the converters heard " + Joined(conversions));

    const bool named = row.field < RecordFields(row.record->keyword)->size();
    const std::string kind = named ? KindName(row.rule.kind) : "after the last the table names";
    const std::string from = row.field == 0 ? std::string("no such line") : HostKit::Quote(without);
    std::string failure = Utf8(row.record->keyword) + " field " + std::to_string(row.field + 1) + " (" + kind +
                          "), " + Context(row.device, units) + ": from " + from + " to " + HostKit::Quote(with) + ":";
    for (const std::string& problem : problems)
        failure += "\n  " + problem;
    EXPECT_TRUE(problems.empty()) << failure;
}

INSTANTIATE_TEST_SUITE_P(Rows, TableAgainstParser, ::testing::ValuesIn(TableCases()),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(Own, TableAgainstParser, ::testing::ValuesIn(OwnRows()),
                         [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

struct RecordCase {
    std::string name;
    int device;
    const UnitsInForce* units;
    const Record* record;
};

std::ostream& operator<<(std::ostream& out, const RecordCase& row)
{
    return out << row.name;
}

std::vector<RecordCase> RecordCases(bool everyUnits)
{
    std::vector<RecordCase> cases;
    for (const auto& device : Devices)
        for (const UnitsInForce& units : Units) {
            for (const Record& record : Records)
                if (RecordFields(record.keyword))
                    cases.push_back({std::string(device.name) + "_" + units.name + "_" + record.name, device.type,
                                     &units, &record});
            if (!everyUnits)
                break;
        }
    return cases;
}

class WholeRecordAgainstParser : public ::testing::TestWithParam<RecordCase> {};

// With all its fields valid, a record delivers every call its row names,
// each once: an SD line both angles, whichever field gives which.
TEST_P(WholeRecordAgainstParser, DeliversEveryCallOfItsRowOnce)
{
    const RecordCase& row = GetParam();
    const std::vector<FieldRule>& rules = *RecordFields(row.record->keyword);
    std::vector<std::wstring> fields;
    CallSet named = 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        fields.push_back(ValidText(rules[i].kind, i, *row.units));
        named |= rules[i].calls;
    }
    const std::wstring line = RecordLine(row.record->keyword, fields, fields.size());
    const Pass none = RunParser(row.device, BookWith(*row.units, *row.record, nullptr).lines);
    const Pass all = RunParser(row.device, BookWith(*row.units, *row.record, &line).lines);
    Texts lacked;
    Texts calls;
    std::map<CallSet, int> times;
    for (const std::size_t i : Added(CallTexts(none.calls), CallTexts(all.calls), lacked)) {
        calls.push_back(all.calls[i].call);
        ++times[DeliveredBy(all.calls[i].slot)];
    }
    EXPECT_TRUE(times == EachOnce(named) && lacked.empty())
        << Utf8(line) << ", " << Context(row.device, *row.units) << ": the table names " << CallNames(named)
        << ", each once; the parser delivered " << Joined(calls);
}

INSTANTIATE_TEST_SUITE_P(Rows, WholeRecordAgainstParser, ::testing::ValuesIn(RecordCases(true)),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

class NamelessRecordAgainstParser : public ::testing::TestWithParam<RecordCase> {};

// A record whose first field the table calls a name delivers nothing at
// all without it, whatever follows.
TEST_P(NamelessRecordAgainstParser, DeliversNothingWithoutItsName)
{
    const RecordCase& row = GetParam();
    const std::vector<FieldRule>& rules = *RecordFields(row.record->keyword);
    std::vector<std::wstring> fields = {L""};
    for (std::size_t i = 1; i < rules.size(); ++i)
        fields.push_back(ValidText(rules[i].kind, i, *row.units));
    const std::wstring line = RecordLine(row.record->keyword, fields, fields.size());
    const Pass none = RunParser(row.device, BookWith(*row.units, *row.record, nullptr).lines);
    const Pass nameless = RunParser(row.device, BookWith(*row.units, *row.record, &line).lines);
    const std::string failure = Utf8(line) + ", " + Context(row.device, *row.units) + ": the table's field 1 of " +
                                Utf8(row.record->keyword) + " is a Name, so without it nothing is delivered";
    EXPECT_EQ(CallTexts(none.calls), CallTexts(nameless.calls)) << failure;
    EXPECT_EQ(none.conversions, nameless.conversions) << failure;
}

std::vector<RecordCase> NamedRecordCases()
{
    std::vector<RecordCase> cases;
    for (const RecordCase& row : RecordCases(false))
        if ((*RecordFields(row.record->keyword))[0].kind == FieldKind::Name)
            cases.push_back(row);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Rows, NamelessRecordAgainstParser, ::testing::ValuesIn(NamedRecordCases()),
                         [](const ::testing::TestParamInfo<RecordCase>& info) { return info.param.name; });

// Keywords the table has no row for deliver no call; UNITS only switches
// the converters.
TEST(TableAgainstParser, KeywordsWithoutARowDeliverNothing)
{
    for (const wchar_t* line :
         {L"UNITS F,G", L"UNITS M,D", L"JOB SITE1", L"INST GTS7", L"NOTE 1.500,45.0000", L"OFFSET 0.100", L"stn S1",
          L"STN,A1", L"RES P1,1.500"}) {
        const std::wstring text = line;
        const std::wstring keyword = text.substr(0, text.find(L' '));
        EXPECT_EQ(nullptr, RecordFields(keyword)) << Utf8(line);
        for (const auto& device : Devices)
            EXPECT_EQ(Texts(), CallTexts(RunParser(device.type, {text}).calls)) << Utf8(line) << ", " << device.name;
    }
}

} // namespace
