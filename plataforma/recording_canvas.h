#pragma once

#include <climits>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "plataforma/canvas.h"
#include "plataforma/geometria.h"

namespace plat {

// A canvas that draws nothing: it keeps the state a device context keeps and
// records every call, queries included, in order. Tests read the calls one by
// one or as readable lines such as "Ellipse(35,-115,65,-85)".
//
// The device it imitates:
// - Visible area: a rectangle in logical units, whatever the mapping.
//   RectVisible is true when the normalised rectangle shares an area with it
//   (an empty rectangle never does; right and bottom sides excluded);
//   PtVisible when left <= x < right and top <= y < bottom.
// - Pixels: device = logical - window origin.
// - HiMetric: like a device context with integer extents, window 35000 units
//   to viewport round(35000 * dpi / 2540) pixels, y upward; each conversion
//   rounds half away from zero (MulDiv) and saturates to the int range.
// - coords16: a device with 16-bit coordinates; LPtoDP and DPtoLP wrap their
//   input and their result to int16 (35000 becomes -30536).
// - Text extent: width = |h| * 6 / 10 per UTF-8 character, height = |h|,
//   with h the font height, or 16 pixels in logical units when it is 0.
class RecordingCanvas : public Canvas {
  public:
    struct Options {
        Rect visible{INT_MIN, INT_MIN, INT_MAX, INT_MAX};
        bool printing = false;
        int dpi = 96;  // HiMetric only; <= 0 is taken as 96
        bool coords16 = false;
    };

    struct Call {
        std::string name;
        std::vector<long long> args;
        std::string text;
        int textAt = -1;                // index in args before which text is shown; -1 none
        std::vector<long long> result;  // what a query answered
    };

    RecordingCanvas() = default;
    explicit RecordingCanvas(const Options& o) : options(o) {}

    Options options;
    mutable std::vector<Call> calls;  // queries are recorded too

    // e.g. "SelectPen(Dot,1,0x000000FF)", "ExtTextOut(100,-200,\"1\",70,-230,130,-170)",
    // "Polyline((0,-100),(0,-900))", "RectVisible(0,-10,5,0)=1",
    // "LPtoDP(35000,-35000)=(1323,1323)".
    static std::string ToString(const Call& c);
    // Every call as a line.
    std::vector<std::string> Lines() const;
    // Only the calls with one of these names.
    std::vector<std::string> Lines(std::initializer_list<std::string_view> names) const;
    // Every call but the queries (Get*, conversions, visibility, IsPrinting).
    std::vector<std::string> Commands() const;
    static bool IsQuery(std::string_view name);
    void Clear() { calls.clear(); }

    // Current state, read without recording.
    const Pen& CurrentPen() const { return pen_; }
    const Brush& CurrentBrush() const { return brush_; }
    const FontDesc& CurrentFont() const { return font_; }
    ColorRef TextColor() const { return textColor_; }
    ColorRef BkColor() const { return bkColor_; }
    BkMode CurrentBkMode() const { return bkMode_; }
    Point Position() const { return pos_; }

    MapMode SetMapMode(MapMode m) override;
    MapMode GetMapMode() const override;
    Point SetWindowOrg(Point org) override;
    Point GetWindowOrg() const override;

    Point LPtoDP(Point p) const override;
    Point DPtoLP(Point p) const override;
    Size LPtoDP(Size s) const override;
    Size DPtoLP(Size s) const override;

    bool RectVisible(const Rect& r) const override;
    bool PtVisible(Point p) const override;
    Rect ClipBox() const override;

    Pen SelectPen(const Pen& p) override;
    Brush SelectBrush(const Brush& b) override;
    FontDesc SelectFont(const FontDesc& f) override;
    unsigned SetTextAlign(unsigned align) override;
    unsigned GetTextAlign() const override;
    ColorRef SetTextColor(ColorRef c) override;
    BkMode SetBkMode(BkMode m) override;
    ColorRef SetBkColor(ColorRef c) override;

    void TextOut(Point p, const std::string& utf8) override;
    void ExtTextOut(Point p, const std::string& utf8, const Rect* clip) override;
    Size GetTextExtent(const std::string& utf8) const override;

    void MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polyline(const std::vector<Point>& pts) override;
    void Ellipse(const Rect& r) override;
    void Rectangle(const Rect& r) override;

    bool IsPrinting() const override;

  private:
    Call& Record(std::string name, std::vector<long long> args) const;
    // Logical to device and back for one axis pair, without recording.
    Point ToDevice(Point p) const;
    Point ToLogical(Point p) const;
    long long ViewportExt() const;

    MapMode mode_ = MapMode::Pixels;
    Point org_;
    Pen pen_;
    Brush brush_;
    FontDesc font_;
    unsigned align_ = AlignLeft | AlignTop;
    ColorRef textColor_ = 0;
    ColorRef bkColor_ = Rgb(255, 255, 255);
    BkMode bkMode_ = BkMode::Opaque;
    Point pos_;
};

}  // namespace plat
