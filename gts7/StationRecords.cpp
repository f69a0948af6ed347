// Records about the instrument station: STN, the coordinate records and BKB.
#include "gts7/Parser.h"

#include "gts7/ResectionSets.h"

// STN A1,1.520,BP
// Station name, instrument height, point code; the code "BP" marks a base
// point. A station without a name is no station: the line is dropped.
void CParser::ParseStation(const Fields& fields)
{
    if (!ResectionSets::BeginsStation(ResectionSets::StationKeyword, fields))
        return;

    // The host must know every resection point before the real pass hands
    // it the observations; only the host's own target can hear that in the
    // dry pass.
    if (dryRun) {
        for (const ResectionObservation& observation : pendingResections)
            realTarget->DeclareResectionPoint(observation.pointName.c_str());
    }
    // Observations held back since the last station belong to that station:
    // deliver them before the new one begins.
    if (ResectionSets::Delivers(ResectionSets::StationKeyword, fields, stationOpen))
        FlushResections();

    target->BeginStation(fields[0].c_str());
    stationOpen = ResectionSets::StationOpenAfter(ResectionSets::StationKeyword, fields, stationOpen);

    if (fields.size() < 2)
        return;
    double value = 0.0;
    if (ConvertLength(fields[1], value))
        target->SetInstrumentHeight(value);

    if (fields.size() < 3)
        return;
    if (fields[2] == L"BP")
        target->MarkStationBP();
    target->SetPointCode(fields[2].c_str());
}

// XYZ 4000.000,2000.000,100.000   (XYH, YXZ and YXH are the same record)
// Coordinates of the station. Field 1 always goes to Y and field 2 to X,
// whichever of the four keywords the instrument wrote.
void CParser::ParseCoordinates(const Fields& fields)
{
    if (fields.empty())
        return;
    double value = 0.0;
    if (ConvertLength(fields[0], value))
        target->SetCoordinateY(value);
    if (fields.size() < 2)
        return;
    if (ConvertLength(fields[1], value))
        target->SetCoordinateX(value);
    if (fields.size() < 3)
        return;
    if (ConvertLength(fields[2], value))
        target->SetCoordinateZ(value);
}

// BKB 1002,45.00000,45.00000
// Backsight point and, in field 3, the backsight angle; field 2 is not read.
void CParser::ParseBacksight(const Fields& fields)
{
    if (fields.empty() || fields[0].empty())
        return;
    target->SetBacksightPoint(fields[0].c_str());
    if (fields.size() < 3)
        return;
    double value = 0.0;
    if (ConvertAngle(fields[2], value))
        target->SetBacksightAngle(value);
}
