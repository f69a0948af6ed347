/*
 * Lays out the plan of one imported file on a single A4 page. PagePainter first gathers the
 * caption notes and the legend rows, because their counts fix the caption's height and so the map
 * box above it. It then draws the page border, then the map: a message when no part has anything
 * to draw, the frames of the one part, or a column per part. The caption comes last. Frames
 * chooses between the common frame as the main map with local-frame panels on the right, and a
 * narrow key beside a grid of panels. All output goes to one SvgCanvas whose text Paint returns.
 */
#include "host/plan/SvgPlan.h"

#include "host/text/ValueText.h"
#include "host/text/WideText.h"
#include "host/plan/FrameDrawing.h"
#include "host/plan/LabelPlacer.h"
#include "host/plan/MapScale.h"
#include "host/plan/SvgCanvas.h"
#include "host/plan/Symbols.h"
#include "host/plan/TraverseText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace Host {
namespace Plan {

namespace {

const double margin = 8;
const double lineStep = 4.2; // caption lines of captionSize
// Bounds the traverse lines, the overflow line included.
const std::size_t captionLinesAtMost = 6;
const double panelWidth = 78;
const double panelHeightAtLeast = 45;
const double panelWidthAtLeast = 45;
const double keyWidth = 62;       // a common frame of given points only, beside local frames
const double keyWidthAtLeast = 40; // ... in a part's column: room for a drawing besides its margins
const double legendStep = 4.0;    // rows of the legend
const std::size_t partsAtMost = 3; // of a book, side by side
const std::size_t disagreementLinesAtMost = 3;

// "1 more local frame", "2 more local frames".
std::string More(std::size_t count, const std::string& one, const std::string& several)
{
    // Only a count of exactly 1 takes the singular: More(2, "part", "parts") gives "2 more parts".
    return std::to_string(count) + " more " + (count == 1 ? one : several);
}

// "line 17", "lines 17, 23": lines counted from 1.
std::string LinesText(const std::vector<int>& lines)
{
    std::string text = lines.size() == 1 ? "line " : "lines ";
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : ", ") + std::to_string(lines[i] + 1);
    return text;
}

std::string Names(const std::vector<std::string>& names, std::size_t atMost = 8)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Past atMost names, the list ends with an ellipsis and the total: with 10 names and
        // atMost 8, eight names are followed by ", … (10 in all)".
        if (i == atMost) {
            list += ", \u2026 (" + std::to_string(names.size()) + " in all)";
            break;
        }
        list += (i == 0 ? "" : ", ") + names[i];
    }
    return list;
}

// One entry of the legend: its symbol drawn at x/y, and its meaning.
struct LegendEntry {
    // Draws the entry's symbol around the point it is given; LegendRows makes each one from a
    // lambda.
    std::function<void(SvgCanvas&, double, double)> symbol;
    std::string text;
};

// Paints one page. It keeps references to the plan, the caption and the options, so it must not
// outlive them; DrawPlan uses it only within one call.
class PagePainter {
public:
    // The frame style takes north axis, codes and the unnamed target lines once here, so that
    // every DrawFrame call draws with the same settings.
    PagePainter(const FilePlan& plan, const PlanCaption& caption, const DrawOptions& options)
        : plan(plan), caption(caption), options(options), canvas(pageWidth, pageHeight, "Plan of " + ToUtf8(caption.file))
    {
        style.north = options.north;
        style.codes = options.codes;
        style.unnamedTargets = caption.facts.unnamedTargets;
        // parts holds indices into plan rather than copies; a section whose plan is Empty gets
        // neither a column nor notes.
        for (std::size_t i = 0; i < plan.size(); ++i)
            if (!plan[i].plan.Empty())
                parts.push_back(i);
    }

    std::string Paint()
    {
        // Notes and legend must exist before the layout, because captionHeight counts them: with 3
        // notes and 1 legend row it is 8 + 5.5 + 12.6 + 3 + 4 = 33.1 mm.
        Notes();
        // The width is 297 − 16 − 6 = 275 mm, the same one Wrap uses, since caption text starts 3
        // mm inside the page box.
        LegendRows(pageWidth - 2 * margin - 6);
        const double captionHeight =
            8 + 5.5 + lineStep * static_cast<double>(notes.size()) + 3 + legendStep * static_cast<double>(legend.size());
        // Boxes are given as left, top, right, bottom: here the page is inset 8 mm, and the map
        // ends where the caption begins.
        const Box page{margin, margin, pageWidth - margin, pageHeight - margin};
        const Box map{page.left, page.top, page.right, page.bottom - captionHeight};
        canvas.Rect(page.left, page.top, page.Width(), page.Height(),
                    "fill=\"none\" stroke=\"#000\" stroke-width=\"0.35\"");

        // With no parts, or with several, scale stays 0, so DateLine names no scale.
        double scale = 0;
        if (parts.empty())
            Nothing(map);
        else if (parts.size() == 1)
            scale = Frames(plan[parts[0]].plan, map);
        else
            Parts(map);
        Caption(Box{page.left, map.bottom, page.right, page.bottom}, scale);
        return canvas.Finish();
    }

private:
    bool Several() const { return parts.size() > 1; }

    // The caption's lines under its title and first line: traverses, then
    // what could not be tied in.
    void Notes()
    {
        std::vector<TraverseLine> traverses;
        std::vector<std::string> apart;
        for (const std::size_t i : parts) {
            // Part names are prefixed only when the book has several parts.
            const std::string prefix = Several() ? PartName(plan[i]) + ": " : std::string();
            std::vector<TraverseLine> lines = TraverseNotes(plan[i].plan, options.north);
            if (lines.empty())
                lines.push_back(TraverseLine{"No traverse: no station sights the next one with a distance.", false});
            for (TraverseLine& line : lines) {
                // An angular line is indented under its traverse's.
                if (line.text.compare(0, 2, "  ") != 0)
                    line.text = prefix + line.text;
                traverses.push_back(line);
            }
            for (const std::string& name : NotOrientedStations(plan[i].plan))
                apart.push_back(name);
        }
        for (const TraverseLine& line : traverses) {
            // notes is still empty here, so this caps traverse lines alone: with 6 or more of
            // them, the first 5 are shown and the sixth slot says that more exist.
            if (notes.size() + 1 == captionLinesAtMost && traverses.size() > captionLinesAtMost - 1) {
                notes.push_back(TraverseLine{"\u2026 and more traverses than this caption can hold", false});
                break;
            }
            notes.push_back(line);
        }
        std::vector<TraverseLine> disagreements;
        for (const std::size_t i : parts)
            for (TraverseLine& line : DisagreementNotes(plan[i].plan)) {
                line.text = (Several() ? PartName(plan[i]) + ": " : std::string()) + line.text;
                disagreements.push_back(line);
            }
        for (std::size_t i = 0; i < disagreements.size(); ++i) {
            // Up to 3 disagreements are all shown. With more, the first two are followed by a
            // count of the rest: 5 give two lines, then "… and 3 more points".
            if (i + 1 == disagreementLinesAtMost && disagreements.size() > disagreementLinesAtMost) {
                notes.push_back(TraverseLine{"\u2026 and " + More(disagreements.size() - i, "point", "points")
                                                 + " whose sightings disagree",
                                             true});
                break;
            }
            notes.push_back(disagreements[i]);
        }
        if (!apart.empty())
            notes.push_back(TraverseLine{"Not oriented, drawn apart in local frames: " + Names(apart), false});
        // The byte offset and the count of unread lines come from the import report; the note is
        // marked gross so that it is drawn in the warning colour.
        if (const std::optional<ReportFacts::InputEnd>& end = caption.facts.inputEnd)
            notes.push_back(TraverseLine{"The input ended at byte " + std::to_string(end->offset)
                                             + ", an end-of-file mark (0x1A): the "
                                             + std::to_string(end->linesAfter)
                                             + (end->linesAfter == 1 ? " line" : " lines")
                                             + " after it were not read, and are not drawn",
                                         true});
        // Only unnamed target records that some drawn sighting follows are named, the same test
        // that decides the legend's "?" entry.
        if (const std::vector<int> lines = MarkedUnnamed(); !lines.empty())
            notes.push_back(TraverseLine{"The target record at " + LinesText(lines)
                                             + " names no point: the sightings after it reached the point before, "
                                               "and may belong to another (marked ?)",
                                         true});
        // Wrapping runs after every note is in, so the overflow and warning lines are broken like
        // the rest.
        Wrap(pageWidth - 2 * margin - 6);
    }

    // The target records naming no point that some drawn sighting follows.
    std::vector<int> MarkedUnnamed() const
    {
        std::vector<int> marked;
        // A line is kept once any shot or ray of any drawn frame passes PossiblyMisfiled for it;
        // after that the || stops further tests.
        for (const int line : caption.facts.unnamedTargets) {
            bool follows = false;
            for (const std::size_t i : parts)
                for (const Frame& frame : plan[i].plan.frames) {
                    for (const Shot& shot : frame.shots)
                        follows = follows || PossiblyMisfiled(shot.source, {line});
                    for (const Ray& ray : frame.rays)
                        follows = follows || PossiblyMisfiled(ray.source, {line});
                }
            if (follows)
                marked.push_back(line);
        }
        return marked;
    }

    // Lines too long for the caption go on in an indented line, broken
    // after a comma.
    void Wrap(double width)
    {
        std::vector<TraverseLine> wrapped;
        for (TraverseLine& note : notes) {
            // Breaks at the last ", " whose text up to and including the comma still fits. The
            // comma stays on the first piece, and the rest, without its blank, gets four blanks,
            // which Caption draws as an 8 mm shift. A note with no comma that fits stays
            // over-long. Each piece keeps the note's gross flag.
            while (TextWidth(note.text, captionSize) > width) {
                std::size_t cut = std::string::npos;
                for (std::size_t at = note.text.find(", "); at != std::string::npos; at = note.text.find(", ", at + 1)) {
                    if (TextWidth(note.text.substr(0, at + 1), captionSize) > width)
                        break;
                    cut = at;
                }
                if (cut == std::string::npos)
                    break;
                wrapped.push_back(TraverseLine{note.text.substr(0, cut + 1), note.gross});
                note.text = "    " + note.text.substr(cut + 2);
            }
            wrapped.push_back(note);
        }
        notes = std::move(wrapped);
    }

    void Nothing(const Box& map)
    {
        const double x = (map.left + map.right) / 2;
        const double y = (map.top + map.bottom) / 2;
        // An unread reason from the report takes precedence over the plain "Nothing to draw".
        if (!caption.facts.unread.empty()) {
            // Nothing was read: what the plug-in said of the file says why.
            canvas.Text(x, y - 3, titleSize, caption.facts.unread, "middle",
                        std::string("font-weight=\"bold\" fill=\"") + warningColour + "\"");
            double line = y + 4;
            // Each message gets one unwrapped line, lineStep apart, under the reason.
            for (const std::string& message : caption.messages) {
                canvas.Text(x, line, captionSize, "The plug-in reported " + message, "middle");
                line += lineStep;
            }
            return;
        }
        canvas.Text(x, y - 3, titleSize, "Nothing to draw", "middle", "font-weight=\"bold\"");
        canvas.Text(x, y + 4, captionSize,
                    "No point of this field book has a position: it delivered no coordinates and no sighting "
                    "from a station.",
                    "middle");
    }

    // A column of frames per part of the book, headed by the part's date
    // and the scale of its common frame.
    void Parts(const Box& map)
    {
        // At most 3 parts are shown side by side. The rest are only counted, in a line for which 6
        // mm is taken off the bottom.
        const std::size_t columns = std::min<std::size_t>(parts.size(), partsAtMost);
        Box area = map;
        if (columns < parts.size())
            area.bottom -= 6; // room for saying so
        // With a 281 mm map and 2 parts, each column is 140.5 mm wide.
        const double width = area.Width() / static_cast<double>(columns);
        for (std::size_t c = 0; c < columns; ++c) {
            const SectionPlan& part = plan[parts[c]];
            const double left = area.left + width * static_cast<double>(c);
            // 8 mm at the top of each column is left for its heading, drawn at 5.5 mm; the frames
            // keep 1.5 mm from the column's edges.
            const Box column{left + 1.5, area.top + 8, left + width - 1.5, area.bottom - 1.5};
            const double scale = Frames(part.plan, column);
            std::string heading = PartName(part);
            // A negative line adds nothing to the heading; a valid one is printed from 1.
            if (part.line >= 0)
                heading += ", from line " + std::to_string(part.line + 1);
            if (scale > 0)
                heading += " \u00b7 " + ScaleText(scale);
            canvas.Text(left + 3, area.top + 5.5, captionSize, heading, "start", "font-weight=\"bold\"");
            // Each column after the first is set off by a rule at its left edge.
            if (c > 0)
                canvas.Line(left, area.top, left, area.bottom, "stroke=\"#000\" stroke-width=\"0.35\"");
        }
        if (columns < parts.size())
            canvas.Text(area.left + 2, area.bottom + 4.5, captionSize,
                        More(parts.size() - columns, "part", "parts") + " of the book did not fit on the page",
                        "start", std::string("fill=\"") + warningColour + "\"");
    }

    // The common frame takes the map when something was measured in it,
    // with the local frames in a column of panels on the right. When it
    // holds given points only, it is a narrow panel on the left and the
    // local frames share the rest. Answers the common frame's scale when
    // it takes the map, else 0.
    double Frames(const SurveyPlan& survey, const Box& map)
    {
        // Frame 0 is the common frame; each further frame is a local one and gets a panel.
        const Frame& common = survey.frames[0];
        // The common frame becomes the main map when it holds shots or rays, or when it is the
        // only frame.
        const bool main = !common.shots.empty() || !common.rays.empty() || survey.frames.size() == 1;
        std::vector<int> panels;
        for (std::size_t i = 1; i < survey.frames.size(); ++i)
            panels.push_back(static_cast<int>(i));

        Box area = map;
        double scale = 0;
        int columns = 1;
        if (main) {
            // More than 3 panels use two panel columns. The panel strip is min(78 × columns, half
            // the map): on a 281 mm map with 5 panels, min(156, 140.5) = 140.5 mm.
            columns = panels.size() > 3 ? 2 : 1;
            Box own = map;
            if (!panels.empty()) {
                area.left = map.right - std::min(panelWidth * columns, map.Width() / 2);
                own.right = area.left - 1.5;
            }
            // Only the main map yields a scale; a key or the panels leave it 0.
            scale = DrawFrame(canvas, survey, 0, own, style);
        } else {
            // Only a key to where the given points stand: its scale is
            // not the plan's.
            if (!common.points.empty()) {
                // The key is max(min(62, W/3), min(40, W/2)) wide: 62 mm for W = 281, and 40 mm
                // for a 90 mm part column, where W/3 would give only 30.
                const double width =
                    std::max(std::min(keyWidth, map.Width() / 3), std::min(keyWidthAtLeast, map.Width() / 2));
                DrawFrame(canvas, survey, 0, Box{map.left + 1.5, map.top + 1.5, map.left + width - 1.5, map.bottom - 1.5},
                                  style);
                area.left += width;
            }
            // Landscape paper: more columns than rows.
            const double across = area.Width() / area.Height();
            // Columns come to about ceil(√(aspect × panels)), kept between 1 and 4: an area 219 ×
            // 161 mm with 5 panels gives √6.8 ≈ 2.6, so 3 columns.
            columns = std::max(1, std::min(4, static_cast<int>(std::ceil(std::sqrt(across * static_cast<double>(panels.size()))))));
            columns = std::min(columns, static_cast<int>(panels.size()));
            // Panels too narrow to show anything are left off instead.
            columns = std::max(1, std::min(columns, static_cast<int>(area.Width() / panelWidthAtLeast)));
        }
        if (panels.empty())
            return scale;

        // Rows are the count needed, rounded up, but no more than fit at 45 mm each. Panels beyond
        // rows × columns are only counted: 5 panels in 3 columns take 2 rows and all are shown.
        const int rowsWanted = static_cast<int>((panels.size() + columns - 1) / columns);
        const int rows = std::max(1, std::min(rowsWanted, static_cast<int>(area.Height() / panelHeightAtLeast)));
        const std::size_t shown = std::min(panels.size(), static_cast<std::size_t>(rows * columns));
        // The 6 mm for the note is taken off after rows are chosen, so the panels shrink a little
        // instead of losing a row.
        if (shown < panels.size())
            area.bottom -= 6; // room for saying so
        const double width = area.Width() / columns;
        const double height = area.Height() / rows;
        for (std::size_t i = 0; i < shown; ++i) {
            // Panels are placed row by row, left to right.
            const double left = area.left + width * static_cast<double>(i % columns);
            const double top = area.top + height * static_cast<double>(i / columns);
            DrawFrame(canvas, survey, panels[i], Box{left + 1.5, top + 1.5, left + width - 1.5, top + height - 1.5}, style);
        }
        if (shown < panels.size())
            canvas.Text(area.left + 2, area.bottom + 4.5, captionSize,
                        More(panels.size() - shown, "local frame", "local frames") + " did not fit",
                        "start", std::string("fill=\"") + warningColour + "\"");
        return scale;
    }

    std::string DateLine(double scale) const
    {
        std::string line;
        if (!Several()) {
            // With one part, that part is used; with none, the first section is used if there is
            // one; without a date the line says "not recorded".
            const SectionPlan* only = parts.empty() ? (plan.empty() ? 0 : &plan[0]) : &plan[parts[0]];
            line = "Date " + (only && only->date ? FormatDate(ToUtf8(*only->date)) : std::string("not recorded"));
        } else {
            std::vector<std::string> names;
            for (const std::size_t i : parts)
                names.push_back(PartName(plan[i]));
            // With several parts, their dates are listed, up to 4 of them.
            line = std::to_string(parts.size()) + " parts, a date each: " + Names(names, 4);
        }
        line += " \u00b7 Device type " + (caption.device.empty() ? std::string("unknown") : caption.device);
        // A scale is named only for a single part; several parts carry theirs in their column
        // headings.
        if (scale > 0 && !Several())
            line += " \u00b7 Scale " + ScaleText(scale) + " on A4";
        line += std::string(" \u00b7 ") + NorthName(options.north) + " north, " + EastName(options.north) + " east";
        return line;
    }

    void Caption(const Box& box, double scale)
    {
        canvas.Line(box.left, box.top, box.right, box.top, "stroke=\"#000\" stroke-width=\"0.35\"");
        double y = box.top + 6.5;
        canvas.Text(box.left + 3, y, titleSize, "Plan of " + ToUtf8(caption.file), "start", "font-weight=\"bold\"");
        y += 5.5;
        canvas.Text(box.left + 3, y, captionSize, DateLine(scale));
        for (const TraverseLine& note : notes) {
            y += lineStep;
            // SVG text keeps no leading blanks: the indent is a shift.
            const std::size_t blanks = note.text.find_first_not_of(' ');
            const double indent = blanks == std::string::npos ? 0 : 2.0 * static_cast<double>(blanks);
            canvas.Text(box.left + 3 + indent, y, captionSize, note.text.substr(blanks == std::string::npos ? 0 : blanks),
                        "start",
                        note.gross ? std::string("fill=\"") + warningColour + "\" font-weight=\"bold\"" : std::string());
        }
        // Rows are laid out upward from the foot: the last row's baseline is 2.5 mm above the
        // bottom, and with 2 rows the first sits at bottom − 6.5. legend always holds at least one
        // row, so size() − 1 does not wrap.
        double baseline = box.bottom - 2.5 - legendStep * static_cast<double>(legend.size() - 1);
        for (const std::vector<LegendEntry>& row : legend) {
            double x = box.left + 3;
            for (const LegendEntry& entry : row) {
                // The symbol is raised 0.9 mm to sit level with the text, which starts 5 mm to its
                // right.
                entry.symbol(canvas, x, baseline - 0.9);
                canvas.Text(x + 5, baseline, labelSize, entry.text, "start", "fill=\"#333\"");
                x += EntryWidth(entry);
            }
            baseline += legendStep;
        }
    }

    // An entry's width is 5 mm of symbol, then its text, then a 4 mm gap; LegendRows and Caption
    // must both use it, or the rows would not line up.
    static double EntryWidth(const LegendEntry& entry) { return 5 + TextWidth(entry.text, labelSize) + 4; }

    // The symbols the plan uses, with their meaning, in rows along the
    // caption's foot.
    void LegendRows(double width)
    {
        bool station = false, notOriented = false, known = false, target = false, resection = false, leg = false,
             gross = false, misclosure = false, ray = false, disagreeing = false, suspect = false;
        // The same test as the caption's note, so the "?" entry appears exactly when that note
        // does.
        const bool misfiled = !MarkedUnnamed().empty();
        // This scans every section of the plan, not only those in parts.
        for (const SectionPlan& part : plan) {
            const SurveyPlan& survey = part.plan;
            for (std::size_t f = 0; f < survey.frames.size(); ++f) {
                const Frame& frame = survey.frames[f];
                for (const PlacedPoint& point : frame.points) {
                    // Hollow stations count only as not oriented, so the filled station entry
                    // needs an oriented one.
                    const bool hollow = survey.NotOriented(static_cast<int>(f), point);
                    notOriented = notOriented || hollow;
                    station = station || (point.station && !hollow);
                    known = known || point.known;
                    resection = resection || (!point.station && point.resection);
                    target = target || (!point.station && !point.resection && !point.known);
                }
                ray = ray || !frame.rays.empty();
                for (const Shot& shot : frame.shots)
                    disagreeing = disagreeing || shot.source.disagrees;
                for (const Ray& each : frame.rays)
                    disagreeing = disagreeing || each.source.disagrees;
            }
            for (const Traverse& traverse : survey.traverses) {
                // Each traverse counts either as a plain leg or as a gross one; a book with both
                // kinds gets both entries.
                leg = leg || !traverse.Gross();
                gross = gross || traverse.Gross();
                misclosure = misclosure || traverse.linear.has_value();
                suspect = suspect || (traverse.search && !traverse.search->suspects.empty())
                    || !traverse.legsBothWays.empty();
            }
        }
        std::vector<LegendEntry> entries;
        // Makes a drawer of a 4 mm line, in the given style, centred on the point it is called
        // with.
        const auto line = [](const char* look) {
            return [look](SvgCanvas& canvas, double x, double y) { canvas.Line(x - 2, y, x + 2, y, look); };
        };
        if (station)
            entries.push_back({[](SvgCanvas& c, double x, double y) { StationSymbol(c, x + 2, y, false); }, "station"});
        if (notOriented)
            entries.push_back({[](SvgCanvas& c, double x, double y) { StationSymbol(c, x + 2, y, true); },
                               "station not oriented, its shots drawn apart"});
        if (known)
            entries.push_back({[](SvgCanvas& c, double x, double y) { KnownSymbol(c, x + 2, y); }, "given coordinates"});
        if (target)
            entries.push_back({[](SvgCanvas& c, double x, double y) { TargetSymbol(c, x + 2, y); }, "target"});
        if (resection)
            entries.push_back({[](SvgCanvas& c, double x, double y) { ResectionSymbol(c, x + 2, y); }, "resection point"});
        if (leg)
            entries.push_back({[line](SvgCanvas& c, double x, double y) { line(legStyle)(c, x + 2, y); },
                               "traverse leg as measured"});
        if (gross)
            entries.push_back({[line](SvgCanvas& c, double x, double y) { line(grossLegStyle)(c, x + 2, y); },
                               "leg of a traverse with a gross misclosure"});
        if (misclosure)
            entries.push_back({[](SvgCanvas& c, double x, double y) { CarriedEndSymbol(c, x + 2, y); },
                               "carried end point, misclosure from the known point"});
        if (ray)
            entries.push_back({[line](SvgCanvas& c, double x, double y) { line(rayStyle)(c, x + 2, y); },
                               "direction only"});
        if (disagreeing)
            entries.push_back({[line](SvgCanvas& c, double x, double y) { line(disagreeingStyle)(c, x + 2, y); },
                               "sightings of one point that disagree, each as measured"});
        if (misfiled)
            entries.push_back({[](SvgCanvas& c, double x, double y) { MisfiledSymbol(c, x + 2, y); },
                               "sighting after a record that names no point"});
        if (suspect)
            entries.push_back({[](SvgCanvas& c, double x, double y) { SuspectSymbol(c, x + 2, y, 1.4); },
                               "suspected blunder"});
        double used = 0;
        for (LegendEntry& entry : entries) {
            // Rows are filled greedily: an entry that would pass the width starts a new row, so an
            // entry wider than a whole row stands alone in its own.
            if (legend.empty() || used + EntryWidth(entry) > width) {
                legend.emplace_back();
                used = 0;
            }
            used += EntryWidth(entry);
            legend.back().push_back(std::move(entry));
        }
        // An empty legend still has one empty row, which keeps the caption height and the baseline
        // arithmetic in Caption valid.
        if (legend.empty())
            legend.emplace_back();
    }

    const FilePlan& plan;
    const PlanCaption& caption;
    const DrawOptions& options;
    SvgCanvas canvas;
    FrameStyle style;
    // Indices into plan, in book order.
    std::vector<std::size_t> parts; // the parts of the book with something to draw
    // The caption lines under the date line, already wrapped; gross lines are drawn bold in the
    // warning colour.
    std::vector<TraverseLine> notes;
    std::vector<std::vector<LegendEntry>> legend; // rows
};

} // namespace

// A fresh painter per call, so no notes, legend or clip numbering carry over from one plan to the
// next.
std::string DrawPlan(const FilePlan& plan, const PlanCaption& caption, const DrawOptions& options)
{
    return PagePainter(plan, caption, options).Paint();
}

std::string PartName(const SectionPlan& part)
{
    // The date goes through FormatDate after conversion to UTF-8.
    return part.date ? FormatDate(ToUtf8(*part.date)) : std::string("no date");
}

} // namespace Plan
} // namespace Host
