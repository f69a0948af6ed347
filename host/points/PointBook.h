// What the points of a part need of its book beyond the plan's reduction:
// every named point in the order the book first names it, its first code,
// its delivered coordinates with their height, and the units the part's
// lengths were read in. Stations are taken one at a time, as the book
// model finishes them, and not kept.
#pragma once

#include "host/book/LinearUnit.h"
#include "host/book/Station.h"
#include "host/plan/Axes.h"
#include "host/plan/Survey.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Host {
namespace Points {

struct BookPoint {
    std::wstring name;
    std::wstring code; // the first that is not empty
    // The first coordinate set with both plane values, as the plan takes
    // it, in north and east; and that set's height, if it has one.
    std::optional<Plan::PlanePoint> given;
    std::optional<double> givenHeight;
    bool station = false;   // occupied as a station
    bool resection = false; // declared as a resection point
};

struct PartBook {
    std::vector<BookPoint> points;
    LengthUnits units; // of every length the part delivered
};

class PointRecorder {
public:
    explicit PointRecorder(Plan::NorthAxis north) : north(north) {}

    void Add(const Station& station);
    // The part's points, the file's resection points marked; the recorder
    // starts afresh.
    PartBook Take(const std::vector<std::wstring>& resectionPoints);

private:
    // The point named `name`, added when it is new; null for no name.
    BookPoint* Named(const std::optional<std::wstring>& name);
    void Note(BookPoint& point, const std::optional<std::wstring>& code, const std::vector<Coordinates>& sets);

    Plan::NorthAxis north;
    PartBook book;
    std::unordered_map<std::wstring, std::size_t> index; // into book.points, by name
};

} // namespace Points
} // namespace Host
