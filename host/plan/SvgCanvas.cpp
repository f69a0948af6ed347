/*
 * Builds an SVG document as one growing string. The constructor writes the XML declaration, the
 * root element with a millimetre viewBox, the title and a white page rectangle. Each drawing call
 * then appends one element, and each Begin/End pair opens and closes a g element, so callers must
 * nest them and close each one before Finish. Finish adds only the root's end tag. Clip ids come
 * from a counter kept per canvas.
 */
#include "host/plan/SvgCanvas.h"

#include "host/plan/Xml.h"

namespace Host {
namespace Plan {

namespace {

std::string Style(const std::string& style)
{
    // Prefixes a blank so that an empty style adds nothing and a given one stays apart from the
    // attribute before it: "fill=\"#fff\"" becomes " fill=\"#fff\"".
    return style.empty() ? std::string() : " " + style;
}

} // namespace

SvgCanvas::SvgCanvas(double width, double height, const std::string& title)
{
    // The viewBox is in millimetres, so every length below is one too.
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The page size in mm and a viewBox with the same numbers make one user unit one millimetre;
    // the root's font-size of 3 applies to any text that sets none.
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Mm(width) + "mm\" height=\"" + Mm(height)
        + "mm\" viewBox=\"0 0 " + Mm(width) + " " + Mm(height)
        + "\" font-family=\"DejaVu Sans, Verdana, Arial, sans-serif\" font-size=\"3\">\n";
    // Only the title and texts pass through XmlText; style strings go in exactly as the caller
    // wrote them.
    out += "<title>" + XmlText(title) + "</title>\n";
    // The white ground is the first element, so everything drawn later paints over it.
    Rect(0, 0, width, height, "fill=\"#fff\"");
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, const std::string& style)
{
    out += "<line x1=\"" + Mm(x1) + "\" y1=\"" + Mm(y1) + "\" x2=\"" + Mm(x2) + "\" y2=\"" + Mm(y2) + "\""
        + Style(style) + "/>\n";
}

void SvgCanvas::Rect(double x, double y, double width, double height, const std::string& style)
{
    out += "<rect x=\"" + Mm(x) + "\" y=\"" + Mm(y) + "\" width=\"" + Mm(width) + "\" height=\"" + Mm(height) + "\""
        + Style(style) + "/>\n";
}

void SvgCanvas::Circle(double x, double y, double radius, const std::string& style)
{
    out += "<circle cx=\"" + Mm(x) + "\" cy=\"" + Mm(y) + "\" r=\"" + Mm(radius) + "\"" + Style(style) + "/>\n";
}

void SvgCanvas::Polygon(const std::vector<std::pair<double, double>>& corners, const std::string& style)
{
    std::string points;
    for (const auto& corner : corners)
        points += (points.empty() ? "" : " ") + Mm(corner.first) + "," + Mm(corner.second);
    out += "<polygon points=\"" + points + "\"" + Style(style) + "/>\n";
}

void SvgCanvas::Text(double x, double y, double size, const std::string& text, const char* anchor,
                     const std::string& style)
{
    out += "<text x=\"" + Mm(x) + "\" y=\"" + Mm(y) + "\" font-size=\"" + Mm(size) + "\"";
    // "start" is SVG's default anchor, so it is left out and only "middle" or "end" are written.
    if (std::string(anchor) != "start")
        out += std::string(" text-anchor=\"") + anchor + "\"";
    out += Style(style) + ">" + XmlText(text) + "</text>\n";
}

void SvgCanvas::BeginClip(double x, double y, double width, double height)
{
    // The counter is incremented before use, so the first clip is "clip1" and no two clips of one
    // canvas share an id.
    const std::string id = "clip" + std::to_string(++clips);
    out += "<clipPath id=\"" + id + "\">";
    out += "<rect x=\"" + Mm(x) + "\" y=\"" + Mm(y) + "\" width=\"" + Mm(width) + "\" height=\"" + Mm(height)
        + "\"/></clipPath>\n";
    // This group stays open until EndClip writes its end tag.
    out += "<g clip-path=\"url(#" + id + ")\">\n";
}

void SvgCanvas::EndClip()
{
    out += "</g>\n";
}

void SvgCanvas::BeginGroup(const std::string& classes)
{
    out += "<g class=\"" + XmlText(classes) + "\">\n";
}

void SvgCanvas::EndGroup()
{
    out += "</g>\n";
}

std::string SvgCanvas::Finish()
{
    // out itself is left unchanged, so the root's end tag is only in the returned copy.
    return out + "</svg>\n";
}

} // namespace Plan
} // namespace Host
