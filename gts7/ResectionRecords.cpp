// RES_OBS: a resection observation, held back until its station is known.
#include "gts7/Parser.h"

#include "gts7/ResectionSets.h"

#include <utility>

// RES_OBS R1,1.500
// Target point of a resection and its target height; the SD line after it
// carries the angles and the distance. The field book writes these before
// the STN line of the station they belong to, so they are kept and
// delivered as that station's targets: at the STN line after it, at the
// next RES_OBS line, or at the end of the pass. An empty name is kept too.
void CParser::ParseResectionObservation(const Fields& fields)
{
    // A RES_OBS line after a station starts a new group: what is pending
    // belongs to the station before.
    if (ResectionSets::Delivers(ResectionSets::ObservationKeyword, fields, stationOpen))
        FlushResections();
    stationOpen = ResectionSets::StationOpenAfter(ResectionSets::ObservationKeyword, fields, stationOpen);
    if (fields.empty())
        return;

    ResectionObservation observation;
    observation.pointName = fields[0];
    double value = 0.0;
    if (fields.size() >= 2 && ConvertLength(fields[1], value))
        observation.targetHeight = value;

    pendingResections.push_back(std::move(observation));
    currentResection = &pendingResections.back();
}
