// Where point labels go. The rule: each label tries eight positions
// around its point in a fixed order of preference (upper right, lower
// right, upper left, lower left, right, left, above, below) and takes the
// first that overlaps no symbol, no line (a leg, shot or ray), no label
// placed before it and does not cross the edge of its area; when every
// position collides, the same eight 2.5 mm further out; when those collide
// too, it takes the one of all with the least overlap. Labels are placed
// in the order given, so the more important points (stations) go first.
#pragma once

#include <string>
#include <vector>

namespace Host {
namespace Plan {

struct Box {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double Width() const { return right - left; }
    double Height() const { return bottom - top; }
};

// The area two boxes share; 0 when they do not meet.
double Overlap(const Box& a, const Box& b);

// How much of the segment from x1/y1 to x2/y2 lies inside the box.
double LengthInside(const Box& box, double x1, double y1, double x2, double y2);

// Estimated width in millimetres of UTF-8 `text` set in DejaVu Sans at
// `size` (the em in millimetres), generous rather than short.
double TextWidth(const std::string& text, double size);

class LabelPlacer {
public:
    explicit LabelPlacer(const Box& area);

    // Keeps labels off something already drawn, such as a point symbol.
    void Block(const Box& box) { Add(box, false); }
    // Keeps labels off a line.
    void BlockLine(double x1, double y1, double x2, double y2) { Add(Box{x1, y1, x2, y2}, true); }

    struct Placement {
        double x = 0;           // where the text starts, ends or is centred
        double y = 0;           // its baseline
        const char* anchor = "start"; // SVG text-anchor
        Box box;
        bool clear = true;      // no overlap at all
    };

    // A label of the given size for the point at x, y, whose symbol
    // reaches `clearance` millimetres from it.
    Placement Place(double x, double y, double width, double size, double clearance);

private:
    // What a label keeps off: a box, or a segment from left/top to
    // right/bottom.
    struct Taken {
        Box box;
        bool line = false;
    };

    void Add(const Box& box, bool line);
    // The cells a box covers, clamped to the grid.
    void Cells(const Box& box, int* left, int* top, int* right, int* bottom) const;
    double Cost(const Box& candidate);

    Box area;
    // A frame holds tens of thousands of symbols and lines: each is filed
    // in the cells of a grid that its box covers, so that a label weighs
    // only what lies near it.
    int columns = 1;
    int rows = 1;
    std::vector<std::vector<std::size_t>> cells;
    std::vector<Taken> taken;
    std::vector<unsigned> weighed; // the candidate that last weighed each
    unsigned candidate = 0;
};

} // namespace Plan
} // namespace Host
