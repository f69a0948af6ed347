/*
 * Collects, station by station, the named points that a part's book mentions, in the order they
 * are first named, with each point's first non-empty code and its first coordinate set that has
 * both plane values. Named finds or appends a point through the name index, Note fills in what the
 * point still lacks, and Add runs both over a station, its backsights and its targets. Take hands
 * over the gathered book and clears both the book and the index, so the next part starts empty.
 */
#include "host/points/PointBook.h"

namespace Host {
namespace Points {

BookPoint* PointRecorder::Named(const std::optional<std::wstring>& name)
{
    // A point without a name cannot be told from another: it has no row.
    if (!name || name->empty())
        return nullptr;
    // The index holds positions rather than pointers because emplace_back may move the vector's
    // elements, so a returned pointer is good only until the next new name.
    const auto found = index.find(*name);
    if (found != index.end())
        return &book.points[found->second];
    index.emplace(*name, book.points.size());
    book.points.emplace_back();
    book.points.back().name = *name;
    return &book.points.back();
}

void PointRecorder::Note(BookPoint& point, const std::optional<std::wstring>& code,
                         const std::vector<Coordinates>& sets)
{
    if (point.code.empty() && code)
        point.code = *code;
    // The code is still taken after the point has a position, but the coordinates never are: the
    // first complete set wins.
    if (point.given)
        return;
    // A set lacking x or y is skipped, so a later set can still fix the point; x and y become
    // north and east when north is the X axis, and are swapped otherwise.
    for (const Coordinates& set : sets) {
        if (!set.x || !set.y)
            continue;
        point.given = Plan::PlanePoint{north == Plan::NorthAxis::X ? *set.x : *set.y,
                                       north == Plan::NorthAxis::X ? *set.y : *set.x};
        point.givenHeight = set.z;
        return;
    }
}

void PointRecorder::Add(const Station& station)
{
    book.units.Add(station.lengthUnits);
    if (BookPoint* point = Named(station.name)) {
        point->station = true;
        Note(*point, station.code, station.coordinates);
    }
    for (const Backsight& backsight : station.backsights)
        if (BookPoint* point = Named(backsight.point))
            Note(*point, std::nullopt, backsight.coordinates);
    for (const Target& target : station.targets) {
        if (BookPoint* point = Named(target.name)) {
            Note(*point, target.code, target.coordinates);
            // Once any target marks a point as a resection point, it stays marked.
            point->resection = point->resection || target.resection;
        }
    }
}

PartBook PointRecorder::Take(const std::vector<std::wstring>& resectionPoints)
{
    // Names this part never mentioned are ignored.
    for (const std::wstring& name : resectionPoints) {
        const auto found = index.find(name);
        if (found != index.end())
            book.points[found->second].resection = true;
    }
    PartBook taken = std::move(book);
    book = PartBook();
    index.clear();
    return taken;
}

} // namespace Points
} // namespace Host
