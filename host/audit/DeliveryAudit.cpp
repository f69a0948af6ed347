#include "host/audit/DeliveryAudit.h"

#include "gts7/ResectionSets.h"

#include <algorithm>

namespace Host {

namespace {

// How many line numbers a group of skipped lines shows.
const std::size_t ShownLines = 5;

// The values a resection set holds: its target's own, and those its SD
// line fills.
const CallSet OwnValues = Call::BeginTarget | Call::TargetHeight;
const CallSet SetValues = Call::HorizontalAngle | Call::VerticalAngle | Call::SlopeDistance;

void CountSkipped(LineReport& report, const std::wstring& word, int index)
{
    ++report.skipped;
    auto group = std::find_if(report.words.begin(), report.words.end(),
                              [&word](const SkippedWord& skipped) { return skipped.word == word; });
    if (group == report.words.end()) {
        report.words.push_back(SkippedWord{word, 0, {}});
        group = report.words.end() - 1;
    }
    ++group->count;
    if (group->lines.size() < ShownLines)
        group->lines.push_back(index);
}

} // namespace

void DeliveryAudit::BeginFile(BookLines book)
{
    FileDone();
    reports.emplace_back();
    fileOpen = true;
    lines = std::move(book);
    arrived.assign(lines.Count(), 0);
    heldBack.clear();
    heldOpen = false;
    announced = 0;
    currentLine = -1;
    inLine = false;
}

void DeliveryAudit::SetCurrentLine(int line)
{
    currentLine = line;
    inLine = line >= 0;
    heldOpen = false;
    if (line >= announced)
        announced = line + 1;
}

void DeliveryAudit::SetProgress(float percent)
{
    inLine = false;
    heldOpen = false;
    // Each pass starts at 0; what counts is the last one.
    if (percent <= 0 && fileOpen) {
        arrived.assign(arrived.size(), 0);
        heldBack.clear();
        announced = 0;
        reports.back().rejected.clear();
    }
}

void DeliveryAudit::Rejected(ValueKind kind, const std::wstring& text)
{
    // An empty field is no value, so it is no loss: the plug-in hands a
    // converter the empty text of a field left out, left empty or left
    // blank (the splitter trims it to nothing), and the converter's
    // refusal of it loses nothing. This is the one place the rule is
    // kept; the delivery check never looks for an empty field.
    if (text.empty())
        return;
    if (!fileOpen)
        BeginFile(BookLines());
    reports.back().rejected.push_back(RejectedValue{inLine ? currentLine : -1, kind, text});
}

void DeliveryAudit::StationBegun()
{
    heldOpen = false;
    Delivered(Call::BeginStation);
}

void DeliveryAudit::TargetBegun(bool held)
{
    heldOpen = false;
    if (held)
        heldBack.push_back(0);
    heldOpen = held;
    Delivered(Call::BeginTarget);
}

void DeliveryAudit::Delivered(CallSet call)
{
    if (heldOpen) {
        heldBack.back() |= call;
        call = Call::HeldBack;
    }
    if (!inLine)
        return;
    const std::size_t index = static_cast<std::size_t>(currentLine);
    if (index >= arrived.size())
        arrived.resize(index + 1, 0);
    arrived[index] |= call;
}

void DeliveryAudit::FileDone()
{
    if (!fileOpen)
        return;
    fileOpen = false;
    LineReport& report = reports.back();
    report.read = lines.Read();
    report.lines = lines.Count();
    report.inputEnd = lines.Copy().End();
    report.encoding = lines.Copy().Wide();
    const bool wide = report.encoding.has_value();
    const std::size_t checked = std::min(lines.Count(), static_cast<std::size_t>(announced));
    DeliveryCheck check;
    std::size_t rejected = 0;
    observation = 0;
    set = 0;
    // What the audit asks of each word, once per word rather than per line.
    words.clear();
    for (const std::wstring& word : lines.Words())
        words.push_back(WordFacts{ResectionSets::HoldsBack(word), ResectionSets::Fills(word),
                                  word == ResectionSets::StationKeyword, RecordFields(word)});
    // A resection observation held back, and the record that fills it, are
    // a set whose values the plug-in delivers later, at another line: the
    // pass is followed as the parser goes through it. Only a station
    // record's fields matter to that (a station without a name begins none).
    static const ResectionSets::Fields none;
    bool stationOpen = false;
    bool awaited = false;
    const std::size_t count = report.read ? lines.Count() : 0;
    for (std::size_t at = 0; at < count; ++at) {
        const int index = static_cast<int>(at);
        const std::uint32_t number = lines.WordNumberOf(index);
        const std::wstring& word = lines.Words()[number];
        const WordFacts& facts = words[number];
        if (facts.station)
            lines.FieldsOf(index, fields);
        const ResectionSets::Fields& recordFields = facts.station ? fields : none;
        const bool filling = awaited && facts.fills;
        const bool ofSet = facts.holdsBack || filling;
        awaited = ResectionSets::FillAwaitedAfter(word, recordFields, stationOpen, awaited);
        stationOpen = ResectionSets::StationOpenAfter(word, recordFields, stationOpen);
        if (at < arrived.size() && arrived[at] != 0)
            ++report.delivered;
        else if (word.empty())
            ++report.blank;
        else if (ofSet)
            ++report.resectionSet;
        else
            CountSkipped(report, word, index);
        if (!wide && at < checked)
            CheckLine(index, word, facts, filling, rejected, check);
    }
    if (wide) {
        // Its lines are bytes of characters, none of them the book's.
        report.read = false;
        report.lines = report.delivered = report.resectionSet = report.blank = report.skipped = 0;
        report.words.clear();
    }
    lines = BookLines();
    arrived.clear();
    heldBack.clear();
}

void DeliveryAudit::CheckLine(int line, const std::wstring& word, const WordFacts& facts, bool filling,
                              std::size_t& rejected, DeliveryCheck& check)
{
    LineReport& report = reports.back();
    const std::size_t index = static_cast<std::size_t>(line);
    CallSet calls = index < arrived.size() ? arrived[index] : 0;
    if (facts.holdsBack) {
        set = observation < heldBack.size() ? heldBack[observation] : 0;
        ++observation;
        calls = set & OwnValues;
    } else if (filling) {
        calls |= set & SetValues;
    }
    rejections.clear();
    for (; rejected < report.rejected.size() && report.rejected[rejected].line <= line; ++rejected)
        if (report.rejected[rejected].line == line)
            rejections.push_back({report.rejected[rejected].kind, report.rejected[rejected].text});
    if (word.empty() || !DeliveryCheck::NeedsFields(word, facts.rules, calls, !rejections.empty()))
        return;
    lines.FieldsOf(line, fields);
    check.Line(line, word, fields, calls, rejections, report.fields);
}

} // namespace Host
