// The plan's view of one imported file: what the plug-in delivered, as
// the host filed it, turned into a Survey. Only this adapter knows the
// host's FileRecord.
#pragma once

#include "host/book/FieldBook.h"
#include "host/book/Station.h"
#include "host/plan/Axes.h"
#include "host/plan/Sightings.h"
#include "host/plan/Survey.h"

#include <memory_resource>
#include <unordered_set>

namespace Host {
namespace Plan {

// A Survey made one station at a time, as the book model hands them on.
class SurveyRecorder {
public:
    explicit SurveyRecorder(NorthAxis north, const SpreadLimits& limits = SpreadLimits())
        : north(north), limits(limits)
    {
    }

    void Add(const Station& station);
    // The same, reducing the station's sightings into `reduced` at once and
    // keeping no targets: all the plan reads of them (a long book's
    // sightings need not stay until its end).
    void Add(const Station& station, ReducedSurvey& reduced);
    // The survey of the stations added, with the file's resection points;
    // the recorder starts afresh.
    Survey Take(const std::vector<std::wstring>& resectionPoints);

private:
    // The station, its backsight and delivered coordinates, without targets.
    Setup SetupOf(const Station& station);
    // A name the survey gives a station, backsight or target.
    void AddNamed(const std::optional<std::wstring>& name);
    // A point's first coordinate set with both plane values is its position.
    void AddKnown(const std::optional<std::wstring>& name, const std::vector<Coordinates>& sets);

    NorthAxis north;
    SpreadLimits limits;
    Survey survey;
    std::unordered_set<std::wstring> known; // the names in survey.known
    // Every name the survey gives: a long book's part gives thousands, one
    // part after another, their nodes taken from the pool again.
    std::pmr::unsynchronized_pool_resource pool;
    std::pmr::unordered_set<std::wstring> named{&pool};
};

} // namespace Plan
} // namespace Host
