#include "host/plan/SvgPlan.h"

#include "host/TextForms.h"
#include "host/plan/FrameDrawing.h"
#include "host/plan/LabelPlacer.h"
#include "host/plan/MapScale.h"
#include "host/plan/SvgCanvas.h"
#include "host/plan/Symbols.h"
#include "host/plan/TraverseText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Host {
namespace Plan {

namespace {

const double margin = 8;
const double lineStep = 4.2; // caption lines of captionSize
const std::size_t captionLinesAtMost = 6;
const double panelWidth = 78;
const double panelHeightAtLeast = 45;

std::string Names(const std::vector<std::string>& names)
{
    std::string list;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i == 8) {
            list += ", \u2026 (" + std::to_string(names.size()) + " in all)";
            break;
        }
        list += (i == 0 ? "" : ", ") + names[i];
    }
    return list;
}

class PagePainter {
public:
    PagePainter(const SurveyPlan& plan, const PlanCaption& caption, const DrawOptions& options)
        : plan(plan), caption(caption), options(options), canvas(pageWidth, pageHeight, "Plan of " + ToUtf8(caption.file))
    {
        style.north = options.north;
        style.codes = options.codes;
    }

    std::string Paint()
    {
        Notes();
        const double captionHeight = 8 + 5.5 + lineStep * static_cast<double>(notes.size()) + 7;
        const Box page{margin, margin, pageWidth - margin, pageHeight - margin};
        const Box map{page.left, page.top, page.right, page.bottom - captionHeight};
        canvas.Rect(page.left, page.top, page.Width(), page.Height(),
                    "fill=\"none\" stroke=\"#000\" stroke-width=\"0.35\"");

        double scale = 0;
        if (plan.Empty())
            Nothing(map);
        else
            scale = Frames(map);
        Caption(Box{page.left, map.bottom, page.right, page.bottom}, scale);
        return canvas.Finish();
    }

private:
    // The caption's lines under its title and first line: traverses, then
    // what could not be tied in.
    void Notes()
    {
        const std::vector<std::string> traverses = TraverseLines(plan, options.north);
        if (traverses.empty() && !plan.Empty())
            notes.push_back("No traverse: no station sights the next one with a distance.");
        for (const std::string& line : traverses) {
            if (notes.size() + 1 == captionLinesAtMost && traverses.size() > captionLinesAtMost - 1) {
                notes.push_back("\u2026 and more traverses than this caption can hold");
                break;
            }
            notes.push_back(line);
        }
        const std::vector<std::string> apart = NotOrientedStations(plan);
        if (!apart.empty())
            notes.push_back("Not oriented, drawn apart in local frames: " + Names(apart));
    }

    void Nothing(const Box& map)
    {
        const double x = (map.left + map.right) / 2;
        const double y = (map.top + map.bottom) / 2;
        canvas.Text(x, y - 3, titleSize, "Nothing to draw", "middle", "font-weight=\"bold\"");
        canvas.Text(x, y + 4, captionSize,
                    "No point of this field book has a position: it delivered no coordinates and no sighting "
                    "from a station.",
                    "middle");
    }

    // The common frame takes the map when something was measured in it,
    // with the local frames in a column of panels on the right. When it
    // holds given points only, it is one panel among the local frames.
    // Answers the common frame's scale, or 0 when it is not drawn.
    double Frames(const Box& map)
    {
        const Frame& common = plan.frames[0];
        const bool main = !common.shots.empty() || !common.rays.empty() || plan.frames.size() == 1;
        std::vector<int> panels;
        if (!main && !common.points.empty())
            panels.push_back(0);
        for (std::size_t i = 1; i < plan.frames.size(); ++i)
            panels.push_back(static_cast<int>(i));

        Box area = map;
        double scale = 0;
        int columns = 1;
        if (main) {
            columns = panels.size() > 3 ? 2 : 1;
            Box own = map;
            if (!panels.empty()) {
                area.left = map.right - panelWidth * columns;
                own.right = area.left - 1.5;
            }
            scale = DrawFrame(canvas, plan, 0, own, style);
        } else {
            // Landscape paper: more columns than rows.
            columns = std::min(4, static_cast<int>(std::ceil(std::sqrt(1.5 * static_cast<double>(panels.size())))));
        }
        if (panels.empty())
            return scale;

        const int rowsWanted = static_cast<int>((panels.size() + columns - 1) / columns);
        const int rows = std::max(1, std::min(rowsWanted, static_cast<int>(area.Height() / panelHeightAtLeast)));
        const std::size_t shown = std::min(panels.size(), static_cast<std::size_t>(rows * columns));
        if (shown < panels.size())
            area.bottom -= 6; // room for saying so
        const double width = area.Width() / columns;
        const double height = area.Height() / rows;
        for (std::size_t i = 0; i < shown; ++i) {
            const double left = area.left + width * static_cast<double>(i % columns);
            const double top = area.top + height * static_cast<double>(i / columns);
            const double drawn = DrawFrame(canvas, plan, panels[i],
                                           Box{left + 1.5, top + 1.5, left + width - 1.5, top + height - 1.5}, style);
            if (panels[i] == 0)
                scale = drawn;
        }
        if (shown < panels.size())
            canvas.Text(area.left + 2, area.bottom + 4.5, captionSize,
                        std::to_string(panels.size() - shown) + " more local frames did not fit on the page",
                        "start", std::string("fill=\"") + warningColour + "\"");
        return scale;
    }

    void Caption(const Box& box, double scale)
    {
        canvas.Line(box.left, box.top, box.right, box.top, "stroke=\"#000\" stroke-width=\"0.35\"");
        double y = box.top + 6.5;
        canvas.Text(box.left + 3, y, titleSize, "Plan of " + ToUtf8(caption.file), "start", "font-weight=\"bold\"");

        std::string line = "Date " + (caption.date.empty() ? std::string("not recorded") : caption.date);
        line += " \u00b7 Device type " + (caption.device.empty() ? std::string("unknown") : caption.device);
        if (scale > 0)
            line += " \u00b7 Scale " + ScaleText(scale) + " on A4";
        line += std::string(" \u00b7 ") + NorthName(options.north) + " north, " + EastName(options.north) + " east";
        y += 5.5;
        canvas.Text(box.left + 3, y, captionSize, line);
        for (const std::string& note : notes) {
            y += lineStep;
            canvas.Text(box.left + 3, y, captionSize, note);
        }
        Legend(box.left + 3, box.bottom - 2.5);
    }

    // The symbols the plan uses.
    struct Used {
        bool station = false, notOriented = false, known = false, target = false, resection = false, leg = false,
             ray = false;
    };

    Used SymbolsUsed() const
    {
        Used used;
        for (std::size_t f = 0; f < plan.frames.size(); ++f) {
            const Frame& frame = plan.frames[f];
            for (const PlacedPoint& point : frame.points) {
                const bool hollow = plan.NotOriented(static_cast<int>(f), point);
                used.notOriented = used.notOriented || hollow;
                used.station = used.station || (point.station && !hollow);
                used.known = used.known || point.known;
                used.resection = used.resection || (!point.station && point.resection);
                used.target = used.target || (!point.station && !point.resection && !point.known);
            }
            for (const Shot& shot : frame.shots)
                used.leg = used.leg || shot.leg;
            used.ray = used.ray || !frame.rays.empty();
        }
        return used;
    }

    // One row of the symbols in use, with their meaning, along the
    // caption's foot.
    void Legend(double x, double baseline)
    {
        const Used used = SymbolsUsed();
        const double y = baseline - 0.9;
        const auto entry = [&](const std::string& text) {
            canvas.Text(x + 5, baseline, labelSize, text, "start", "fill=\"#333\"");
            x += 5 + TextWidth(text, labelSize) + 4;
        };
        if (used.station) {
            StationSymbol(canvas, x + 2, y, false);
            entry("station");
        }
        if (used.notOriented) {
            StationSymbol(canvas, x + 2, y, true);
            entry("station not oriented, its shots drawn apart");
        }
        if (used.known) {
            KnownSymbol(canvas, x + 2, y);
            entry("given coordinates");
        }
        if (used.target) {
            TargetSymbol(canvas, x + 2, y);
            entry("target");
        }
        if (used.resection) {
            ResectionSymbol(canvas, x + 2, y);
            entry("resection point");
        }
        if (used.leg) {
            canvas.Line(x, y, x + 4, y, legStyle);
            entry("traverse leg");
        }
        if (used.ray) {
            canvas.Line(x, y, x + 4, y, rayStyle);
            entry("direction only");
        }
    }

    const SurveyPlan& plan;
    const PlanCaption& caption;
    const DrawOptions& options;
    SvgCanvas canvas;
    FrameStyle style;
    std::vector<std::string> notes;
};

} // namespace

std::string DrawPlan(const SurveyPlan& plan, const PlanCaption& caption, const DrawOptions& options)
{
    return PagePainter(plan, caption, options).Paint();
}

} // namespace Plan
} // namespace Host
