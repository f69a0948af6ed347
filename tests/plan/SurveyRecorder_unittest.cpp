// The survey the host records from the book model's stations, as the plan
// sees it: which of the file's resection points it marks.
#include "host/book/Station.h"
#include "host/plan/FileRecordSurvey.h"
#include "host/plan/SurveyPlan.h"

#include <gtest/gtest.h>

namespace {

using namespace Host::Plan;

Host::Coordinates At(double x, double y)
{
    Host::Coordinates set;
    set.x = x;
    set.y = y;
    return set;
}

Host::Target Sighted(const std::wstring& name, double hz, std::optional<double> hd)
{
    Host::Target target;
    target.name = name;
    Host::Observation observation;
    observation.horizontalAngle = hz;
    observation.horizontalDistance = hd;
    target.observations.push_back(observation);
    return target;
}

// S stands on coordinates and orients on its backsight B, which has some;
// it shoots T with a distance and Q without one; K has coordinates only
// as a target of a second station, V, which is never tied in.
std::vector<Host::Station> Stations()
{
    Host::Station s;
    s.name = L"S";
    s.coordinates.push_back(At(0, 0));
    Host::Backsight backsight;
    backsight.point = L"B";
    backsight.angle = 0;
    backsight.coordinates.push_back(At(100, 0));
    s.backsights.push_back(backsight);
    s.targets.push_back(Sighted(L"B", 0, 100));
    s.targets.push_back(Sighted(L"T", 90, 50));
    s.targets.push_back(Sighted(L"Q", 180, std::nullopt));
    Host::Station v;
    v.name = L"V";
    Host::Target k = Sighted(L"K", 45, std::nullopt);
    k.coordinates.push_back(At(-50, -50));
    v.targets.push_back(k);
    return {s, v};
}

// Whether the plan marks `name` as a resection point: as a placed point
// in any frame, or as a ray to it.
bool Marked(const SurveyPlan& plan, const std::wstring& name)
{
    for (const Frame& frame : plan.frames) {
        for (const PlacedPoint& point : frame.points)
            if (point.name == name && point.resection)
                return true;
        for (const Ray& ray : frame.rays)
            if (ray.name == name && ray.resection)
                return true;
    }
    return false;
}

struct ResectionCase {
    const char* name;
    std::wstring point;
};

class RecordedResection : public ::testing::TestWithParam<ResectionCase> {};

// The recorder may hand the plan fewer of the file's resection points
// than the file declares, never one the plan places or rays.
TEST_P(RecordedResection, ThePlanMarksAResectionPointInEveryRole)
{
    const ResectionCase& row = GetParam();
    SurveyRecorder recorder(NorthAxis::X);
    ReducedSurvey reduced;
    for (const Host::Station& station : Stations())
        recorder.Add(station, reduced);
    const std::vector<std::wstring> declared{L"elsewhere", row.point, L"far"};
    const SurveyPlan plan = ComputePlan(recorder.Take(declared), reduced);
    EXPECT_TRUE(Marked(plan, row.point));
}

INSTANTIATE_TEST_SUITE_P(Roles, RecordedResection,
                         ::testing::Values(ResectionCase{"station", L"S"}, ResectionCase{"backsight", L"B"},
                                           ResectionCase{"shot", L"T"}, ResectionCase{"ray", L"Q"},
                                           ResectionCase{"known_only", L"K"},
                                           ResectionCase{"station_of_a_local_frame", L"V"}),
                         [](const ::testing::TestParamInfo<ResectionCase>& info) { return std::string(info.param.name); });

} // namespace
