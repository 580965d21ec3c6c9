#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/geometria.h"

namespace plat {

// How logical units map to the device.
enum class MapMode {
    Pixels,    // one unit is one device pixel, y downward
    HiMetric,  // one unit is 0.01 mm, y upward
};

enum class PenStyle { Solid, Dot, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1;  // logical units; 0 or 1 is one device pixel
    ColorRef color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

// The hatch patterns, numbered as the system stores them.
enum class Hatch {
    Horizontal = 0,
    Vertical = 1,
    FDiagonal = 2,  // "\\\\" lines, downward left to right
    BDiagonal = 3,  // "////" lines, upward left to right
    Cross = 4,
    DiagCross = 5,
};

struct Brush {
    enum class Kind { Null, Solid, Hatched };
    Kind kind = Kind::Solid;
    Hatch hatch = Hatch::Cross;  // for Kind::Hatched
    ColorRef color = Rgb(255, 255, 255);

    static Brush Hollow() { return {Kind::Null, Hatch::Cross, 0}; }
    static Brush Solid(ColorRef c) { return {Kind::Solid, Hatch::Cross, c}; }
    static Brush Hatched(Hatch h, ColorRef c) { return {Kind::Hatched, h, c}; }
    friend bool operator==(const Brush&, const Brush&) = default;
};

// A font by description, in the fields the system stores. `height` is in
// logical units: negative is the character height, positive the cell height,
// 0 a default size.
struct FontDesc {
    enum Family { DontCare = 0, Roman = 1, Swiss = 2, Modern = 3, Script = 4, Decorative = 5 };
    std::string face;
    int height = 0;
    int width = 0;
    int weight = 400;  // 100 .. 900, 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    Family family = DontCare;
    friend bool operator==(const FontDesc&, const FontDesc&) = default;
};

// Text alignment flags: one horizontal and one vertical choice, or-ed.
enum TextAlign : unsigned {
    AlignLeft = 0,
    AlignRight = 2,
    AlignCenter = 6,
    AlignTop = 0,
    AlignBottom = 8,
    AlignBaseline = 24,
};

enum class BkMode { Transparent = 1, Opaque = 2 };

// Drawing surface of the libraries. Coordinates are logical units of the
// current mapping; the window origin is the logical point drawn at the
// device's top-left corner. Selecting a pen, brush or font returns the one it
// replaces, so drawing code restores the previous state.
class Canvas {
  public:
    virtual ~Canvas() = default;

    virtual MapMode SetMapMode(MapMode m) = 0;  // returns the previous mode
    virtual MapMode GetMapMode() const = 0;
    virtual Point SetWindowOrg(Point org) = 0;  // returns the previous origin
    virtual Point GetWindowOrg() const = 0;

    // Conversions between logical and device units with the current mapping
    // and origin. Sizes convert without the origin and keep their sign.
    virtual Point LPtoDP(Point p) const = 0;
    virtual Point DPtoLP(Point p) const = 0;
    virtual Size LPtoDP(Size s) const = 0;
    virtual Size DPtoLP(Size s) const = 0;

    // Whether any part of the rectangle (sides in any order), or the point,
    // lies inside the visible area.
    virtual bool RectVisible(const Rect& r) const = 0;
    virtual bool PtVisible(Point p) const = 0;
    // The visible area in logical units, normalised.
    virtual Rect ClipBox() const = 0;

    virtual Pen SelectPen(const Pen& p) = 0;
    virtual Brush SelectBrush(const Brush& b) = 0;
    virtual FontDesc SelectFont(const FontDesc& f) = 0;
    virtual unsigned SetTextAlign(unsigned align) = 0;  // returns the previous flags
    virtual unsigned GetTextAlign() const = 0;
    virtual ColorRef SetTextColor(ColorRef c) = 0;
    virtual BkMode SetBkMode(BkMode m) = 0;
    virtual ColorRef SetBkColor(ColorRef c) = 0;

    // Text at p with the current alignment; ExtTextOut clips it to `clip`
    // when given.
    virtual void TextOut(Point p, const std::string& utf8) = 0;
    virtual void ExtTextOut(Point p, const std::string& utf8, const Rect* clip) = 0;
    // Width and height of the text in the current font, logical units,
    // both positive.
    virtual Size GetTextExtent(const std::string& utf8) const = 0;

    virtual void MoveTo(Point p) = 0;
    virtual void LineTo(Point p) = 0;  // current pen, from the current position
    virtual void Polyline(const std::vector<Point>& pts) = 0;
    // Outlined with the current pen, filled with the current brush.
    virtual void Ellipse(const Rect& r) = 0;
    virtual void Rectangle(const Rect& r) = 0;

    // True while drawing for a printer (or a print preview).
    virtual bool IsPrinting() const = 0;
};

}  // namespace plat
