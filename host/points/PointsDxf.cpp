/*
 * Builds an ASCII DXF drawing of a file's fixed points. Drawing::Write first walks every part to
 * round positions, grow the extent, mark which layers are used and size the symbols; it then
 * matches each part's legs by name. Only after that does it write the comments, header, tables, an
 * empty blocks section and the entities. Each point goes on a layer chosen by how it was fixed,
 * with its name as text and, when asked, its code; legs become lines. DxfText turns names into the
 * options' encoding or into \U+ escapes.
 */
#include "host/points/PointsDxf.h"

#include "host/points/PointsCsv.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <unordered_map>

namespace Host {
namespace Points {

namespace {

// These names must equal entries in Layers, because use() finds a layer by comparing strings.
const char* const LegLayer = "TRAVERSE_LEGS";
const char* const CodeLayer = "CODES";

struct Layer {
    const char* name;
    int colour; // AutoCAD's colour index
};

// In the order the LAYER table lists them.
const Layer Layers[] = {
    {"0", 7},
    {"GIVEN", 1},                 // red
    {"TRAVERSE_ADJUSTED", 5},     // blue
    {"TRAVERSE_NOT_ADJUSTED", 6}, // magenta
    {"SIDE_SHOT", 3},             // green
    {"TRAVERSE_LEGS", 8},         // grey
    {"CODES", 30},                // orange
};

// A value rounded to the millimetre, as the point files give it: offsets
// are added to it, so that a text lies exactly $PDSIZE from its point.
double Rounded(double value)
{
    // Example: 12.3456 becomes 12.346, the same value Millimetres writes.
    return std::round(value * 1000) / 1000;
}

// Index 0 is east, 1 is north and 2 is height; starting from the largest and lowest doubles lets
// the first Add set both bounds.
struct Extent {
    double min[3] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                     std::numeric_limits<double>::max()};
    double max[3] = {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest(),
                     std::numeric_limits<double>::lowest()};
    bool plane = false;  // it holds a position
    bool height = false; // and a height

    void Add(const Plan::PlanePoint& point, const std::optional<double>& z)
    {
        const double values[2] = {point.east, point.north};
        for (int i = 0; i < 2; ++i) {
            min[i] = std::min(min[i], values[i]);
            max[i] = std::max(max[i], values[i]);
        }
        plane = true;
        // A point without a height widens only the plane; the height bounds stay unset until some
        // point brings one.
        if (z) {
            min[2] = std::min(min[2], *z);
            max[2] = std::max(max[2], *z);
            height = true;
        }
    }
};

class Drawing {
public:
    explicit Drawing(const DxfOptions& options) : options(options) {}

    std::string Write(const FilePoints& parts);

private:
    // Each group is its code right-aligned in three columns, then its value, each on its own CRLF
    // line; for example, code 8 is written as "  8".
    void Group(int code, const std::string& value)
    {
        char number[8];
        std::snprintf(number, sizeof number, "%3d", code);
        out += number;
        out += "\r\n";
        out += value;
        out += "\r\n";
    }
    void Real(int code, double value) { Group(code, Millimetres(value)); }
    // Groups 10, 20 and 30 (or 11, 21, 31...): east, north and, where
    // there is one, the height.
    void Place(int code, const Plan::PlanePoint& point, const std::optional<double>& height)
    {
        // Code 10 writes groups 10, 20 and 30, and code 11 writes 11, 21 and 31, with east as x
        // coming before north as y.
        Real(code, point.east);
        Real(code + 10, point.north);
        if (height)
            Real(code + 20, *height);
    }
    void Comment(const FilePoints& parts);
    void Header(const Extent& extent);
    void Tables(const std::vector<const Layer*>& used);
    void Text(const char* layer, const Plan::PlanePoint& at, const std::optional<double>& height,
              const std::wstring& text);

    // Held by reference, so the options must outlive the Drawing; PointsDxf uses the Drawing
    // within a single expression.
    const DxfOptions& options;
    // Stays 1 until Write measures the extent, and Header and Text read it, so Write sets it
    // before writing either of them.
    double size = 1; // $PDSIZE, the text height and offset
    std::string out;
};

// The checks' summary, then each check on a comment of its own: the
// drawing has no other place for them that every reader keeps.
void Drawing::Comment(const FilePoints& parts)
{
    // Group 999 lines are DXF comments; they go before the header section.
    const CheckSummary checks = Summarise(parts);
    std::string text = "gts7-import point list; ";
    if (checks.count == 0) {
        text += "no checks";
    } else {
        text += std::to_string(checks.count) + (checks.count == 1 ? " check" : " checks");
        const auto largest = [this, &text](const char* what, const std::optional<LargestDifference>& difference) {
            if (difference)
                text += std::string(", largest ") + what + " " + Millimetres(difference->difference) + " at "
                    + DxfText(difference->point, options) + " from " + DxfText(difference->station, options);
        };
        largest("in plan", checks.plan);
        largest("in height", checks.height);
    }
    Group(999, text);
    for (const PartPoints& part : parts)
        for (const Check& check : part.checks)
            Group(999, "check of " + DxfText(check.point, options) + " from " + DxfText(check.station, options)
                           + ", part " + std::to_string(part.part) + ": in plan "
                           + (check.plan ? Millimetres(*check.plan) : std::string("-")) + ", in height "
                           + (check.height ? Millimetres(*check.height) : std::string("-")));
}

void Drawing::Header(const Extent& extent)
{
    Group(0, "SECTION");
    Group(2, "HEADER");
    Group(9, "$ACADVER");
    Group(1, "AC1009");
    Group(9, "$DWGCODEPAGE");
    Group(3, "ANSI_" + std::to_string(options.codePage));
    // With no drawn point, both extents fall back to a default-constructed PlanePoint with height
    // 0.
    const Plan::PlanePoint none;
    Group(9, "$EXTMIN");
    // Extent keeps east at index 0 and north at 1, so the PlanePoint, which takes north first, is
    // built from min[1] and min[0].
    if (extent.plane)
        Place(10, Plan::PlanePoint{extent.min[1], extent.min[0]}, extent.height ? extent.min[2] : 0.0);
    else
        Place(10, none, 0.0);
    Group(9, "$EXTMAX");
    if (extent.plane)
        Place(10, Plan::PlanePoint{extent.max[1], extent.max[0]}, extent.height ? extent.max[2] : 0.0);
    else
        Place(10, none, 0.0);
    Group(9, "$PDMODE");
    Group(70, "35");
    Group(9, "$PDSIZE");
    Real(40, size);
    Group(0, "ENDSEC");
}

void Drawing::Tables(const std::vector<const Layer*>& used)
{
    Group(0, "SECTION");
    Group(2, "TABLES");
    // Every layer draws with the one line type, which comes first.
    Group(0, "TABLE");
    Group(2, "LTYPE");
    // The number of entries in the table: the one line type.
    Group(70, "1");
    Group(0, "LTYPE");
    Group(2, "CONTINUOUS");
    Group(70, "0");
    Group(3, "Solid line");
    Group(72, "65");
    Group(73, "0");
    Group(40, "0.0");
    Group(0, "ENDTAB");

    Group(0, "TABLE");
    Group(2, "LAYER");
    // Only the layers in use are listed, their count first, and layer 0 is always among them.
    Group(70, std::to_string(used.size()));
    for (const Layer* layer : used) {
        Group(0, "LAYER");
        Group(2, layer->name);
        Group(70, "0");
        Group(62, std::to_string(layer->colour));
        Group(6, "CONTINUOUS");
    }
    Group(0, "ENDTAB");

    // The texts' style.
    Group(0, "TABLE");
    Group(2, "STYLE");
    Group(70, "1");
    Group(0, "STYLE");
    Group(2, "STANDARD");
    Group(70, "0");
    Group(40, "0.0");
    Group(41, "1.0");
    Group(50, "0.0");
    Group(71, "0");
    Group(42, "1.0");
    Group(3, "txt");
    Group(4, "");
    Group(0, "ENDTAB");
    Group(0, "ENDSEC");
}

void Drawing::Text(const char* layer, const Plan::PlanePoint& at, const std::optional<double>& height,
                   const std::wstring& text)
{
    Group(0, "TEXT");
    Group(8, layer);
    Place(10, at, height);
    Real(40, size);
    Group(1, DxfText(text, options));
}

std::string Drawing::Write(const FilePoints& parts)
{
    // Where each point is drawn, rounded as the files give it.
    struct Drawn {
        const PointRow* row;
        Plan::PlanePoint at;
        std::optional<double> height;
    };
    // Each part's inner vector is filled completely before the legs take addresses into it;
    // growing one afterwards would move the points those addresses name.
    std::vector<std::vector<Drawn>> drawn(parts.size());
    Extent extent;
    // Only the first element is true, so layer 0 is always listed and every other layer only once
    // something drawn uses it.
    bool usesLayer[sizeof Layers / sizeof Layers[0]] = {true};
    const auto use = [&usesLayer](const char* name) {
        for (std::size_t i = 0; i < sizeof Layers / sizeof Layers[0]; ++i)
            if (std::string(Layers[i].name) == name)
                usesLayer[i] = true;
    };
    for (std::size_t p = 0; p < parts.size(); ++p) {
        for (const PointRow& row : parts[p].points) {
            // A row is drawn only when it has a position and its Fixed value is one that has a
            // position.
            if (!row.position || !HasPosition(row.fixed))
                continue;
            Drawn point{&row, Plan::PlanePoint{Rounded(row.position->north), Rounded(row.position->east)},
                        row.height ? std::optional<double>(Rounded(*row.height)) : std::nullopt};
            // The extent is grown from the rounded values, the same ones the entities are written
            // with.
            extent.Add(point.at, point.height);
            use(LayerOf(row.fixed));
            if (options.codes && !row.code.empty())
                use(CodeLayer);
            drawn[p].push_back(point);
        }
    }
    // The symbol size follows the larger of the east and north spans. Example: points spread 250 m
    // east and 80 m north give a span of 250, and SymbolSize returns 2.
    if (extent.plane)
        size = SymbolSize(std::max(extent.max[0] - extent.min[0], extent.max[1] - extent.min[1]));

    // The legs between points that are drawn.
    std::vector<std::pair<const Drawn*, const Drawn*>> legs;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        // Names are looked up only within their own part, and emplace keeps the first drawn point
        // of a repeated name.
        std::unordered_map<std::wstring, const Drawn*> byName;
        for (const Drawn& point : drawn[p])
            byName.emplace(point.row->name, &point);
        for (const Leg& leg : parts[p].legs) {
            const auto from = byName.find(leg.from);
            const auto to = byName.find(leg.to);
            // A leg with an undrawn end is left out, and the legs layer is listed only once some
            // leg is drawn.
            if (from != byName.end() && to != byName.end()) {
                legs.emplace_back(from->second, to->second);
                use(LegLayer);
            }
        }
    }

    std::vector<const Layer*> used;
    for (std::size_t i = 0; i < sizeof Layers / sizeof Layers[0]; ++i)
        if (usesLayer[i])
            used.push_back(&Layers[i]);

    // The sections are written in this order: comments, HEADER, TABLES, an empty BLOCKS, then
    // ENTITIES, with lines before points.
    Comment(parts);
    Header(extent);
    Tables(used);
    Group(0, "SECTION");
    Group(2, "BLOCKS");
    Group(0, "ENDSEC");
    Group(0, "SECTION");
    Group(2, "ENTITIES");
    for (const std::pair<const Drawn*, const Drawn*>& leg : legs) {
        // A line has a height only where both its ends have one.
        const bool heights = leg.first->height && leg.second->height;
        Group(0, "LINE");
        Group(8, LegLayer);
        Place(10, leg.first->at, heights ? leg.first->height : std::nullopt);
        Place(11, leg.second->at, heights ? leg.second->height : std::nullopt);
    }
    for (const std::vector<Drawn>& part : drawn) {
        for (const Drawn& point : part) {
            const char* layer = LayerOf(point.row->fixed);
            Group(0, "POINT");
            Group(8, layer);
            Place(10, point.at, point.height);
            // The name stands one size east of its point, and the code stands 1.5 sizes south of
            // the name.
            Text(layer, Plan::PlanePoint{point.at.north, point.at.east + size}, point.height, point.row->name);
            if (options.codes && !point.row->code.empty())
                Text(CodeLayer, Plan::PlanePoint{point.at.north - 1.5 * size, point.at.east + size}, point.height,
                     point.row->code);
        }
    }
    Group(0, "ENDSEC");
    Group(0, "EOF");
    // out is moved from, so a Drawing writes only once; PointsDxf builds a new Drawing on every
    // call.
    return std::move(out);
}

void AppendEscaped(std::string& out, unsigned long codePoint)
{
    char escape[16];
    // At least four hex digits, in upper case: 0xE9 gives \U+00E9.
    std::snprintf(escape, sizeof escape, "\\U+%04lX", codePoint);
    out += escape;
}

} // namespace

const char* LayerOf(Fixed fixed)
{
    switch (fixed) {
    case Fixed::Given: return "GIVEN";
    case Fixed::TraverseAdjusted: return "TRAVERSE_ADJUSTED";
    case Fixed::TraverseNoCheck:
    case Fixed::TraverseGross: return "TRAVERSE_NOT_ADJUSTED";
    case Fixed::SideShot: return "SIDE_SHOT";
    // Fixed values without a position get the empty name, which matches no layer in Layers.
    default: return "";
    }
}

double SymbolSize(double span)
{
    // A span of zero, as with a single point, or a negative, NaN or infinite span, gives size 1.
    if (!(span > 0) || !std::isfinite(span))
        return 1;
    const double wanted = span / 100;
    // power is the largest power of ten not above wanted; the size is then 5, 2 or 1 times power,
    // whichever is largest without exceeding wanted.
    double power = std::pow(10.0, std::floor(std::log10(wanted)));
    // No smaller than the millimetre the drawing is written in.
    if (power < 0.001)
        return 0.001;
    // Example: a span of 37 gives wanted 0.37 and power 0.1; 5 × 0.1 = 0.5 is too large, and 2 ×
    // 0.1 = 0.2 fits, so the size is 0.2.
    for (const double step : {5.0, 2.0, 1.0})
        if (step * power <= wanted)
            return step * power;
    return power;
}

std::string DxfText(const std::wstring& text, const DxfOptions& options)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Where wchar_t has 32 bits, a character beyond the first plane arrives whole and the
        // pairing below does not apply.
        unsigned long c = static_cast<unsigned long>(text[i]);
        // A character beyond the first plane: a surrogate pair where
        // wchar_t has 16 bits.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Example: D800 followed by DC00 combine to 0x10000, which is then escaped as U+FFFD
            // below.
            c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<unsigned long>(text[i + 1]) - 0xDC00);
            ++i;
        }
        // Printable ASCII is copied as it is; control characters and DEL fall through to an
        // escape.
        if (c >= 0x20 && c < 0x7F) {
            out += static_cast<char>(c);
            continue;
        }
        std::string bytes;
        // A first-plane non-ASCII character goes through the options' encoder only when one is set
        // and it reports success with some bytes; otherwise the character is escaped. A joined
        // pair exceeds 0xFFFF and skips this branch.
        if (c >= 0x80 && c <= 0xFFFF && options.encode && options.encode(std::wstring(1, text[i]), &bytes)
            && !bytes.empty()) {
            out += bytes;
            continue;
        }
        // DXF escapes four hex digits: no character beyond them has a form.
        AppendEscaped(out, c <= 0xFFFF ? c : 0xFFFD);
    }
    return out;
}

std::string PointsDxf(const FilePoints& parts, const DxfOptions& options)
{
    // A fresh Drawing on each call, so size and out start over.
    return Drawing(options).Write(parts);
}

} // namespace Points
} // namespace Host
