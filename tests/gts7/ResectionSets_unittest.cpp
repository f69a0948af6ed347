// The resection-set rules (gts7/ResectionSets.h) against the parser itself.
// Every keyword of the parser's table, and one it does not know, comes
// after each state a pass can be in with an observation held back, with a
// name in its first field and without. The rules, followed line by line
// from the start of the pass, say whether the record delivers what is held
// back, holds an observation back, fills one, and whether an SD line after
// it still fills one; the host's calls show what the parser did.
#include "tests/gts7/ParserPass.h"

#include "gts7/Parser.h"
#include "gts7/RecordSplitter.h"
#include "gts7/ResectionSets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

const wchar_t* const Keywords[] = {
    L"DATE", L"UNITS", L"TEMP", L"ATMOS", L"STN", L"XYZ", L"XYH", L"YXZ", L"YXH",
    L"BKB",  L"BS",    L"FS",   L"SS",    L"HV",  L"SD",  L"HD",  L"RES_OBS",
    L"JOB", // not in the table
};

// R1 is held back in each; its own SD line brings a distance of 3.
struct Prefix {
    const char* name;
    Lines lines;
};

void PrintTo(const Prefix& prefix, std::ostream* out)
{
    *out << prefix.name;
}

const Prefix Prefixes[] = {
    {"WaitingForItsSd", {L"RES_OBS R1,1.5"}},
    {"Filled", {L"RES_OBS R1,1.5", L"SD 1.0000,2.0000,3"}},
    {"StationOpenWaitingForItsSd", {L"RES_OBS R1,1.5", L"STN S1"}},
    {"StationOpenFilled", {L"RES_OBS R1,1.5", L"SD 1.0000,2.0000,3", L"STN S1"}},
};

// The record's fields: a name (or none), a height or angle, a distance of 2.
const wchar_t* const Records[] = {L"N1,1.5000,2.0000", L",1.5000,2.0000"};

// The SD line after the record: a distance of 9.
const wchar_t* const NextSd = L"SD 7.0000,8.0000,9";

struct State {
    bool stationOpen = false;
    bool fillAwaited = false;
};

typedef std::tuple<const wchar_t*, Prefix, const wchar_t*> Row;

class ResectionSetRules : public ::testing::TestWithParam<Row> {
protected:
    // The state the rules give after `line`.
    static void Follow(State& state, const std::wstring& line)
    {
        const CRecordSplitter splitter;
        std::wstring_view keyword;
        std::vector<std::wstring> fields;
        if (!splitter.Split(line, keyword, fields))
            return;
        const State before = state;
        state.fillAwaited = ResectionSets::FillAwaitedAfter(keyword, fields, before.stationOpen, before.fillAwaited);
        state.stationOpen = ResectionSets::StationOpenAfter(keyword, fields, before.stationOpen);
    }

    // The target calls that came since `from` of them.
    static Calls Since(const FakeHost& host, std::size_t& from)
    {
        const Calls all = host.log.TargetCalls();
        const Calls since(all.begin() + static_cast<std::ptrdiff_t>(from), all.end());
        from = all.size();
        return since;
    }

    static bool Has(const Calls& calls, const std::string& call)
    {
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
};

TEST_P(ResectionSetRules, AgreeWithWhatTheParserDelivers)
{
    const std::wstring keyword = std::get<0>(GetParam());
    const Prefix& prefix = std::get<1>(GetParam());
    const std::wstring record = keyword + L" " + std::get<2>(GetParam());

    State state;
    for (const std::wstring& line : prefix.lines)
        Follow(state, line);
    std::vector<std::wstring> fields;
    std::wstring_view splitKeyword;
    ASSERT_TRUE(CRecordSplitter().Split(record, splitKeyword, fields));
    const bool delivers = ResectionSets::Delivers(keyword, fields, state.stationOpen);
    const bool holdsBack = ResectionSets::HoldsBack(keyword);
    const bool fills = ResectionSets::Fills(keyword) && state.fillAwaited;
    Follow(state, record);
    const bool nextSdFills = state.fillAwaited;

    FakeHost host;
    std::size_t seen = 0;
    {
        CParser parser(&host.target, false, 0);
        for (const std::wstring& line : prefix.lines)
            parser.ParseLine(line);
        Since(host, seen);
        parser.ParseLine(record);
        const Calls atRecord = Since(host, seen);
        parser.ParseLine(NextSd);
        const Calls atNextSd = Since(host, seen);
        parser.Finish();
        const Calls atFinish = Since(host, seen);

        EXPECT_EQ(delivers, Has(atRecord, "BeginTarget(\"R1\")")) << "R1 delivered by the record";
        EXPECT_EQ(holdsBack, Has(atFinish, "BeginTarget(" + Quoted(fields[0].c_str()) + ")"))
            << "the record's own observation held back to the end";
        EXPECT_EQ(fills, Has(atFinish, "SetSlopeDistance(2)")) << "the record's distance held back";
        EXPECT_EQ(nextSdFills, Has(atFinish, "SetSlopeDistance(9)")) << "the next SD's distance held back";
        EXPECT_NE(nextSdFills, Has(atNextSd, "SetSlopeDistance(9)")) << "the next SD's distance delivered at once";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKeyword, ResectionSetRules,
    ::testing::Combine(::testing::ValuesIn(Keywords), ::testing::ValuesIn(Prefixes), ::testing::ValuesIn(Records)),
    [](const ::testing::TestParamInfo<Row>& info) {
        std::string keyword = Utf8(std::get<0>(info.param));
        keyword.erase(std::remove(keyword.begin(), keyword.end(), '_'), keyword.end());
        return keyword + "_After" + std::get<1>(info.param).name +
               (std::get<2>(info.param)[0] == L',' ? "_Unnamed" : "_Named");
    });

} // namespace
