// Where the blunder of a gross traverse most likely is, found as a
// surveyor finds it by hand, from positions alone. Each search names a
// suspect only when it stands out: its disagreement within the misclosure
// the traverse may have (its length ÷ the gross ratio) and at most a third
// of the next best; otherwise none stands out.
#pragma once

#include "host/plan/Survey.h"

#include <optional>
#include <vector>

namespace Host {
namespace Plan {

// One angular blunder, from two runs of the same angles and distances:
// carried forward from one end, and backward from the other. A wrong
// angle at station j turns everything after it in the forward run and
// everything before it in the backward run, so the two agree at j alone.
// `forward` and `backward` hold the stations' positions in the two runs;
// `candidates` are the indexes to compare. Answers the one that stands out.
std::optional<std::size_t> AgreeingStation(const std::vector<PlanePoint>& forward,
                                           const std::vector<PlanePoint>& backward,
                                           const std::vector<std::size_t>& candidates, double allowed);

// One angular blunder without a backward run: a wrong angle at P turns
// the rest of the traverse about P, so P lies as far from the carried end
// E′ as from the known end E. `stations` are the carried positions of the
// stations whose angles turned the traverse. Answers the one that stands
// out; EndAngle gives its error.
std::optional<std::size_t> EquidistantStation(const std::vector<PlanePoint>& stations, const PlanePoint& carriedEnd,
                                              const PlanePoint& knownEnd, double allowed);

// The angle E′–P–E, clockwise from E to E′ in degrees: by how much the
// angle at P was read too large.
double EndAngle(const PlanePoint& station, const PlanePoint& carriedEnd, const PlanePoint& knownEnd);

// One distance blunder, with the angles sound: a leg measured too long
// moves the end along the leg, one too short against it. The legs run
// from path[k] to path[k + 1]; a leg is a suspect when its bearing lies
// within 5° of the misclosure's bearing or its reverse, no other leg lies
// within 15°, and the misclosure across the leg is within `allowed`.
// Legs that lie (anti)parallel to one another cannot be told apart: both
// are answered when two lie within 5°; with more, none.
struct LegSuspect {
    std::size_t leg = 0; // from path[leg] to path[leg + 1]
    double error = 0;    // metres measured too long; negative: too short
};
std::vector<LegSuspect> DistanceSuspects(const std::vector<PlanePoint>& path, const PlanePoint& knownEnd,
                                         double allowed);

} // namespace Plan
} // namespace Host
