#include "host/plan/FrameDrawing.h"

#include "host/text/WideText.h"
#include "host/plan/Geometry.h"
#include "host/plan/MapScale.h"
#include "host/plan/Symbols.h"
#include "host/plan/TraverseText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <unordered_map>

namespace Host {
namespace Plan {

namespace {

const double pi = 3.14159265358979323846;
const double rayLength = 12; // a direction without a distance, on paper
const double narrowFrame = 70; // a common frame narrower than this has no margin for its coordinates

const char* const frameStyle = "fill=\"none\" stroke=\"#000\" stroke-width=\"0.25\"";
const char* const gridStyle = "stroke=\"#000\" stroke-width=\"0.1\"";
const char* const haloStyle = "stroke=\"#fff\" stroke-width=\"0.5\" stroke-linejoin=\"round\" paint-order=\"stroke\"";

// Metres of one frame to millimetres of paper.
struct View {
    double denominator = 1000;
    double factor = 1;   // paper millimetres per metre
    PlanePoint centre;   // the frame's point at the middle of the drawing area
    double x = 0, y = 0; // that middle on paper

    double X(const PlanePoint& point) const { return x + (point.east - centre.east) * factor; }
    double Y(const PlanePoint& point) const { return y - (point.north - centre.north) * factor; }
    double North(double paperY) const { return centre.north - (paperY - y) / factor; }
    double East(double paperX) const { return centre.east + (paperX - x) / factor; }
};

// What the frame must show: stations, whatever a sighting with a
// distance reached (and where the sighting itself puts it), and the legs
// of its traverses as they were carried. A known point that only served to
// orient a station (a far mark) would shrink the survey to a speck; it is
// left out of the fit, and shown at the frame's edge if it falls outside.
std::vector<PlanePoint> Essential(const SurveyPlan& plan, int index)
{
    const Frame& frame = plan.frames[index];
    std::vector<bool> essential(frame.points.size(), false);
    for (std::size_t i = 0; i < frame.points.size(); ++i)
        essential[i] = frame.points[i].station || frame.points[i].placedBy >= 0;
    std::vector<PlanePoint> shown;
    for (const Shot& shot : frame.shots) {
        essential[shot.point] = true;
        shown.push_back(shot.end);
    }
    for (const Traverse& traverse : plan.traverses) {
        if (traverse.frame != index)
            continue;
        shown.insert(shown.end(), traverse.path.begin(), traverse.path.end());
        if (traverse.closingPoint)
            shown.push_back(*traverse.closingPoint);
    }
    if (shown.empty() && std::find(essential.begin(), essential.end(), true) == essential.end())
        essential.assign(frame.points.size(), true); // given points only: show them all
    for (std::size_t i = 0; i < frame.points.size(); ++i)
        if (essential[i])
            shown.push_back(frame.points[i].position);
    return shown;
}

View Fit(const SurveyPlan& plan, int index, const Box& inner)
{
    View view;
    bool first = true;
    double minNorth = 0, maxNorth = 0, minEast = 0, maxEast = 0;
    for (const PlanePoint& at : Essential(plan, index)) {
        minNorth = first ? at.north : std::min(minNorth, at.north);
        maxNorth = first ? at.north : std::max(maxNorth, at.north);
        minEast = first ? at.east : std::min(minEast, at.east);
        maxEast = first ? at.east : std::max(maxEast, at.east);
        first = false;
    }
    if (first)
        return view;
    view.denominator = PaperScale(maxNorth - minNorth, maxEast - minEast, inner.Width(), inner.Height());
    view.factor = 1000.0 / view.denominator;
    view.centre.north = (minNorth + maxNorth) / 2;
    view.centre.east = (minEast + maxEast) / 2;
    view.x = (inner.left + inner.right) / 2;
    view.y = (inner.top + inner.bottom) / 2;
    return view;
}

// "40.003 m", "7.9 mm": a misclosure's length or a far mark's distance.
std::string LengthText(double metres)
{
    char buffer[64];
    if (metres < 1)
        std::snprintf(buffer, sizeof buffer, "%.1f mm", metres * 1000.0);
    else
        std::snprintf(buffer, sizeof buffer, "%.3f m", metres);
    return buffer;
}

// A scale bar's round length: "50 m", "0.5 m", "2 km", "1 000 km".
std::string ScaleLength(double metres)
{
    char buffer[64];
    if (metres >= 1000)
        return Grouped(metres / 1000) + " km";
    std::snprintf(buffer, sizeof buffer, "%g m", metres);
    return buffer;
}

// "269.3 m": how far a mark beyond the frame lies.
std::string FarText(double metres)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f m", metres);
    return buffer;
}

std::string Coordinate(double value, double step)
{
    char buffer[64];
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step) - 1e-9));
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return std::string(buffer) == "-0" ? "0" : buffer;
}

class FramePainter {
public:
    FramePainter(SvgCanvas& canvas, const SurveyPlan& plan, int index, const Box& area, const FrameStyle& style)
        : canvas(canvas), plan(plan), frame(plan.frames[index]), index(index), area(area), style(style),
          placer(Box{area.left + 0.5, area.top + 0.5, area.right - 0.5, area.bottom - 0.5})
    {
    }

    double Paint()
    {
        const bool common = index == 0;
        // Room for the grid's coordinates and the scale bar at the edges,
        // and for a local frame's title at the top. A narrow key has no
        // room beside the drawing: its coordinates stand inside, and it
        // keeps clear of the north arrow below it.
        narrow = common && area.Width() < narrowFrame;
        const Box inner = narrow ? Box{area.left + 4, area.top + 20, area.right - 4, area.bottom - 16}
                                 : Box{area.left + (common ? 20 : 10), area.top + (common ? 14 : 16), area.right - 14,
                                       area.bottom - 16};
        view = Fit(plan, index, inner);
        for (std::size_t i = 0; i < frame.points.size(); ++i)
            if (frame.points[i].name)
                pointsByName.emplace(*frame.points[i].name, i); // keeps the first
        Legs();

        canvas.Rect(area.left, area.top, area.Width(), area.Height(), frameStyle);
        canvas.BeginClip(area.left, area.top, area.Width(), area.Height());
        if (common)
            Grid();
        else
            Title();
        ScaleBar();
        Arrow();
        Shots();
        Rays();
        Traverses();
        Symbols();
        Suspects();
        Misclosures();
        Misfiled();
        FarMarks();
        Labels();
        canvas.EndClip();
        return view.denominator;
    }

private:
    double X(const PlanePoint& point) const { return view.X(point); }
    double Y(const PlanePoint& point) const { return view.Y(point); }

    bool NotOriented(const PlacedPoint& point) const { return plan.NotOriented(index, point); }

    // The common frame as a key to where the given points stand, beside
    // local frames: nothing was measured in it.
    bool Key() const { return index == 0 && frame.shots.empty() && frame.rays.empty() && plan.frames.size() > 1; }

    void Title()
    {
        const StationPlan& seed = plan.stations[frame.seed];
        const std::string name = seed.name ? ToUtf8(*seed.name) : std::string("(values before any station)");
        const std::string title = name + " \u2014 not oriented";
        canvas.Text(area.left + 2, area.top + 4.5, captionSize, title, "start",
                    std::string("fill=\"") + warningColour + "\" font-weight=\"bold\"");
        placer.Block(Box{area.left, area.top, area.left + 4 + TextWidth(title, captionSize), area.top + 10});
        // In a narrow panel the scale goes under the note, clear of the
        // circle-zero arrow.
        std::vector<std::string> notes{"local frame, circle zero up, " + ScaleText(view.denominator)};
        if (TextWidth(notes[0], labelSize) > area.Width() - 12)
            notes = {"local frame, circle zero up,", ScaleText(view.denominator)};
        for (std::size_t i = 0; i < notes.size(); ++i) {
            const double y = area.top + 8.5 + 3.5 * static_cast<double>(i);
            canvas.Text(area.left + 2, y, labelSize, notes[i]);
            placer.Block(Box{area.left, area.top, area.left + 4 + TextWidth(notes[i], labelSize), y + 1.5});
        }
    }

    void Grid()
    {
        const double step = RoundStep(30.0 * view.denominator / 1000.0);
        const std::string northAxis = NorthName(style.north);
        const std::string eastAxis = EastName(style.north);
        // Lines of equal north: ticks on the left and right edges.
        for (double north = std::ceil(view.North(area.bottom) / step) * step; north <= view.North(area.top);
             north += step) {
            const double y = view.Y(PlanePoint{north, view.centre.east});
            // A narrow frame's scale bar stands where its coordinates would.
            if (y < area.top + 6 || y > area.bottom - (narrow ? 15 : 6))
                continue;
            canvas.Line(area.left, y, area.left + 2, y, gridStyle);
            canvas.Line(area.right - 2, y, area.right, y, gridStyle);
            const std::string text = northAxis + " " + Coordinate(north, step);
            canvas.Text(area.left + 2.5, y + 0.9, labelSize, text, "start", "fill=\"#555\"");
            gridLabels.push_back(Box{area.left, y - 2, area.left + 3 + TextWidth(text, labelSize), y + 2});
            placer.Block(gridLabels.back());
            // A narrow frame's coordinates stand inside it, over the crosses.
            Crosses(y, step, narrow ? area.left + 4 + TextWidth(text, labelSize) : area.left + 22);
        }
        // Lines of equal east: ticks on the bottom and top edges.
        for (double east = std::ceil(view.East(area.left) / step) * step; east <= view.East(area.right);
             east += step) {
            const double x = view.X(PlanePoint{view.centre.north, east});
            if (x < area.left + (narrow ? 8 : 20) || x > area.right - 6)
                continue;
            canvas.Line(x, area.bottom - 2, x, area.bottom, gridStyle);
            canvas.Line(x, area.top, x, area.top + 2, gridStyle);
            const std::string text = eastAxis + " " + Coordinate(east, step);
            canvas.Text(x, area.bottom - 2.8, labelSize, text, "middle", "fill=\"#555\"");
            const double width = TextWidth(text, labelSize);
            gridLabels.push_back(Box{x - width / 2, area.bottom - 5.5, x + width / 2, area.bottom});
            placer.Block(gridLabels.back());
        }
    }

    // Grid crosses along one line of equal north, where it meets lines of
    // equal east well inside the frame.
    void Crosses(double y, double step, double from)
    {
        if (y < area.top + 8 || y > area.bottom - 8)
            return;
        for (double east = std::ceil(view.East(area.left) / step) * step; east <= view.East(area.right);
             east += step) {
            const double x = view.X(PlanePoint{view.centre.north, east});
            if (x < from || x > area.right - 8)
                continue;
            canvas.Line(x - 1.5, y, x + 1.5, y, gridStyle);
            canvas.Line(x, y - 1.5, x, y + 1.5, gridStyle);
        }
    }

    void ScaleBar()
    {
        // About 25 mm of paper, less in a narrow frame: the bar and its
        // label stay inside.
        const double margin = index == 0 && !narrow ? 30 : 12;
        const double paperTarget = std::max(4.0, std::min(25.0, (area.Width() - margin) / 2.2));
        const double length = RoundStep(paperTarget * view.denominator / 1000.0);
        const double paper = length * view.factor;
        const double left = area.left + (index == 0 && !narrow ? 22 : 4);
        const double top = area.bottom - (index == 0 ? 11 : 6);
        const double height = 1.2;
        for (int part = 0; part < 4; ++part)
            canvas.Rect(left + part * paper / 4, top, paper / 4, height,
                        part % 2 == 0 ? "fill=\"#000\" stroke=\"#000\" stroke-width=\"0.15\""
                                      : "fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.15\"");
        const std::string text = ScaleLength(length);
        const double width = TextWidth(text, labelSize);
        canvas.Text(left, top - 0.8, labelSize, "0", "middle");
        // A short bar's length stands after its end, clear of the 0.
        const bool after = paper < width / 2 + TextWidth("0", labelSize) / 2 + 1;
        canvas.Text(after ? left + paper + 1 : left + paper, top - 0.8, labelSize, text, after ? "start" : "middle");
        placer.Block(Box{left - 2, top - 3.5, left + paper + (after ? width + 1 : width / 2) + 1, top + height + 0.5});
    }

    // North for the common frame; the direction of circle zero, which is
    // all a local frame knows, for the others.
    void Arrow()
    {
        const double x = area.right - 7;
        const double top = area.top + (index == 0 ? 6 : 4);
        const double length = index == 0 ? 11 : 8;
        canvas.Polygon({{x, top}, {x - 2, top + length}, {x, top + length * 0.75}}, "fill=\"#000\"");
        canvas.Polygon({{x, top}, {x + 2, top + length}, {x, top + length * 0.75}},
                       "fill=\"#fff\" stroke=\"#000\" stroke-width=\"0.15\"");
        if (index == 0) {
            canvas.Text(x, top - 1, 3.5, "N", "middle", "font-weight=\"bold\"");
        } else {
            canvas.Text(x, top + length + 3.2, labelSize, "Hz 0", "middle");
        }
        placer.Block(Box{x - 4, top - 4.5, x + 4, top + length + 4});
    }

    // The shots that traverses draw as their legs: station and point name.
    void Legs()
    {
        for (const Traverse& traverse : plan.traverses) {
            if (traverse.frame != index)
                continue;
            const std::vector<int>& stations = traverse.stations;
            for (std::size_t m = 0; m + 1 < stations.size(); ++m)
                legs.insert({stations[m], Name(stations[m + 1])});
            // A loop's closing leg, or the last station's to the known
            // point it closes on.
            if (traverse.path.size() > stations.size())
                legs.insert({stations.back(), traverse.closesOn});
        }
    }

    std::wstring Name(int station) const
    {
        return plan.stations[station].name.value_or(std::wstring());
    }

    bool IsLeg(const Shot& shot) const
    {
        const std::optional<std::wstring>& name = frame.points[shot.point].name;
        return name && legs.count({shot.station, *name}) > 0;
    }

    void DrawLine(const PlanePoint& from, const PlanePoint& to, const std::string& look)
    {
        canvas.Line(X(from), Y(from), X(to), Y(to), look);
        placer.BlockLine(X(from), Y(from), X(to), Y(to));
    }

    // Each shot as it was measured: from its station to where the shot
    // itself puts the point, which need not be where the point is drawn.
    // A point whose sightings from one station disagree has each drawn,
    // marked; the first of a leg's is the traverse's.
    void Shots()
    {
        std::set<std::pair<int, std::wstring>> drawnLegs;
        for (const Shot& shot : frame.shots) {
            if (IsLeg(shot) && drawnLegs.insert({shot.station, *frame.points[shot.point].name}).second)
                continue;
            if (shot.source.disagrees) {
                // Where each puts the point: a ring at its end.
                canvas.BeginGroup("disagreeing");
                DrawLine(plan.stations[shot.station].position, shot.end, disagreeingStyle);
                canvas.Circle(X(shot.end), Y(shot.end), 0.6, disagreeingEndStyle);
                canvas.EndGroup();
                disagreeing.insert(frame.points[shot.point].name.value_or(std::wstring()));
            } else {
                DrawLine(plan.stations[shot.station].position, shot.end, shotStyle);
            }
        }
    }

    // The sightings that may belong to another point: a mark at the end
    // of each.
    void Misfiled()
    {
        for (const Shot& shot : frame.shots)
            if (PossiblyMisfiled(shot.source, style.unnamedTargets))
                MisfiledMark(X(shot.end), Y(shot.end));
        for (const Ray& ray : frame.rays)
            if (PossiblyMisfiled(ray.source, style.unnamedTargets)) {
                const std::pair<double, double> end = RayEnd(ray);
                MisfiledMark(end.first, end.second);
            }
    }

    void MisfiledMark(double x, double y)
    {
        // Beside the end, not on the point's own symbol.
        const double mx = x + misfiledReach + 0.6, my = y - misfiledReach - 0.6;
        canvas.BeginGroup("misfiled");
        MisfiledSymbol(canvas, mx, my);
        canvas.EndGroup();
        placer.Block(Box{mx - misfiledReach, my - misfiledReach, mx + misfiledReach, my + misfiledReach});
    }

    // Where each gross traverse's blunder most likely is, and each leg
    // whose two ends measured it differently: a dashed ring at the
    // station or on the leg's middle, labelled.
    void Suspects()
    {
        for (const Traverse& traverse : plan.traverses) {
            if (traverse.frame != index)
                continue;
            // A leg that is both a suspect and measured differently from
            // its two ends gets one mark with a label for each: one line
            // saying both is too long for a frame.
            std::vector<const LegBothWays*> bothWays;
            for (const LegBothWays& leg : traverse.legsBothWays)
                bothWays.push_back(&leg);
            if (traverse.search)
                for (const Suspect& suspect : traverse.search->suspects) {
                    const bool leg = suspect.kind == Suspect::Kind::Distance;
                    std::vector<std::string> texts{SuspectLabel(suspect)};
                    for (const LegBothWays*& both : bothWays)
                        if (leg && both && both->from == suspect.station) {
                            texts.push_back(BothWaysLabel(*both));
                            both = nullptr;
                        }
                    SuspectMark(traverse, suspect.station, leg, texts);
                }
            for (const LegBothWays* leg : bothWays)
                if (leg)
                    SuspectMark(traverse, leg->from, true, {BothWaysLabel(*leg)});
        }
    }

    static std::string BothWaysLabel(const LegBothWays& leg)
    {
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "forward %.3f m, back %.3f m", leg.forward, leg.back);
        return buffer;
    }

    static std::string SuspectLabel(const Suspect& suspect)
    {
        if (suspect.kind == Suspect::Kind::Angle)
            return "angle? " + SignedSeconds(suspect.error);
        return "leg? " + LengthText(std::fabs(suspect.error)) + (suspect.error < 0 ? " short" : " long");
    }

    // At station `station` of the traverse, or on the middle of its leg
    // from there.
    void SuspectMark(const Traverse& traverse, int station, bool leg, const std::vector<std::string>& texts)
    {
        for (std::size_t k = 0; k < traverse.stations.size(); ++k) {
            if (traverse.stations[k] != station || (leg && k + 1 >= traverse.path.size()))
                continue;
            PlanePoint at = traverse.path[k];
            if (leg) {
                at.north = (at.north + traverse.path[k + 1].north) / 2;
                at.east = (at.east + traverse.path[k + 1].east) / 2;
            }
            const double x = X(at), y = Y(at);
            canvas.BeginGroup("suspect");
            SuspectSymbol(canvas, x, y, suspectReach);
            canvas.EndGroup();
            placer.Block(Box{x - suspectReach, y - suspectReach, x + suspectReach, y + suspectReach});
            for (const std::string& text : texts)
                suspectLabels.push_back({x, y, text});
            return;
        }
    }

    // The legs of each traverse as they were carried from its first
    // station; a traverse whose misclosure is gross has them dashed.
    void Traverses()
    {
        for (const Traverse& traverse : plan.traverses) {
            if (traverse.frame != index)
                continue;
            canvas.BeginGroup(traverse.Gross() ? "traverse gross" : "traverse");
            for (std::size_t m = 0; m + 1 < traverse.path.size(); ++m)
                DrawLine(traverse.path[m], traverse.path[m + 1], traverse.Gross() ? grossLegStyle : legStyle);
            canvas.EndGroup();
        }
    }

    // Where a checked traverse closes on a known point: the carried end
    // point and the misclosure vector from the known point to it.
    void Misclosures()
    {
        for (const Traverse& traverse : plan.traverses) {
            if (traverse.frame != index || !traverse.linear || !traverse.closingPoint)
                continue;
            const double x1 = X(*traverse.closingPoint), y1 = Y(*traverse.closingPoint);
            const double x2 = X(traverse.End()), y2 = Y(traverse.End());
            const double length = std::hypot(x2 - x1, y2 - y1);
            canvas.BeginGroup(traverse.Gross() ? "misclosure gross" : "misclosure");
            if (length > 1.5) {
                canvas.Line(x1, y1, x2, y2, misclosureStyle);
                const double bearing = std::atan2(x2 - x1, y1 - y2) * 180.0 / pi;
                ArrowHead(canvas, x2, y2, bearing, 1.4, std::string("fill=\"") + misclosureColour + "\"");
                placer.BlockLine(x1, y1, x2, y2);
            }
            CarriedEndSymbol(canvas, x2, y2);
            canvas.EndGroup();
            placer.Block(Box{x2 - carriedEndReach, y2 - carriedEndReach, x2 + carriedEndReach, y2 + carriedEndReach});
            misclosureLabels.push_back({x2, y2, LengthText(traverse.linear->length)});
        }
    }

    // Where a ray ends on paper: at the point it was taken to, when that
    // has a place in the frame, else a short way out.
    std::pair<double, double> RayEnd(const Ray& ray) const
    {
        const PlanePoint& from = plan.stations[ray.station].position;
        const double radians = ray.bearing * pi / 180.0;
        double length = rayLength;
        if (const PlacedPoint* point = Placed(ray.name))
            length = Distance(from, point->position) * view.factor;
        return {X(from) + length * std::sin(radians), Y(from) - length * std::cos(radians)};
    }

    const PlacedPoint* Placed(const std::optional<std::wstring>& name) const
    {
        if (!name || name->empty())
            return 0;
        const auto found = pointsByName.find(*name);
        return found == pointsByName.end() ? 0 : &frame.points[found->second];
    }

    void Rays()
    {
        for (const Ray& ray : frame.rays) {
            const PlanePoint& from = plan.stations[ray.station].position;
            const std::pair<double, double> end = RayEnd(ray);
            if (ray.source.disagrees) {
                canvas.BeginGroup("disagreeing");
                canvas.Line(X(from), Y(from), end.first, end.second, disagreeingStyle);
                canvas.EndGroup();
                disagreeing.insert(ray.name.value_or(std::wstring()));
            } else {
                canvas.Line(X(from), Y(from), end.first, end.second, rayStyle);
            }
            placer.BlockLine(X(from), Y(from), end.first, end.second);
            if (!Placed(ray.name))
                canvas.Circle(end.first, end.second, 0.35, std::string("fill=\"") + rayColour + "\"");
        }
    }

    // The station a far mark is seen from: the first in the frame that
    // sighted it or was oriented on it.
    const StationPlan* SeenFrom(const PlacedPoint& point) const
    {
        for (const Shot& shot : frame.shots)
            if (frame.points[shot.point].name == point.name)
                return &plan.stations[shot.station];
        for (const Ray& ray : frame.rays)
            if (ray.name == point.name)
                return &plan.stations[ray.station];
        for (const StationPlan& station : plan.stations)
            if (station.frame == index && point.name && station.orientedOn == *point.name)
                return &station;
        return 0;
    }

    // Known points beyond the frame's edge: an arrow at the edge, on the
    // line from the station that saw them, with their name and distance.
    void FarMarks()
    {
        const Box edge{area.left + 3, area.top + 3, area.right - 3, area.bottom - 3};
        for (const PlacedPoint& point : frame.points) {
            if (!point.known || Inside(point) || !point.name)
                continue;
            const StationPlan* from = SeenFrom(point);
            const PlanePoint origin = from ? from->position : view.centre;
            const double x0 = X(origin), y0 = Y(origin), x1 = X(point.position), y1 = Y(point.position);
            // Where the line leaves the edge box, as a fraction of its way.
            double leave = 1;
            if (x1 > edge.right)
                leave = std::min(leave, (edge.right - x0) / (x1 - x0));
            if (x1 < edge.left)
                leave = std::min(leave, (edge.left - x0) / (x1 - x0));
            if (y1 > edge.bottom)
                leave = std::min(leave, (edge.bottom - y0) / (y1 - y0));
            if (y1 < edge.top)
                leave = std::min(leave, (edge.top - y0) / (y1 - y0));
            if (!(leave > 0 && leave < 1))
                continue; // the station itself lies outside: no edge to point from
            // Drawn back along its line, off the grid's coordinates.
            const double length = std::hypot(x1 - x0, y1 - y0);
            while (leave * length > 3 && OnGridLabel(x0 + (x1 - x0) * leave, y0 + (y1 - y0) * leave))
                leave -= 0.5 / length;
            const double x = x0 + (x1 - x0) * leave, y = y0 + (y1 - y0) * leave;
            const double bearing = std::atan2(x1 - x0, y0 - y1) * 180.0 / pi;
            ArrowHead(canvas, x, y, bearing, 2.2, std::string("fill=\"#000\""));
            placer.Block(Box{x - 2, y - 2, x + 2, y + 2});
            farLabels.push_back({x, y, LabelOf(point.name, point.code) + " " + FarText(Distance(origin, point.position))});
        }
    }

    bool OnGridLabel(double x, double y) const
    {
        const Box arrow{x - 2.4, y - 2.4, x + 2.4, y + 2.4};
        for (const Box& label : gridLabels)
            if (Overlap(arrow, label) > 0)
                return true;
        return false;
    }

    void Symbols()
    {
        // Targets under the stations that share their places.
        for (int pass = 0; pass < 2; ++pass) {
            for (const PlacedPoint& point : frame.points) {
                if (point.station != (pass == 1) || !Inside(point))
                    continue;
                const double x = X(point.position), y = Y(point.position);
                if (point.station)
                    StationSymbol(canvas, x, y, NotOriented(point));
                else if (point.resection)
                    ResectionSymbol(canvas, x, y);
                else if (point.known)
                    KnownSymbol(canvas, x, y);
                else
                    TargetSymbol(canvas, x, y);
                if (point.known && point.station)
                    KnownRing(canvas, x, y, true);
                // The square within the round symbols: a label may sit
                // diagonally off them, as close as beside them.
                const double reach = 0.75 * Reach(point);
                placer.Block(Box{x - reach, y - reach, x + reach, y + reach});
            }
        }
    }

    // Points beyond the map's edge (far marks) get neither symbol nor label.
    bool Inside(const PlacedPoint& point) const
    {
        const double x = X(point.position), y = Y(point.position);
        return x >= area.left + 2 && x <= area.right - 2 && y >= area.top + 2 && y <= area.bottom - 2;
    }

    static double Reach(const PlacedPoint& point)
    {
        if (point.station)
            return point.known ? knownStationReach : stationReach;
        return point.known ? knownReach : targetReach;
    }

    std::string LabelOf(const std::optional<std::wstring>& name, const std::wstring& code) const
    {
        std::string text = name ? ToUtf8(*name) : std::string();
        if (style.codes && !code.empty())
            text += (text.empty() ? "" : " ") + ToUtf8(code);
        return text;
    }

    void Label(double x, double y, const std::string& text, double clearance, const std::string& look)
    {
        if (text.empty())
            return;
        const LabelPlacer::Placement placed = placer.Place(x, y, TextWidth(text, labelSize), labelSize, clearance);
        canvas.Text(placed.x, placed.y, labelSize, text, placed.anchor, look + (look.empty() ? "" : " ") + haloStyle);
    }

    void Labels()
    {
        // Stations first, then resection points, then known points, then
        // the rest: the more important label gets the better place. A
        // point sighted twice, or a ray to a point that has a place, gets
        // one label.
        std::set<std::wstring> labelled;
        const auto rank = [](const PlacedPoint& point) {
            return point.station ? 0 : point.resection ? 1 : point.known ? 2 : 3;
        };
        for (int level = 0; level < 4; ++level) {
            for (const PlacedPoint& point : frame.points) {
                if (rank(point) != level || !Inside(point))
                    continue;
                if (point.name && !point.name->empty() && !labelled.insert(*point.name).second)
                    continue;
                std::string text = LabelOf(point.name, point.code);
                std::string look = point.station ? "font-weight=\"bold\"" : "";
                if (point.name && disagreeing.count(*point.name) > 0) {
                    text += " (sightings disagree)";
                    look = std::string("fill=\"") + warningColour + "\"";
                } else if (NotOriented(point)) {
                    // A key of given points holds stations not oriented
                    // alone: their hollow symbols say so.
                    if (!Key())
                        text += " (not oriented)";
                    look = std::string("font-weight=\"bold\" fill=\"") + warningColour + "\"";
                } else if (point.resection) {
                    look = std::string("fill=\"") + resectionColour + "\"";
                }
                Label(X(point.position), Y(point.position), text, Reach(point), look);
            }
        }
        for (const Ray& ray : frame.rays) {
            if (Placed(ray.name) || (ray.name && !labelled.insert(*ray.name).second))
                continue;
            const std::pair<double, double> end = RayEnd(ray);
            Label(end.first, end.second, LabelOf(ray.name, ray.code), 0.6, std::string("fill=\"") + rayColour + "\"");
        }
        for (const Note& note : suspectLabels)
            Label(note.x, note.y, note.text, suspectReach,
                  std::string("fill=\"") + warningColour + "\" font-weight=\"bold\"");
        for (const Note& note : farLabels)
            Label(note.x, note.y, note.text, 2.2, "");
        for (const Note& note : misclosureLabels)
            Label(note.x, note.y, note.text, carriedEndReach, std::string("fill=\"") + misclosureColour + "\"");
    }

    struct Note {
        double x, y;
        std::string text;
    };

    SvgCanvas& canvas;
    const SurveyPlan& plan;
    const Frame& frame;
    int index;
    Box area;
    bool narrow = false; // a narrow common frame: see Paint
    FrameStyle style;
    LabelPlacer placer;
    View view;
    std::unordered_map<std::wstring, std::size_t> pointsByName; // the first point of each name
    std::set<std::pair<int, std::wstring>> legs;                // drawn by the traverses
    std::vector<Note> farLabels;
    std::vector<Note> misclosureLabels;
    std::vector<Note> suspectLabels;
    std::vector<Box> gridLabels; // where the grid's coordinates stand
    std::set<std::wstring> disagreeing; // points drawn with sightings that disagree
};

} // namespace

double DrawFrame(SvgCanvas& canvas, const SurveyPlan& plan, int frame, const Box& area, const FrameStyle& style)
{
    return FramePainter(canvas, plan, frame, area, style).Paint();
}

} // namespace Plan
} // namespace Host
