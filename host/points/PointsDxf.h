// The points of a book as a DXF drawing that CAD programs open: ASCII DXF
// of Release 12 (AC1009), the oldest form every program still reads.
//
// X is east and Y north (the other way round the drawing is mirrored).
// Each fixed point is a POINT, with its height as Z where it has one, on
// the layer of how it was fixed (GIVEN, TRAVERSE_ADJUSTED,
// TRAVERSE_NOT_ADJUSTED, SIDE_SHOT); its name is a TEXT on the same layer
// whose insertion point lies $PDSIZE east of the point, so that a reader
// can pair the two; with `codes` its code is a second TEXT, on CODES,
// 1.5 × $PDSIZE below the name. The traverse legs are LINEs on
// TRAVERSE_LEGS. Every layer used is declared in the LAYER table. The
// header gives $DWGCODEPAGE, the extents, and $PDMODE 35 (a circle with a
// cross) with a $PDSIZE scaled to the drawing, so that points show. A
// comment before the header gives the number of checks and the largest
// differences. Texts are in the drawing's code page; a character that
// the page has no byte for is written \U+XXXX, as DXF readers expect.
#pragma once

#include "host/points/PointList.h"

#include <functional>
#include <string>

namespace Host {
namespace Points {

struct DxfOptions {
    int codePage = 1252; // the ANSI code page the texts are written in ($DWGCODEPAGE ANSI_n)
    // The bytes of one character in that code page; false where it has
    // none. Unset: ASCII only.
    std::function<bool(const std::wstring& character, std::string* bytes)> encode;
    bool codes = false; // the points' codes as TEXTs too
};

std::string PointsDxf(const FilePoints& parts, const DxfOptions& options);

// A text as the drawing holds it (group 1 of a TEXT).
std::string DxfText(const std::wstring& text, const DxfOptions& options);

// The layer a point fixed so is drawn on; empty for one without a position.
const char* LayerOf(Fixed fixed);

// The size of the point symbols and of the texts: about a hundredth of the
// drawing's larger side, rounded down to 1, 2 or 5 times a power of ten,
// 1 where the drawing has no size.
double SymbolSize(double span);

} // namespace Points
} // namespace Host
