#pragma once

#include <QColor>
#include <QFont>
#include <QRegion>
#include <QTransform>
#include <optional>
#include <string>
#include <vector>

#include "plataforma/canvas.h"

class QPainter;
class QPainterPath;

namespace plat {

// plat::Canvas over a QPainter: the one paint path for widgets, images,
// printers, SVG and PDF. Device units are the painter's coordinates when the
// canvas is made; the 0.01 mm mapping uses the device's logical resolution
// and converts with GDI's integer extents, so a point converted to the device
// and back keeps its value the way it does on a device with 32-bit
// coordinates.
//
// Drawing goes through a transform equal to the mapping, so pen widths and
// font sizes in logical units scale with it. Text is kept upright when y
// grows upward. Hatch patterns keep GDI's 8 pixels at 96 dpi on every device.
// Like GDI, the background mode starts opaque with white: it fills the gaps of
// hatches and dotted lines and the cells of text.
//
// Text needs a QGuiApplication. The painter's state is saved when the canvas
// is made and restored when it is destroyed. Visibility tests use the
// painter's clip region when clipping is on, else the whole device.
class QtCanvas : public Canvas {
  public:
    QtCanvas(QPainter* painter, bool printing);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    MapMode SetMapMode(MapMode m) override;
    MapMode GetMapMode() const override { return mode_; }
    Point SetWindowOrg(Point org) override;
    Point GetWindowOrg() const override { return org_; }

    Point LPtoDP(Point p) const override;
    Point DPtoLP(Point p) const override;
    Size LPtoDP(Size s) const override;
    Size DPtoLP(Size s) const override;

    // A rectangle that converts to no device area (zero width or height) is
    // tested as one device pixel wide, so that vertical and horizontal lines
    // are found visible.
    bool RectVisible(const Rect& r) const override;
    bool PtVisible(Point p) const override;
    Rect ClipBox() const override;

    Pen SelectPen(const Pen& p) override;
    Brush SelectBrush(const Brush& b) override;
    FontDesc SelectFont(const FontDesc& f) override;
    unsigned SetTextAlign(unsigned align) override;
    unsigned GetTextAlign() const override { return align_; }
    ColorRef SetTextColor(ColorRef c) override;
    BkMode SetBkMode(BkMode m) override;
    ColorRef SetBkColor(ColorRef c) override;

    void TextOut(Point p, const std::string& utf8) override;
    void ExtTextOut(Point p, const std::string& utf8, const Rect* clip) override;
    Size GetTextExtent(const std::string& utf8) const override;

    void MoveTo(Point p) override;
    void LineTo(Point p) override;
    void Polyline(const std::vector<Point>& pts) override;
    // The shape fills the rectangle as given, both corners included.
    void Ellipse(const Rect& r) override;
    void Rectangle(const Rect& r) override;

    bool IsPrinting() const override { return printing_; }

    // The Qt font the current description gives with the current mapping,
    // its pixel size in logical units. Height 0 is 10 points.
    QFont CurrentFont() const;

  private:
    QFont MakeFont() const;
    void ApplyMapping();
    QTransform Logical() const;  // logical units to device units
    void FillPath(const QPainterPath& path);
    void StrokePath(const QPainterPath& path);
    void DrawText(Point p, const std::string& utf8, const Rect* clip);
    QRegion VisibleArea() const;  // device units

    QPainter* painter_;  // not owned
    bool printing_;
    QTransform base_;  // the painter's transform when the canvas was made
    int dpiX_;
    int dpiY_;

    MapMode mode_ = MapMode::Pixels;
    Point org_;
    Size winExt_{1, 1};
    Size vpExt_{1, 1};

    Pen pen_;
    Brush brush_;
    FontDesc font_;
    // CurrentFont() for font_ and the mapping, made again after either changes.
    mutable std::optional<QFont> qfont_;
    unsigned align_ = AlignLeft | AlignTop;
    ColorRef textColor_ = 0;
    ColorRef bkColor_ = Rgb(255, 255, 255);
    BkMode bkMode_ = BkMode::Opaque;
    Point current_;
};

}  // namespace plat
