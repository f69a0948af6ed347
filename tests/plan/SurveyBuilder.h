// Surveys written out in a test: stations with their sightings, a
// backsight and coordinates, as a field book would deliver them.
#pragma once

#include "host/plan/Survey.h"

#include <optional>
#include <string>
#include <vector>

namespace PlanTest {

using Host::Plan::PlanePoint;

struct Shot {
    std::wstring name;
    std::optional<double> hz;
    std::optional<double> v;
    std::optional<double> sd;
    std::optional<double> hd;
};

// Hz and an HD only, the plane view of a sighting.
inline Shot Polar(const std::wstring& name, double hz, double hd)
{
    return Shot{name, hz, std::nullopt, std::nullopt, hd};
}

inline Shot Direction(const std::wstring& name, double hz)
{
    return Shot{name, hz, std::nullopt, std::nullopt, std::nullopt};
}

class SurveyBuilder {
public:
    SurveyBuilder& Known(const std::wstring& name, double north, double east)
    {
        survey.known.push_back(Host::Plan::KnownPoint{name, PlanePoint{north, east}});
        return *this;
    }

    // Each shot becomes its own target with exactly one sighting, so a name shot twice gives two
    // targets; the backsight and its angle are stored as given and stay empty unless passed.
    SurveyBuilder& Station(const std::wstring& name, const std::vector<Shot>& shots,
                           const std::optional<std::wstring>& backsight = std::nullopt,
                           std::optional<double> backsightAngle = std::nullopt)
    {
        Host::Plan::Setup setup;
        setup.name = name;
        setup.backsightPoint = backsight;
        setup.backsightAngle = backsightAngle;
        // Only Hz, V, SD and HD are copied from a shot; every other field of the sighting and
        // target keeps its default.
        for (const Shot& shot : shots) {
            Host::Plan::SightedPoint point;
            point.name = shot.name;
            Host::Plan::Sighting sighting;
            sighting.horizontalAngle = shot.hz;
            sighting.verticalAngle = shot.v;
            sighting.slopeDistance = shot.sd;
            sighting.horizontalDistance = shot.hd;
            point.sightings.push_back(sighting);
            setup.targets.push_back(point);
        }
        survey.stations.push_back(setup);
        return *this;
    }

    SurveyBuilder& Resection(const std::wstring& name)
    {
        survey.resectionPoints.push_back(name);
        return *this;
    }

    // A reference into this builder: callers copy the survey, as `const Survey x =
    // SurveyBuilder()...Build()` does, before a temporary builder is destroyed.
    const Host::Plan::Survey& Build() const { return survey; }

private:
    // Filled only by the chained calls above, in call order, so stations appear in the order they
    // were written.
    Host::Plan::Survey survey;
};

} // namespace PlanTest
