// The SVG elements a plan is made of, written as text. Coordinates are
// millimetres on the page; texts are UTF-8 and escaped here.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Host {
namespace Plan {

class SvgCanvas {
public:
    // An A4 page (`width` × `height` mm) with a white ground and `title`.
    SvgCanvas(double width, double height, const std::string& title);

    // `style` is a list of presentation attributes, written as given
    // (stroke="#000" stroke-width="0.2" ...), so callers name them once.
    void Line(double x1, double y1, double x2, double y2, const std::string& style);
    void Rect(double x, double y, double width, double height, const std::string& style);
    void Circle(double x, double y, double radius, const std::string& style);
    void Polygon(const std::vector<std::pair<double, double>>& corners, const std::string& style);
    void Text(double x, double y, double size, const std::string& text, const char* anchor = "start",
              const std::string& style = std::string());

    // Content drawn between these is cut at the rectangle.
    void BeginClip(double x, double y, double width, double height);
    void EndClip();

    // Content drawn between these is one group with the given classes
    // (a traverse: class "traverse", and "gross" where its misclosure is).
    void BeginGroup(const std::string& classes);
    void EndGroup();

    // The finished document.
    std::string Finish();

private:
    std::string out;
    int clips = 0;
};

} // namespace Plan
} // namespace Host
