/*
 * Draws the plan's point symbols and an arrowhead onto an SvgCanvas, and defines the SVG attribute
 * strings and colours shared by the frames and the legend. Each symbol function takes a page
 * position in millimetres, with y growing down the page, and emits one or more canvas primitives
 * centred on that position. Some styles are assembled at run time from the shared colour constants
 * so that a symbol and its matching line style agree.
 */
#include "host/plan/Symbols.h"

#include <cmath>

namespace Host {
namespace Plan {

const char* const legStyle = "stroke=\"#b22222\" stroke-width=\"0.45\" stroke-linecap=\"round\"";
const char* const grossLegStyle =
    "stroke=\"#b22222\" stroke-width=\"0.45\" stroke-linecap=\"butt\" stroke-dasharray=\"2.4 1.2\"";
const char* const misclosureStyle = "stroke=\"#c2185b\" stroke-width=\"0.3\"";
const char* const disagreeingStyle =
    "stroke=\"#e65100\" stroke-width=\"0.3\" stroke-dasharray=\"0.9 0.5\"";
const char* const disagreeingEndStyle = "fill=\"none\" stroke=\"#e65100\" stroke-width=\"0.25\"";
const char* const shotStyle = "stroke=\"#9a9a9a\" stroke-width=\"0.12\"";
const char* const rayStyle = "stroke=\"#4a6fa5\" stroke-width=\"0.2\" stroke-dasharray=\"1.2 0.8\"";
const char* const warningColour = "#b22222";
const char* const resectionColour = "#1b7f3a";
const char* const rayColour = "#4a6fa5";
const char* const misclosureColour = "#c2185b";

namespace {

const double triangleSide = 3.2;
const double pi = 3.14159265358979323846;

} // namespace

void StationSymbol(SvgCanvas& canvas, double x, double y, bool hollow)
{
    // Centred on its centroid, the point itself.
    const double height = triangleSide * std::sqrt(3.0) / 2;
    // The apex sits two thirds of the height above the point and the base one third below, so the
    // triangle is centred on its centroid: with side 3.2 the height is about 2.771, giving the
    // apex at y−1.848 and the base at y+0.924.
    canvas.Polygon({{x, y - height * 2 / 3}, {x - triangleSide / 2, y + height / 3}, {x + triangleSide / 2, y + height / 3}},
                   hollow ? "fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.3\"" : "fill=\"#000\"");
}

void KnownRing(SvgCanvas& canvas, double x, double y, bool station)
{
    // Radius 2.6 clears the station triangle, whose corners lie about 1.85 from the point; 1.4
    // rings a plain point.
    canvas.Circle(x, y, station ? 2.6 : 1.4, "fill=\"none\" stroke=\"#000\" stroke-width=\"0.2\"");
}

void KnownSymbol(SvgCanvas& canvas, double x, double y)
{
    canvas.Circle(x, y, 0.35, "fill=\"#000\"");
    // The ring is drawn after the dot, so it lies on top of it.
    KnownRing(canvas, x, y, false);
}

void TargetSymbol(SvgCanvas& canvas, double x, double y)
{
    canvas.Circle(x, y, 0.55, "fill=\"#333\"");
}

void ResectionSymbol(SvgCanvas& canvas, double x, double y)
{
    // A diamond whose four corners lie 1.6 from the point along the page axes.
    canvas.Polygon({{x, y - 1.6}, {x + 1.6, y}, {x, y + 1.6}, {x - 1.6, y}},
                   "fill=\"#fff\" stroke=\"#1b7f3a\" stroke-width=\"0.35\"");
}

} // namespace Plan
} // namespace Host

namespace Host {
namespace Plan {

void CarriedEndSymbol(SvgCanvas& canvas, double x, double y)
{
    const double arm = carriedEndReach;
    // Built from misclosureColour so the cross matches the misclosure colour.
    const std::string style = std::string("stroke=\"") + misclosureColour + "\" stroke-width=\"0.35\"";
    // Two diagonals, each running corner to corner of a square of half-side carriedEndReach.
    canvas.Line(x - arm, y - arm, x + arm, y + arm, style);
    canvas.Line(x - arm, y + arm, x + arm, y - arm, style);
}

void MisfiledSymbol(SvgCanvas& canvas, double x, double y)
{
    canvas.Circle(x, y, misfiledReach, "fill=\"#fff\" stroke=\"#e65100\" stroke-width=\"0.25\"");
    // The text is anchored at its middle horizontally and set 0.9 below the centre so the 2.5 mm
    // glyph sits roughly inside the circle.
    canvas.Text(x, y + 0.9, 2.5, "?", "middle", "font-weight=\"bold\" fill=\"#e65100\"");
}

void SuspectSymbol(SvgCanvas& canvas, double x, double y, double radius)
{
    // The radius comes from the caller: suspectReach on the map, smaller in the legend.
    canvas.Circle(x, y, radius, std::string("fill=\"none\" stroke=\"") + warningColour
                                          + "\" stroke-width=\"0.5\" stroke-dasharray=\"1.2 0.6\"");
}

void ArrowHead(SvgCanvas& canvas, double x, double y, double bearing, double size, const std::string& style)
{
    const double radians = bearing * pi / 180.0;
    // Bearing 0 gives (0, −1), straight up the page; bearing 90 gives (1, 0), to the right.
    const double ux = std::sin(radians), uy = -std::cos(radians); // along the bearing, on the page
    // Twice as long as it is wide: its direction reads at a glance.
    const double back = size, half = size * 0.25;
    // The tip is at x/y; both base corners lie `size` back along the bearing and size/4 to either
    // side. For size 2 at bearing 90 the corners are (x−2, y+0.5) and (x−2, y−0.5).
    canvas.Polygon({{x, y},
                    {x - ux * back - uy * half, y - uy * back + ux * half},
                    {x - ux * back + uy * half, y - uy * back - ux * half}},
                   style);
}

} // namespace Plan
} // namespace Host
