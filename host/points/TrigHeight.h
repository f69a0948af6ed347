// Heights by trigonometric levelling: how far a sighted mark's ground
// point lies above the station's.
#pragma once

#include "host/plan/Sightings.h"

#include <optional>
#include <vector>

namespace Host {
namespace Points {

// The coefficient of refraction and the earth's radius (metres) of the
// combined correction for curvature and refraction, (1 - k) D² / 2R.
const double Refraction = 0.13;
const double EarthRadius = 6371000.0;

// From the station's ground point to the target's: instrument height +
// D cot z - target height + (1 - k) D² / 2R, where D = SD sin z and z is
// the determination's zenith angle (both faces averaged where it has
// two); or, from an HD record, instrument height + VD - target height,
// as recorded, with no correction. A height not recorded counts as 0.
// None without SD and V or a VD.
std::optional<double> HeightDifference(const Plan::Determination& determination);

// The height difference a station's sightings of a point give: the mean
// of its determinations' while they agree, else the one that placed it.
std::optional<double> HeightDifference(const Plan::PointSightings& sightings);

} // namespace Points
} // namespace Host
