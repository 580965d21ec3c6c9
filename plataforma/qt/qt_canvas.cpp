/*
 * Draws shapes and text given in logical units through a QPainter and converts coordinates with
 * GDI-style integer extents. SetMapMode and SetWindowOrg go through ApplyMapping, which recomputes
 * the extents, drops the cached font and sets Logical() * base_ on the painter, so shapes can be
 * handed to Qt in logical units. The point and size conversions use the same extents in integer
 * arithmetic, apart from the painter's transform. FillPath and DrawText replace that transform for
 * a moment and must put it back, since StrokePath and later calls count on it.
 */
#include "plataforma/qt/qt_canvas.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace plat {

namespace {

// Logical units of the window extent in the 0.01 mm mapping.
constexpr int kHiMetricWindow = 35000;
// A GDI hatch is an 8 x 8 pattern of device pixels at this resolution.
constexpr double kHatchDpi = 96.0;
// Character height of the default font.
constexpr double kDefaultPoints = 10.0;

// Saturates at the int limits: going from device to logical units multiplies by about 26 at 96 dpi
// and can leave the 32-bit range.
int Clamp32(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// a * b / c rounded half away from zero, as Windows' MulDiv.
std::int64_t MulDiv(std::int64_t a, std::int64_t b, std::int64_t c) {
    // A zero divisor gives 0 instead of dividing.
    if (c == 0) return 0;
    const std::int64_t n = a * b;
    std::int64_t q = n / c;
    const std::int64_t r = n % c;
    // Integer division truncates toward zero, so a remainder of at least half the divisor moves
    // the quotient one step further from zero. For 19 * 35000 / -1323, q is -502 and r is 854;
    // 1708 >= 1323, so the result is -503.
    if (2 * (r < 0 ? -r : r) >= (c < 0 ? -c : c)) q += ((n < 0) != (c < 0)) ? -1 : 1;
    return q;
}

QColor ToQColor(ColorRef c) {
    return QColor(RedOf(c), GreenOf(c), BlueOf(c));
}

Qt::BrushStyle ToQtPattern(Hatch h) {
    switch (h) {
        case Hatch::Horizontal:
            return Qt::HorPattern;
        case Hatch::Vertical:
            return Qt::VerPattern;
        case Hatch::FDiagonal:
            return Qt::FDiagPattern;  // "\\\\" with y downward
        case Hatch::BDiagonal:
            return Qt::BDiagPattern;  // "////"
        case Hatch::Cross:
            return Qt::CrossPattern;
        case Hatch::DiagCross:
            return Qt::DiagCrossPattern;
    }
    return Qt::CrossPattern;
}

QFont::StyleHint ToStyleHint(FontDesc::Family f) {
    switch (f) {
        case FontDesc::Roman:
            return QFont::Serif;
        case FontDesc::Swiss:
            return QFont::SansSerif;
        case FontDesc::Modern:
            return QFont::Monospace;
        case FontDesc::Script:
            return QFont::Cursive;
        case FontDesc::Decorative:
            return QFont::Decorative;
        case FontDesc::DontCare:
            break;
    }
    return QFont::AnyStyle;
}

// With y upward a rectangle's top can be greater than its bottom, so the edges are ordered first.
// The subtraction is done in double because two distant int edges can differ by more than an int
// holds.
QRectF ToQRectF(const Rect& r) {
    Rect n = r;
    n.Normalize();
    return QRectF(n.left, n.top, static_cast<double>(n.right) - n.left,
                  static_cast<double>(n.bottom) - n.top);
}

}  // namespace

// base_ keeps the painter's transform before the mapping changes it, which fixes what a device
// unit is. A resolution of at least 1 keeps the metric extents, used as divisors, away from zero.
QtCanvas::QtCanvas(QPainter* painter, bool printing)
    : painter_(painter),
      printing_(printing),
      base_(painter->worldTransform()),
      dpiX_(std::max(1, painter->device()->logicalDpiX())),
      dpiY_(std::max(1, painter->device()->logicalDpiY())) {
    painter_->save();
    // Opaque backgrounds are drawn here, so Qt must not add its own.
    painter_->setBackgroundMode(Qt::TransparentMode);
    // By default Qt keeps pattern brushes at device pixels whatever the transform; this hint lets
    // the scale that FillPath puts on its hatch brush take effect.
    painter_->setRenderHint(QPainter::NonCosmeticBrushPatterns, true);
    ApplyMapping();
}

// Pairs with the save() in the constructor, so the painter must outlive the canvas, and canvases
// nested on one painter must end in reverse order.
QtCanvas::~QtCanvas() {
    painter_->restore();
}

void QtCanvas::ApplyMapping() {
    // A font of height 0 is sized from the extents, so one cached under the old mapping would be
    // wrong.
    qfont_.reset();
    if (mode_ == MapMode::HiMetric) {
        winExt_ = {kHiMetricWindow, kHiMetricWindow};
        auto extent = [](int dpi) {
            return static_cast<int>(std::llround(double(kHiMetricWindow) * dpi / 2540.0));
        };
        // The negative vertical extent makes y grow upward. At 96 dpi, 35000 * 96 / 2540 = 1322.83
        // rounds to 1323, and the scale is then 1323 / 35000.
        vpExt_ = {extent(dpiX_), -extent(dpiY_)};
    } else {
        winExt_ = {1, 1};
        vpExt_ = {1, 1};
    }
    // Qt applies the left factor first: logical to device units, then the transform the painter
    // came with.
    painter_->setWorldTransform(Logical() * base_);
}

QTransform QtCanvas::Logical() const {
    const double sx = double(vpExt_.cx) / winExt_.cx;
    const double sy = double(vpExt_.cy) / winExt_.cy;
    return QTransform(sx, 0, 0, sy, -org_.x * sx, -org_.y * sy);
}

// The window origin is kept across a change of mode, and its numbers are then read in the new
// mode's units.
MapMode QtCanvas::SetMapMode(MapMode m) {
    MapMode old = mode_;
    mode_ = m;
    ApplyMapping();
    return old;
}

Point QtCanvas::SetWindowOrg(Point org) {
    Point old = org_;
    org_ = org;
    ApplyMapping();
    return old;
}

// Widening to 64 bits comes before the origin is subtracted, so the difference cannot overflow. In
// the 0.01 mm mapping at 96 dpi with origin (0, 0), (1000, -500) gives 37.8 and 18.9, hence (38,
// 19).
Point QtCanvas::LPtoDP(Point p) const {
    return {Clamp32(MulDiv(std::int64_t(p.x) - org_.x, vpExt_.cx, winExt_.cx)),
            Clamp32(MulDiv(std::int64_t(p.y) - org_.y, vpExt_.cy, winExt_.cy))};
}

// Scales first and adds the origin last. Rounding to pixels is not undone: at 96 dpi (38, 19)
// comes back as (1005, -503).
Point QtCanvas::DPtoLP(Point p) const {
    return {Clamp32(MulDiv(p.x, winExt_.cx, vpExt_.cx) + org_.x),
            Clamp32(MulDiv(p.y, winExt_.cy, vpExt_.cy) + org_.y)};
}

// A size has no origin or direction, so absolute extents keep a positive height positive despite
// the flipped axis.
Size QtCanvas::LPtoDP(Size s) const {
    return {Clamp32(MulDiv(s.cx, std::abs(vpExt_.cx), std::abs(winExt_.cx))),
            Clamp32(MulDiv(s.cy, std::abs(vpExt_.cy), std::abs(winExt_.cy)))};
}

Size QtCanvas::DPtoLP(Size s) const {
    return {Clamp32(MulDiv(s.cx, std::abs(winExt_.cx), std::abs(vpExt_.cx))),
            Clamp32(MulDiv(s.cy, std::abs(winExt_.cy), std::abs(vpExt_.cy)))};
}

QRegion QtCanvas::VisibleArea() const {
    const QPaintDevice* dev = painter_->device();
    // Taking the device rectangle back through base_ puts it in the units LPtoDP yields.
    QRegion area(base_.inverted().mapRect(QRect(0, 0, dev->width(), dev->height())));
    if (painter_->hasClipping()) {
        // The clip region comes in the coordinates of the current transform.
        const QTransform saved = painter_->worldTransform();
        painter_->setWorldTransform(base_);
        area &= painter_->clipRegion();
        painter_->setWorldTransform(saved);
    }
    return area;
}

bool QtCanvas::RectVisible(const Rect& r) const {
    const Point a = LPtoDP(Point(r.left, r.top));
    const Point b = LPtoDP(Point(r.right, r.bottom));
    Rect d(a.x, a.y, b.x, b.y);
    d.Normalize();
    const QRect q(d.left, d.top, std::max(1, d.Width()), std::max(1, d.Height()));
    return VisibleArea().intersects(q);
}

bool QtCanvas::PtVisible(Point p) const {
    const Point d = LPtoDP(p);
    return VisibleArea().contains(QPoint(d.x, d.y));
}

Rect QtCanvas::ClipBox() const {
    const QRect b = VisibleArea().boundingRect();
    if (b.isEmpty()) return {};
    const Point a = DPtoLP(Point(b.left(), b.top()));
    // QRect::right() is left + width - 1, so the outer edges are computed from width and height.
    const Point c = DPtoLP(Point(b.left() + b.width(), b.top() + b.height()));
    Rect r(a.x, a.y, c.x, c.y);
    r.Normalize();
    return r;
}

Pen QtCanvas::SelectPen(const Pen& p) {
    return std::exchange(pen_, p);
}

Brush QtCanvas::SelectBrush(const Brush& b) {
    return std::exchange(brush_, b);
}

FontDesc QtCanvas::SelectFont(const FontDesc& f) {
    qfont_.reset();
    return std::exchange(font_, f);
}

unsigned QtCanvas::SetTextAlign(unsigned align) {
    return std::exchange(align_, align);
}

ColorRef QtCanvas::SetTextColor(ColorRef c) {
    return std::exchange(textColor_, c);
}

BkMode QtCanvas::SetBkMode(BkMode m) {
    return std::exchange(bkMode_, m);
}

ColorRef QtCanvas::SetBkColor(ColorRef c) {
    return std::exchange(bkColor_, c);
}

QFont QtCanvas::CurrentFont() const {
    if (!qfont_) qfont_ = MakeFont();
    return *qfont_;
}

QFont QtCanvas::MakeFont() const {
    QFont f;
    if (!font_.face.empty()) f.setFamily(QString::fromStdString(font_.face));
    f.setStyleHint(ToStyleHint(font_.family));
    f.setWeight(static_cast<QFont::Weight>(font_.weight <= 0 ? 400 : std::min(font_.weight, 1000)));
    f.setItalic(font_.italic);
    f.setUnderline(font_.underline);
    f.setStrikeOut(font_.strikeOut);

    double em;  // character height, logical units
    if (font_.height < 0) {
        em = -double(font_.height);
    } else if (font_.height > 0) {
        // A cell height: ascent plus descent, measured on a large copy.
        QFont probe = f;
        probe.setPixelSize(1000);
        const QFontMetricsF fm(probe);
        const double cell = fm.ascent() + fm.descent();
        // If the probe's cell measures 1200 at 1000 pixels, a cell height of 600 gives 500.
        // Without usable metrics the height is taken as it is.
        em = cell > 0 ? font_.height * 1000.0 / cell : font_.height;
    } else {
        // 10 points are 13.33 pixels at 96 dpi; the metric mapping turns them into 13.33 * 35000 /
        // 1323 = 352.7 logical units, set as 353.
        const double devicePixels = kDefaultPoints / 72.0 * dpiY_;
        em = devicePixels * std::abs(double(winExt_.cy) / vpExt_.cy);
    }
    f.setPixelSize(static_cast<int>(std::clamp(std::lround(em), 1L, 1L << 20)));
    // The family found, by name: vector files name it rather than an alias.
    f.setFamily(QFontInfo(f).family());
    if (font_.width > 0) {
        // Measured after the pixel size is set, since the average depends on it. An average of 50
        // and a requested width of 40 give a stretch of 80 percent.
        const double avg = QFontMetricsF(f).averageCharWidth();
        if (avg > 0)
            f.setStretch(
                static_cast<int>(std::clamp(std::lround(100.0 * font_.width / avg), 1L, 4000L)));
    }
    return f;
}

void QtCanvas::FillPath(const QPainterPath& path) {
    switch (brush_.kind) {
        case Brush::Kind::Null:
            return;
        case Brush::Kind::Solid:
            painter_->fillPath(path, ToQColor(brush_.color));
            return;
        case Brush::Kind::Hatched:
            break;
    }
    // The pattern lives in device space, scaled to its size at 96 dpi, so that
    // the lines keep their physical spacing and direction on every device.
    const QPainterPath device = Logical().map(path);
    // The path is already in device units, so leaving the mapping on the painter would apply it
    // twice.
    painter_->setWorldTransform(base_);
    if (bkMode_ == BkMode::Opaque) painter_->fillPath(device, ToQColor(bkColor_));
    QBrush hatch(ToQColor(brush_.color), ToQtPattern(brush_.hatch));
    hatch.setTransform(QTransform::fromScale(dpiX_ / kHatchDpi, dpiY_ / kHatchDpi));
    painter_->fillPath(device, hatch);
    // Ellipse and Rectangle go on to stroke a path in logical units, which needs the mapping back.
    painter_->setWorldTransform(Logical() * base_);
}

void QtCanvas::StrokePath(const QPainterPath& path) {
    if (pen_.style == PenStyle::Null) return;
    QPen qp(ToQColor(pen_.color));
    const double scale =
        (std::abs(double(vpExt_.cx) / winExt_.cx) + std::abs(double(vpExt_.cy) / winExt_.cy)) / 2;
    // Pens thinner than a device pixel become cosmetic, one pixel wide at any scale. In the metric
    // mapping at 96 dpi the scale is 0.0378, so a width of 26 (0.98 pixels) goes this way and 27
    // (1.02) keeps its own width.
    if (pen_.width <= 1 || pen_.width * scale < 1.0) {
        qp.setCosmetic(true);
        qp.setWidth(1);
        qp.setCapStyle(Qt::FlatCap);
    } else {
        qp.setWidthF(pen_.width);
        qp.setCapStyle(Qt::RoundCap);
        qp.setJoinStyle(Qt::RoundJoin);
    }
    if (pen_.style == PenStyle::Dot) {
        if (bkMode_ == BkMode::Opaque) {
            // Copied while the style is still solid: a full line in the background color goes down
            // first and shows between the dots drawn over it.
            QPen gaps = qp;
            gaps.setColor(ToQColor(bkColor_));
            painter_->strokePath(path, gaps);
        }
        qp.setStyle(Qt::DotLine);
    }
    painter_->strokePath(path, qp);
}

// x and y are offsets from p to the start of the baseline, in logical units with y downward.
void QtCanvas::DrawText(Point p, const std::string& utf8, const Rect* clip) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QFont font = CurrentFont();
    const QFontMetricsF fm(font, painter_->device());
    const double width = fm.horizontalAdvance(text);
    const double ascent = fm.ascent();
    const double descent = fm.descent();

    double x = 0;
    // AlignCenter serves as the mask too, which relies on AlignRight's bits lying within it; the
    // vertical switch uses AlignBaseline the same way.
    switch (align_ & AlignCenter) {
        case AlignCenter:
            x = -width / 2;
            break;
        case AlignRight:
            x = -width;
            break;
        default:
            break;
    }
    double y = ascent;  // baseline below a top reference
    switch (align_ & AlignBaseline) {
        case AlignBaseline:
            y = 0;
            break;
        case AlignBottom:
            y = -descent;
            break;
        default:
            break;
    }

    painter_->save();
    // Must come before the transform is replaced, because the rectangle is in logical units under
    // the mapping. The restore() below removes it.
    if (clip != nullptr) painter_->setClipRect(ToQRectF(*clip), Qt::IntersectClip);
    // Upright text: the mapping's scale without its flip, at the device point.
    const QTransform logical = Logical();
    const QPointF at = logical.map(QPointF(p.x, p.y));
    painter_->setWorldTransform(
        QTransform(std::abs(logical.m11()), 0, 0, std::abs(logical.m22()), at.x(), at.y()) * base_);
    if (bkMode_ == BkMode::Opaque)
        painter_->fillRect(QRectF(x, y - ascent, width, ascent + descent), ToQColor(bkColor_));
    painter_->setFont(font);
    painter_->setPen(ToQColor(textColor_));
    painter_->drawText(QPointF(x, y), text);
    painter_->restore();
}

void QtCanvas::TextOut(Point p, const std::string& utf8) {
    DrawText(p, utf8, nullptr);
}

void QtCanvas::ExtTextOut(Point p, const std::string& utf8, const Rect* clip) {
    DrawText(p, utf8, clip);
}

// Measures with the same font and device as DrawText, so the extent is that of the text cell,
// rounded. The font's pixel size is in logical units, and so is the result.
Size QtCanvas::GetTextExtent(const std::string& utf8) const {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QFontMetricsF fm(CurrentFont(), painter_->device());
    return {Clamp32(std::llround(fm.horizontalAdvance(text))),
            Clamp32(std::llround(fm.ascent() + fm.descent()))};
}

void QtCanvas::MoveTo(Point p) {
    current_ = p;
}

// The end point becomes the next start even when a null pen draws nothing.
void QtCanvas::LineTo(Point p) {
    QPainterPath path(QPointF(current_.x, current_.y));
    path.lineTo(p.x, p.y);
    StrokePath(path);
    current_ = p;
}

// Neither reads nor moves the current position; fewer than two points draw nothing.
void QtCanvas::Polyline(const std::vector<Point>& pts) {
    if (pts.size() < 2) return;
    QPainterPath path(QPointF(pts.front().x, pts.front().y));
    for (std::size_t i = 1; i < pts.size(); ++i) path.lineTo(pts[i].x, pts[i].y);
    StrokePath(path);
}

// Filled before it is stroked, so the outline lies over the edge of the fill.
void QtCanvas::Ellipse(const Rect& r) {
    QPainterPath path;
    path.addEllipse(ToQRectF(r));
    FillPath(path);
    StrokePath(path);
}

void QtCanvas::Rectangle(const Rect& r) {
    QPainterPath path;
    path.addRect(ToQRectF(r));
    FillPath(path);
    StrokePath(path);
}

}  // namespace plat
