// The plan's symbols and line styles, shared by the frames and the legend
// so that the legend always shows what the map draws.
#pragma once

#include "host/plan/SvgCanvas.h"

namespace Host {
namespace Plan {

// The page's text sizes in millimetres; none is under 2.5.
const double labelSize = 2.5;
const double captionSize = 3.0;
const double titleSize = 4.5;

extern const char* const legStyle;   // a traverse leg
extern const char* const grossLegStyle; // a leg of a traverse whose misclosure is gross
extern const char* const shotStyle;  // a side shot
extern const char* const rayStyle;   // a direction without a distance
extern const char* const misclosureStyle; // from the known point to the carried end point
extern const char* const disagreeingStyle; // one of several sightings of a point that disagree
extern const char* const disagreeingEndStyle; // the ring where such a sighting puts the point
extern const char* const warningColour;
extern const char* const resectionColour;
extern const char* const rayColour;
extern const char* const misclosureColour;

// How far each symbol reaches from its point, for keeping labels off it.
const double stationReach = 2.0;
const double knownStationReach = 2.8;
const double knownReach = 1.4;
const double targetReach = 0.8;

// A station: a filled triangle; hollow for one that could not be oriented.
void StationSymbol(SvgCanvas& canvas, double x, double y, bool hollow);
// The ring around a point with delivered coordinates; `station` sizes it
// for a triangle inside.
void KnownRing(SvgCanvas& canvas, double x, double y, bool station);
void KnownSymbol(SvgCanvas& canvas, double x, double y);
void TargetSymbol(SvgCanvas& canvas, double x, double y);
void ResectionSymbol(SvgCanvas& canvas, double x, double y);
// Where a traverse's legs end, carried from its start: a cross.
void CarriedEndSymbol(SvgCanvas& canvas, double x, double y);
const double carriedEndReach = 1.0;
// A sighting that may belong to another point: a question mark at its end.
void MisfiledSymbol(SvgCanvas& canvas, double x, double y);
const double misfiledReach = 1.6;
// A suspected blunder: a dashed ring round a station or on a leg's middle;
// smaller in the legend.
void SuspectSymbol(SvgCanvas& canvas, double x, double y, double radius);
const double suspectReach = 3.6;
// An arrowhead at x/y pointing along the bearing (degrees clockwise from
// up on the page).
void ArrowHead(SvgCanvas& canvas, double x, double y, double bearing, double size, const std::string& style);

} // namespace Plan
} // namespace Host
