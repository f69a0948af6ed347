// An empty field carries no value, so it is no loss: the report names it
// nowhere, counts no rejected value for it and gives --strict nothing to
// refuse, even where the plug-in hands its empty text to a converter,
// which turns it down. Every field of every record the delivery table
// knows is left out, left empty and left blank in turn, in degrees and in
// gon (where the angle converter, with no normaliser before it, is handed
// empty angles too). The books go through the real plug-in, the host's
// recorder and its audit, all in one import.
#include "tests/support/PluginDll.h"
#include "tests/support/TempFolder.h"

#include "host/audit/DeliveryTable.h"
#include "host/program/RunChecks.h"
#include "host/session/Session.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Host;
using Lines = std::vector<std::string>;

struct RecordKind {
    const char* keyword;
    Lines before; // what the record needs before it
};

// Every keyword of the table; SD once more as the line that fills a
// resection set, delivered by the station after it.
const RecordKind Records[] = {
    {"STN", {}},  {"XYZ", {}}, {"XYH", {}},  {"YXZ", {}}, {"YXH", {}},  {"BKB", {}},
    {"BS", {}},   {"FS", {}},  {"SS", {}},   {"HV", {}},  {"SD", {}},   {"HD", {}},
    {"RES_OBS", {}}, {"SD", {"RES_OBS R1,1.500"}}, {"DATE", {}}, {"TEMP", {}}, {"ATMOS", {}},
};

enum class Pattern { Missing, Empty, Blank };

struct UnitsInForce {
    const char* name;
    Lines lines;
    bool gon;
};

const UnitsInForce Units[] = {{"Degrees", {}, false}, {"Gon", {"UNITS ,G"}, true}};

struct EmptyFieldCase {
    std::string name;
    Lines lines;
    std::size_t recordLine; // the record's index among the lines
    int field;              // counted from 1
    // The record cannot deliver its other fields without this one: a
    // name, or the temperature the pressure is read after.
    bool othersNeedIt;
};

std::ostream& operator<<(std::ostream& out, const EmptyFieldCase& row)
{
    return out << row.name;
}

// A valid text of the field's kind: the field is the only thing wrong.
std::string ValidText(FieldKind kind, std::size_t index, bool gon)
{
    static const char* const degrees[] = {"12.3000", "87.4635", "45.1500"};
    static const char* const gons[] = {"100.0000", "87.5000", "250.1250"};
    static const char* const lengths[] = {"1.500", "2.250", "3.125"};
    static const char* const numbers[] = {"20.5", "1013.25", "7"};
    static const char* const names[] = {"P1", "P2", "P3"};
    static const char* const texts[] = {"CP", "CP", "CP"};
    static const char* const dates[] = {"23.10.98", "23.10.98", "23.10.98"};
    const char* const* column = texts;
    switch (kind) {
    case FieldKind::Name: column = names; break;
    case FieldKind::Text: column = texts; break;
    case FieldKind::Length: column = lengths; break;
    case FieldKind::Angle: column = gon ? gons : degrees; break;
    case FieldKind::Number: column = numbers; break;
    case FieldKind::Date: column = dates; break;
    }
    return column[index % 3];
}

std::vector<EmptyFieldCase> Cases()
{
    const struct {
        Pattern pattern;
        const char* name;
    } patterns[] = {{Pattern::Missing, "Missing"}, {Pattern::Empty, "Empty"}, {Pattern::Blank, "Blank"}};
    std::vector<EmptyFieldCase> rows;
    for (const RecordKind& record : Records) {
        const std::wstring keyword(record.keyword, record.keyword + std::char_traits<char>::length(record.keyword));
        const std::vector<FieldRule>& rules = *RecordFields(keyword);
        for (std::size_t field = 0; field < rules.size(); ++field) {
            for (const auto& pattern : patterns) {
                for (const UnitsInForce& units : Units) {
                    EmptyFieldCase row;
                    row.name = std::string(record.keyword) + (record.before.empty() ? "" : "OfASet") + "Field"
                        + std::to_string(field + 1) + pattern.name + units.name;
                    // "SD 47.1520,89.4510", "SD 47.1520,89.4510,", "SD 47.1520,  ,12.000"
                    std::string line = record.keyword;
                    const std::size_t count = pattern.pattern == Pattern::Missing ? field : rules.size();
                    for (std::size_t i = 0; i < count; ++i) {
                        line += i == 0 ? " " : ",";
                        if (i != field)
                            line += ValidText(rules[i].kind, i, units.gon);
                        else if (pattern.pattern == Pattern::Blank)
                            line += " \t ";
                    }
                    row.lines = units.lines;
                    row.lines.insert(row.lines.end(), record.before.begin(), record.before.end());
                    row.recordLine = row.lines.size();
                    row.lines.push_back(line);
                    row.lines.push_back("STN S9");
                    row.field = static_cast<int>(field) + 1;
                    row.othersNeedIt = pattern.pattern != Pattern::Missing
                        && (rules[field].kind == FieldKind::Name || (rules[field].kind == FieldKind::Number && field == 0));
                    rows.push_back(row);
                }
            }
        }
    }
    return rows;
}

// The books hold ASCII alone.
std::string Ascii(const std::wstring& text)
{
    return std::string(text.begin(), text.end());
}

class Silent : public ImportObserver {
public:
    void FileBegun(const std::wstring&) override {}
    void Progress(float) override {}
    void Message(const std::wstring&, const Host::Message&) override {}
};

// One book for each row, all imported at once; each row reads the report
// of its own.
class EmptyFields : public ::testing::TestWithParam<EmptyFieldCase> {
protected:
    static void SetUpTestSuite()
    {
        imported.reset(new Imported);
        PluginDll dll;
        ASSERT_TRUE(dll.Loaded()) << dll.Error();
        ImportSetup setup;
        const std::vector<EmptyFieldCase> rows = Cases();
        for (const EmptyFieldCase& row : rows) {
            std::string bytes;
            for (const std::string& line : row.lines)
                bytes += line + "\r\n";
            const std::wstring path = imported->folder.Write(row.name + ".txt", bytes);
            setup.names.push_back(BookName{path, path});
        }
        HostKit::CallLog trace(false);
        Silent silent;
        Session session(dll.NewPlugin(), trace);
        std::string error;
        ASSERT_TRUE(session.Open(&error)) << error;
        ASSERT_TRUE(session.Import(imported->book, imported->audit, silent, setup, &error)) << error;
        session.Close();
        for (std::size_t i = 0; i < rows.size(); ++i)
            imported->index[rows[i].name] = i;
    }
    static void TearDownTestSuite() { imported.reset(); }

    struct Imported {
        TempFolder folder;
        FieldBook book;
        DeliveryAudit audit;
        std::map<std::string, std::size_t> index;
    };
    static std::unique_ptr<Imported> imported;
};

std::unique_ptr<EmptyFields::Imported> EmptyFields::imported;

TEST_P(EmptyFields, AreNoLoss)
{
    const EmptyFieldCase& row = GetParam();
    ASSERT_TRUE(imported && imported->index.count(row.name)) << "the import failed";
    const std::size_t file = imported->index.at(row.name);
    ASSERT_LT(file, imported->audit.Reports().size());
    const LineReport& report = imported->audit.Reports()[file];
    std::string book;
    for (const std::string& line : row.lines)
        book += line + "\n";
    SCOPED_TRACE(book);

    for (const RejectedValue& value : report.rejected)
        ADD_FAILURE() << "a rejected value at line " << value.line + 1 << ": \"" << Ascii(value.text) << "\"";
    for (const FieldLoss& loss : report.fields) {
        const bool thisField = loss.line == static_cast<int>(row.recordLine) && loss.field == row.field;
        EXPECT_FALSE(thisField || loss.text.empty())
            << "line " << loss.line + 1 << " field " << loss.field << " \"" << Ascii(loss.text) << "\" " << loss.reason;
    }
    if (!row.othersNeedIt) {
        EXPECT_TRUE(report.fields.empty());
        FieldBook one;
        one.files.push_back(imported->book.files.at(file));
        EXPECT_TRUE(LossRefusals(one, {report}).empty()) << "--strict refuses the book";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryField, EmptyFields, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<EmptyFieldCase>& info) { return info.param.name; });

} // namespace
