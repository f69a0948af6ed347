/*
 * Maps each GTS-7 keyword to the rules for its fields, maps host slots to call bits, and checks
 * one line's fields against the calls that arrived while it was current. Line adds a FieldLoss,
 * with its reason, for each field that held text but delivered nothing. DeliveryCheck keeps one
 * piece of state between lines, the normaliser flag, which UNITS lines switch. Line must therefore
 * see every line in file order, UNITS lines included. NeedsFields lets the caller skip splitting a
 * line when no loss is possible.
 */
#include "host/audit/DeliveryTable.h"

#include "gts7/AngleDmsConverter.h"

#include <map>

namespace Host {

// These reasons are declared extern in the header; the three in the unnamed namespace below are
// used only here.
const char* const ShortAngleText = "angle text without '.' shorter than 7 characters";
const char* const RejectedText = "rejected by the converter";
const char* const NotANumber = "not a number";
const char* const NoPointName = "the record names no point";

namespace {

const char* const NoStationName = "the record names no station";
const char* const NoTemperature = "not read: the temperature before it is not a number";
const char* const NotADate = "not a day, month and year";

// The call set of each SD angle field: that field counts against the number of angle calls that
// arrived, not against one fixed bit.
const CallSet EitherAngle = Call::HorizontalAngle | Call::VerticalAngle;

// The statics are built once, on the first call. Keys are views of string literals, so they stay
// valid for the whole run. Keywords that share a layout share one rule list. UNITS is left out, so
// RecordFields returns null for it.
const std::map<std::wstring_view, std::vector<FieldRule>>& Table()
{
    static const std::vector<FieldRule> station = {
        {FieldKind::Name, Call::BeginStation}, {FieldKind::Length, Call::InstrumentHeight},
        {FieldKind::Text, Call::PointCode}};
    static const std::vector<FieldRule> coordinates = {
        {FieldKind::Length, Call::CoordinateY}, {FieldKind::Length, Call::CoordinateX},
        {FieldKind::Length, Call::CoordinateZ}};
    // The middle field (a bearing) is never read.
    static const std::vector<FieldRule> backsight = {
        {FieldKind::Name, Call::BacksightPoint}, {FieldKind::Text, 0}, {FieldKind::Angle, Call::BacksightAngle}};
    static const std::vector<FieldRule> target = {
        {FieldKind::Name, Call::BeginTarget}, {FieldKind::Length, Call::TargetHeight},
        {FieldKind::Text, Call::PointCode}};
    static const std::vector<FieldRule> angles = {
        {FieldKind::Angle, Call::HorizontalAngle}, {FieldKind::Angle, Call::VerticalAngle}};
    // The device type decides which angle comes first.
    static const std::vector<FieldRule> slope = {
        {FieldKind::Angle, EitherAngle}, {FieldKind::Angle, EitherAngle}, {FieldKind::Length, Call::SlopeDistance}};
    static const std::vector<FieldRule> horizontal = {
        {FieldKind::Angle, Call::HorizontalAngle}, {FieldKind::Length, Call::HorizontalDistance},
        {FieldKind::Length, Call::HeightDifference}};
    // An empty name still makes an observation: it is text, not a name.
    static const std::vector<FieldRule> resection = {
        {FieldKind::Text, Call::BeginTarget}, {FieldKind::Length, Call::TargetHeight}};
    static const std::vector<FieldRule> date = {{FieldKind::Date, Call::Date}};
    static const std::vector<FieldRule> atmosphere = {
        {FieldKind::Number, Call::Temperature}, {FieldKind::Number, Call::Pressure}};
    static const std::map<std::wstring_view, std::vector<FieldRule>> table = {
        {L"STN", station},   {L"XYZ", coordinates}, {L"XYH", coordinates}, {L"YXZ", coordinates},
        {L"YXH", coordinates}, {L"BKB", backsight}, {L"BS", target},       {L"FS", target},
        {L"SS", target},     {L"HV", angles},       {L"SD", slope},        {L"HD", horizontal},
        {L"RES_OBS", resection}, {L"DATE", date},   {L"TEMP", atmosphere}, {L"ATMOS", atmosphere},
    };
    return table;
}

// What the converter in force received for a field: while degrees are in
// force, an angle's text as the plug-in's normaliser rewrites it (none when
// it refuses the text, which then reaches no converter); the field itself
// otherwise.
bool ConverterText(FieldKind kind, const std::wstring& field, bool normaliser, std::wstring& text)
{
    // Only degree angles pass through the normaliser; a false result means it refused the text,
    // and no converter received it.
    if (kind == FieldKind::Angle && normaliser)
        return GroupDegreesMinutesSeconds(field, text);
    text = field;
    return true;
}

// An angle the normaliser refuses before any converter sees it.
bool Refused(FieldKind kind, const std::wstring& field, bool normaliser)
{
    // For any kind other than Angle, ConverterText always succeeds, so only an angle can be
    // refused.
    std::wstring grouped;
    return kind == FieldKind::Angle && !ConverterText(kind, field, normaliser, grouped);
}

ValueKind KindOf(FieldKind kind)
{
    // Line calls this only after checking that the kind is Length or Angle, so mapping every other
    // kind to Length does no harm.
    return kind == FieldKind::Angle ? ValueKind::Angle : ValueKind::Length;
}

int PopCount(CallSet calls)
{
    int count = 0;
    // Each step clears the lowest set bit. For example, 0b1100 becomes 0b1000 and then 0, giving a
    // count of 2.
    for (; calls != 0; calls &= calls - 1)
        ++count;
    return count;
}

} // namespace

CallSet DeliveredBy(HostKit::Slot slot)
{
    using HostKit::Slot;
    switch (slot) {
    case Slot::BeginStation: return Call::BeginStation;
    case Slot::SetInstrumentHeight: return Call::InstrumentHeight;
    case Slot::MarkStationBP: return Call::MarkStationBP;
    case Slot::SetPointCode: return Call::PointCode;
    case Slot::SetCoordinateY: return Call::CoordinateY;
    case Slot::SetCoordinateX: return Call::CoordinateX;
    case Slot::SetCoordinateZ: return Call::CoordinateZ;
    case Slot::SetBacksightPoint: return Call::BacksightPoint;
    case Slot::SetBacksightAngle: return Call::BacksightAngle;
    case Slot::BeginTarget: return Call::BeginTarget;
    case Slot::SetTargetHeight: return Call::TargetHeight;
    case Slot::SetHorizontalAngle: return Call::HorizontalAngle;
    case Slot::SetVerticalAngle: return Call::VerticalAngle;
    case Slot::SetSlopeDistance: return Call::SlopeDistance;
    case Slot::SetHorizontalDistance: return Call::HorizontalDistance;
    case Slot::SetHeightDifference: return Call::HeightDifference;
    case Slot::SetDate: return Call::Date;
    case Slot::SetTemperature: return Call::Temperature;
    case Slot::SetPressure: return Call::Pressure;
    // Slots for files, lines, progress and messages carry no record value.
    default: return 0;
    }
}

std::vector<std::wstring_view> RecordKeywords()
{
    std::vector<std::wstring_view> keywords;
    // The keys come out in the map's sorted order.
    for (const auto& row : Table())
        keywords.push_back(row.first);
    return keywords;
}

const std::vector<FieldRule>* RecordFields(std::wstring_view keyword)
{
    const auto found = Table().find(keyword);
    // Null covers both unknown keywords and UNITS.
    return found == Table().end() ? 0 : &found->second;
}


bool DeliveryCheck::NeedsFields(std::wstring_view keyword, const std::vector<FieldRule>* rules, CallSet arrived,
                                bool rejected)
{
    // UNITS switches the normaliser by its fields.
    if (rejected || keyword == L"UNITS")
        return true;
    // With no rules there is nothing to lose. Rejections were already handled above.
    if (!rules)
        return false;
    // For an SD line where both angles arrived, the count starts at 2 and each angle rule uses
    // one. If only one angle arrived, the second angle rule finds 0 left, so the fields are
    // needed.
    int anglesLeft = PopCount(arrived & EitherAngle);
    for (const FieldRule& rule : *rules) {
        // A zero call set marks a field that is never read, such as the BKB bearing.
        if (rule.calls == 0)
            continue;
        if (rule.calls == EitherAngle) {
            if (anglesLeft-- <= 0)
                return true;
        } else if ((arrived & rule.calls) == 0) {
            return true;
        }
    }
    return false;
}

void DeliveryCheck::Line(int index, std::wstring_view keyword, const std::vector<std::wstring>& fields,
                         CallSet arrived, const std::vector<Rejection>& rejected, std::vector<FieldLoss>& losses)
{
    // Only the second field switches the normaliser. Any other value, or a missing field, leaves
    // it as it was.
    if (keyword == L"UNITS") {
        // G takes gon; D takes degrees again, with the normaliser.
        if (fields.size() >= 2 && fields[1] == L"G")
            normaliser = false;
        else if (fields.size() >= 2 && fields[1] == L"D")
            normaliser = true;
        return;
    }
    static const std::vector<FieldRule> none;
    const std::vector<FieldRule>* found = RecordFields(keyword);
    const std::vector<FieldRule>& rules = found ? *found : none;
    // Which field each turned-down text came from: the first of its kind
    // whose text the converter received, in field order, as the plug-in
    // converts them; never an empty field, which is no loss. One that
    // matches no field is reported on its own.
    std::vector<const Rejection*> rejectionOf(fields.size(), 0);
    std::wstring received;
    for (const Rejection& rejection : rejected) {
        bool matched = false;
        // Each rejection claims at most one field, and each field at most one rejection. If an HV
        // line has two fields "12.3" and two rejections of "12.3", the first rejection claims
        // field 1 and the second claims field 2.
        for (std::size_t i = 0; i < fields.size() && i < rules.size() && !matched; ++i) {
            const FieldKind kind = rules[i].kind;
            if ((kind == FieldKind::Length || kind == FieldKind::Angle) && KindOf(kind) == rejection.kind &&
                !rejectionOf[i] && !fields[i].empty() && ConverterText(kind, fields[i], normaliser, received) &&
                received == rejection.text) {
                rejectionOf[i] = &rejection;
                matched = true;
            }
        }
        // A rejection that matches no field is reported without a field number.
        if (!matched) {
            FieldLoss loss;
            loss.line = index;
            loss.keyword = std::wstring(keyword);
            loss.text = rejection.text;
            loss.reason = RejectedText;
            losses.push_back(std::move(loss));
        }
    }
    // A keyword with no rules can only produce the unmatched rejections above.
    if (rules.empty())
        return;
    // When a record needs a name and its first field is empty, it begins nothing. Every field that
    // held text is then lost for that reason. For example, an STN line with an empty name and
    // height "1.5" reports the height as lost because no station is named.
    const bool named = rules[0].kind != FieldKind::Name || (!fields.empty() && !fields[0].empty());
    // An SD line's two angles arrive as either call; count them instead.
    int anglesLeft = PopCount(arrived & EitherAngle);
    for (std::size_t i = 0; i < fields.size() && i < rules.size(); ++i) {
        const FieldRule& rule = rules[i];
        const std::wstring& text = fields[i];
        if (rule.calls == 0 || text.empty())
            continue;
        bool delivered = false;
        if (rule.calls == EitherAngle) {
            // An SD angle is counted as delivered only if no rejection claimed it, the normaliser
            // accepted it, and an angle call is still left to account for it.
            delivered = !rejectionOf[i] && anglesLeft > 0 && !Refused(rule.kind, text, normaliser);
            if (delivered)
                --anglesLeft;
        } else {
            // Any single call from the rule's set delivers the field.
            delivered = (arrived & rule.calls) != 0;
        }
        if (delivered)
            continue;
        FieldLoss loss;
        loss.line = index;
        loss.keyword = std::wstring(keyword);
        loss.field = static_cast<int>(i) + 1;
        loss.text = text;
        // The reasons are tried in order, and the missing name comes first because it explains
        // every other loss on the line.
        if (!named)
            loss.reason = keyword == L"STN" ? NoStationName : NoPointName;
        else if (rejectionOf[i]) {
            loss.reason = RejectedText;
            // The converted text is kept only when the normaliser changed the field's text before
            // conversion.
            if (rejectionOf[i]->text != text)
                loss.converted = rejectionOf[i]->text;
        } else if (Refused(rule.kind, text, normaliser))
            loss.reason = ShortAngleText;
        else if (rule.kind == FieldKind::Number)
            // The pressure is read only after a temperature.
            loss.reason = i > 0 && !(arrived & Call::Temperature) ? NoTemperature : NotANumber;
        else if (rule.kind == FieldKind::Date)
            loss.reason = NotADate;
        losses.push_back(std::move(loss));
    }
}

} // namespace Host
