// For now the points keep only their delivered coordinates: every other
// point is listed as not fixed, until the traverses are adjusted and the
// side shots and heights computed here.
#include "host/points/ComputePoints.h"

namespace Host {
namespace Points {

PartPoints ComputePoints(const Plan::SectionPlan& plan, const PartBook& book)
{
    PartPoints part;
    part.points.reserve(book.points.size());
    for (const BookPoint& point : book.points) {
        PointRow row;
        row.name = point.name;
        row.code = point.code;
        if (point.given) {
            row.fixed = Fixed::Given;
            row.position = point.given;
            row.height = point.givenHeight;
        } else {
            row.fixed = point.resection ? Fixed::ResectionNotComputed : Fixed::StationNotFixed;
        }
        part.points.push_back(row);
    }
    // The legs as the traverses ran them: station to station, then on to
    // the point a traverse closes on where that is no station of it (a
    // loop's first station, a known point sighted from its last).
    const std::vector<Plan::StationPlan>& stations = plan.plan.stations;
    for (const Plan::Traverse& traverse : plan.plan.traverses) {
        std::vector<std::wstring> names;
        for (const int station : traverse.stations)
            if (stations[station].name)
                names.push_back(*stations[station].name);
        if (!traverse.closesOn.empty() && (names.empty() || traverse.closesOn != names.back()))
            names.push_back(traverse.closesOn);
        for (std::size_t i = 0; i + 1 < names.size(); ++i)
            part.legs.push_back(Leg{names[i], names[i + 1]});
    }
    return part;
}

} // namespace Points
} // namespace Host
