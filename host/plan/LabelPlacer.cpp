#include "host/plan/LabelPlacer.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Host {
namespace Plan {

double Overlap(const Box& a, const Box& b)
{
    const double width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const double height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

double LengthInside(const Box& box, double x1, double y1, double x2, double y2)
{
    // The part of the segment's parameter range [0, 1] inside each pair of
    // the box's edges (Liang and Barsky).
    const double dx = x2 - x1, dy = y2 - y1;
    double enter = 0, leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {x1 - box.left, box.right - x1, y1 - box.top, box.bottom - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return 0; // parallel to this edge and outside it
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
    }
    return leave > enter ? (leave - enter) * std::hypot(dx, dy) : 0;
}

double TextWidth(const std::string& text, double size)
{
    // DejaVu Sans sets digits and most capitals within 0.7 em, small
    // letters narrower; East Asian characters take a full em.
    double ems = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if ((byte & 0xC0) == 0x80)
            continue; // continuation byte of the character before
        ems += byte >= 0xE3 && byte < 0xF0 ? 1.0 : 0.7;
    }
    return ems * size;
}

namespace {

// The grid's cells, in millimetres: a few labels wide.
const double cellSize = 10;

} // namespace

LabelPlacer::LabelPlacer(const Box& area) : area(area)
{
    columns = std::max(1, static_cast<int>(std::ceil(area.Width() / cellSize)));
    rows = std::max(1, static_cast<int>(std::ceil(area.Height() / cellSize)));
    cells.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
}

void LabelPlacer::Cells(const Box& box, int* left, int* top, int* right, int* bottom) const
{
    const auto column = [this](double x) {
        return std::clamp(static_cast<int>(std::floor((x - area.left) / cellSize)), 0, columns - 1);
    };
    const auto row = [this](double y) {
        return std::clamp(static_cast<int>(std::floor((y - area.top) / cellSize)), 0, rows - 1);
    };
    *left = column(std::min(box.left, box.right));
    *right = column(std::max(box.left, box.right));
    *top = row(std::min(box.top, box.bottom));
    *bottom = row(std::max(box.top, box.bottom));
}

void LabelPlacer::Add(const Box& box, bool line)
{
    const std::size_t index = taken.size();
    taken.push_back(Taken{box, line});
    weighed.push_back(0);
    int left, top, right, bottom;
    Cells(box, &left, &top, &right, &bottom);
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c)
            cells[static_cast<std::size_t>(r) * columns + c].push_back(index);
}

double LabelPlacer::Cost(const Box& box)
{
    ++candidate;
    double cost = 0;
    int left, top, right, bottom;
    Cells(box, &left, &top, &right, &bottom);
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            for (const std::size_t index : cells[static_cast<std::size_t>(r) * columns + c]) {
                // Filed in several cells, weighed once.
                if (weighed[index] == candidate)
                    continue;
                weighed[index] = candidate;
                const Taken& item = taken[index];
                // A line through a label is read as part of it: each
                // millimetre counts as a square millimetre covered.
                cost += item.line ? LengthInside(box, item.box.left, item.box.top, item.box.right, item.box.bottom)
                                  : Overlap(box, item.box);
            }
        }
    }
    return cost;
}

LabelPlacer::Placement LabelPlacer::Place(double x, double y, double width, double size, double clearance)
{
    // The text box reaches 0.8 em above its baseline and 0.25 em below.
    const double ascent = 0.8 * size;
    const double descent = 0.25 * size;
    const double gap = clearance + 0.4;
    struct Candidate {
        double dx, dy; // from the point to the anchor, baseline included
        const char* anchor;
    };
    // The eight places at `gap` from the point.
    const auto around = [ascent, descent](double gap) {
        return std::array<Candidate, 8>{{
            {gap * 0.7, -gap * 0.7 - descent, "start"}, // upper right
            {gap * 0.7, gap * 0.7 + ascent, "start"},   // lower right
            {-gap * 0.7, -gap * 0.7 - descent, "end"},  // upper left
            {-gap * 0.7, gap * 0.7 + ascent, "end"},    // lower left
            {gap, (ascent - descent) / 2, "start"},     // right
            {-gap, (ascent - descent) / 2, "end"},      // left
            {0, -gap - descent, "middle"},              // above
            {0, gap + ascent, "middle"},                // below
        }};
    };

    Placement best;
    double bestCost = -1;
    // The ring next to the point first; when every place there is taken,
    // a ring further out, so that a label stands clear beside what crowds
    // its point rather than across a line.
    for (const double ring : {gap, gap + 2.5}) {
        for (const Candidate& candidate : around(ring)) {
            Placement placement;
            placement.x = x + candidate.dx;
            placement.y = y + candidate.dy;
            placement.anchor = candidate.anchor;
            const double left = candidate.anchor[0] == 's' ? placement.x
                : candidate.anchor[0] == 'e'               ? placement.x - width
                                                           : placement.x - width / 2;
            placement.box = Box{left, placement.y - ascent, left + width, placement.y + descent};

            double cost = Cost(placement.box);
            // Outside the area counts as overlap too, and weighs more:
            // text cut off cannot be read at all, text crossed by a line
            // or a symbol still can.
            const double whole = placement.box.Width() * placement.box.Height();
            cost += 10 * (whole - Overlap(placement.box, area));
            if (bestCost < 0 || cost < bestCost) {
                best = placement;
                bestCost = cost;
            }
            if (cost == 0)
                break;
        }
        if (bestCost == 0)
            break;
    }
    best.clear = bestCost == 0;
    Add(best.box, false);
    return best;
}

} // namespace Plan
} // namespace Host
