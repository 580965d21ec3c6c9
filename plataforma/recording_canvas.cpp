/*
 * Keeps a log of canvas calls in place of drawing, and answers queries from simple, repeatable
 * rules instead of a real device. Methods append a Call through Record, queries add their result
 * to it, and setters also update the state that later conversions and text measurements read. The
 * options supply the resolution, the visible area, the printing flag and a mode with 16-bit
 * coordinates. ToString turns a logged call into one line of text, and Lines and Commands select
 * which calls to list, in the order they were made.
 */
#include "plataforma/recording_canvas.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "plataforma/texto.h"

namespace plat {

namespace {

constexpr long long kVentana = 35000;  // window extent of the metric mapping

// Limits to the int range, where Corta16 wraps around instead.
int Satura(long long v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// Keeps the low 16 bits and reads them as a signed number: 40000 becomes -25536 and 70000 becomes
// 4464.
int Corta16(long long v) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(v)));
}

// a * b / c rounded half away from zero; c > 0 and the product fits.
long long MulDiv(long long a, long long b, long long c) {
    // Works on the magnitude and puts the sign back, so halves go away from zero on both sides: -7
    // / 2 is (7 + 1) / 2 = 4, returned as -4.
    long long p = a * b;
    long long q = ((p < 0 ? -p : p) + c / 2) / c;
    return p < 0 ? -q : q;
}

// Writes the low 32 bits as eight digits, highest first: 255 gives 0x000000FF and -1 gives
// 0xFFFFFFFF.
std::string Hex(long long v) {
    static const char kDigitos[] = "0123456789ABCDEF";
    auto u = static_cast<std::uint32_t>(v);
    std::string s = "0x";
    for (int k = 7; k >= 0; --k) s += kDigitos[(u >> (4 * k)) & 0xF];
    return s;
}

std::string NombreModo(long long m) {
    return m == static_cast<long long>(MapMode::HiMetric) ? "HiMetric" : "Pixels";
}

std::string NombrePluma(long long s) {
    switch (static_cast<PenStyle>(s)) {
        case PenStyle::Solid:
            return "Solid";
        case PenStyle::Dot:
            return "Dot";
        case PenStyle::Null:
            return "Null";
    }
    return FormatInt(s);
}

// The table is indexed by the recorded number, so its order must follow the values of Hatch;
// numbers outside it are printed as they are.
std::string NombreTrama(long long h) {
    static const char* const kNombres[] = {"Horizontal", "Vertical", "FDiagonal",
                                           "BDiagonal",  "Cross",    "DiagCross"};
    return h >= 0 && h < 6 ? kNombres[h] : FormatInt(h);
}

// Expects the three numbers SelectBrush records: kind, hatch, color. ToString checks the count
// before calling. The hatch is left out for a solid brush.
std::string NombreBrocha(const std::vector<long long>& a) {
    switch (static_cast<Brush::Kind>(a[0])) {
        case Brush::Kind::Null:
            return "Null";
        case Brush::Kind::Solid:
            return "Solid," + Hex(a[2]);
        case Brush::Kind::Hatched:
            return "Hatched," + NombreTrama(a[1]) + "," + Hex(a[2]);
    }
    return FormatInt(a[0]);
}

std::string Lista(const std::vector<long long>& v) {
    std::string s;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (i) s += ",";
        s += FormatInt(v[i]);
    }
    return s;
}

// Counts code points by skipping UTF-8 continuation bytes (10xxxxxx): "Sí" has three bytes and
// counts as 2.
std::size_t Caracteres(const std::string& utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::vector<long long> DeRect(const Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Calls with an expected number of arguments get names or hex colors; others fall through to plain
// numbers, so an incomplete Call still prints. The result follows as "=5" for one value or
// "=(3,4)" for several, and nothing is added when it is empty.
std::string RecordingCanvas::ToString(const Call& c) {
    std::string args;
    if (c.name == "SetMapMode" && !c.args.empty()) {
        args = NombreModo(c.args[0]);
    } else if (c.name == "SelectPen" && c.args.size() == 3) {
        args = NombrePluma(c.args[0]) + "," + FormatInt(c.args[1]) + "," + Hex(c.args[2]);
    } else if (c.name == "SelectBrush" && c.args.size() == 3) {
        args = NombreBrocha(c.args);
    } else if ((c.name == "SetTextColor" || c.name == "SetBkColor") && !c.args.empty()) {
        args = Hex(c.args[0]);
    } else if (c.name == "SetBkMode" && !c.args.empty()) {
        args = c.args[0] == static_cast<long long>(BkMode::Transparent) ? "Transparent" : "Opaque";
    } else if (c.name == "Polyline") {
        // Takes the coordinates in pairs, so 1,2,3,4 gives (1,2),(3,4); the bound i + 1 leaves out
        // an unpaired last number.
        for (std::size_t i = 0; i + 1 < c.args.size(); i += 2)
            args += std::string(i ? "," : "") + "(" + FormatInt(c.args[i]) + "," +
                    FormatInt(c.args[i + 1]) + ")";
    } else {
        std::vector<std::string> piezas;
        for (long long a : c.args) piezas.push_back(FormatInt(a));
        if (c.textAt >= 0) {
            // The text goes in before the argument numbered textAt, capped at the end of the list.
            // With arguments 10 and 20 and textAt 2, TextOut prints as TextOut(10,20,"ab").
            auto at = std::min(static_cast<std::size_t>(c.textAt), piezas.size());
            piezas.insert(piezas.begin() + static_cast<std::ptrdiff_t>(at), "\"" + c.text + "\"");
        }
        for (std::size_t i = 0; i < piezas.size(); ++i) args += (i ? "," : "") + piezas[i];
    }
    std::string s = c.name + "(" + args + ")";
    if (c.name == "GetMapMode" && c.result.size() == 1) return s + "=" + NombreModo(c.result[0]);
    if (c.result.size() == 1) return s + "=" + FormatInt(c.result[0]);
    if (!c.result.empty()) return s + "=(" + Lista(c.result) + ")";
    return s;
}

std::vector<std::string> RecordingCanvas::Lines() const {
    std::vector<std::string> v;
    for (const Call& c : calls) v.push_back(ToString(c));
    return v;
}

// Names must match in full, and their order in the list does not affect the order of the lines.
std::vector<std::string> RecordingCanvas::Lines(
    std::initializer_list<std::string_view> names) const {
    std::vector<std::string> v;
    for (const Call& c : calls)
        if (std::find(names.begin(), names.end(), c.name) != names.end()) v.push_back(ToString(c));
    return v;
}

std::vector<std::string> RecordingCanvas::Commands() const {
    std::vector<std::string> v;
    for (const Call& c : calls)
        if (!IsQuery(c.name)) v.push_back(ToString(c));
    return v;
}

// The prefix covers the getters; a new query whose name does not begin with "Get" must be added
// here, or Commands will list it as a drawing call.
bool RecordingCanvas::IsQuery(std::string_view name) {
    return name.starts_with("Get") || name == "LPtoDP" || name == "DPtoLP" ||
           name == "RectVisible" || name == "PtVisible" || name == "ClipBox" ||
           name == "IsPrinting";
}

// Const so that queries can log themselves too. The entry starts without text (textAt -1) and
// without a result. Fill it in through the reference before recording again, as adding another
// call may move the entries.
RecordingCanvas::Call& RecordingCanvas::Record(std::string name,
                                               std::vector<long long> args) const {
    calls.push_back(Call{std::move(name), std::move(args), {}, -1, {}});
    return calls.back();
}

MapMode RecordingCanvas::SetMapMode(MapMode m) {
    Record("SetMapMode", {static_cast<long long>(m)});
    return std::exchange(mode_, m);
}

MapMode RecordingCanvas::GetMapMode() const {
    Record("GetMapMode", {}).result = {static_cast<long long>(mode_)};
    return mode_;
}

Point RecordingCanvas::SetWindowOrg(Point org) {
    Record("SetWindowOrg", {org.x, org.y});
    return std::exchange(org_, org);
}

Point RecordingCanvas::GetWindowOrg() const {
    Record("GetWindowOrg", {}).result = {org_.x, org_.y};
    return org_;
}

long long RecordingCanvas::ViewportExt() const {
    // A resolution of zero or less counts as 96, which gives an extent of 1323. The upper limit
    // gives 1377953, small enough for its product with a difference of two ints to fit in 64 bits.
    long long dpi = options.dpi <= 0 ? 96 : std::min(options.dpi, 100000);
    return std::max(1LL, MulDiv(kVentana, dpi, 2540));
}

// Does not log, so a public conversion leaves a single entry. In the metric mapping at 96 dpi with
// origin (0, 0), (1000, -500) gives (38, 19).
Point RecordingCanvas::ToDevice(Point p) const {
    long long x = p.x;
    long long y = p.y;
    // The 16-bit mode wraps the input here and the result at the end, but the origin is used at
    // full width.
    if (options.coords16) {
        x = Corta16(x);
        y = Corta16(y);
    }
    long long dx = x - org_.x;
    long long dy = y - org_.y;
    if (mode_ == MapMode::HiMetric) {
        long long v = ViewportExt();
        dx = MulDiv(dx, v, kVentana);
        dy = -MulDiv(dy, v, kVentana);
    }
    if (options.coords16) return Point(Corta16(dx), Corta16(dy));
    return Point(Satura(dx), Satura(dy));
}

// Reverses the steps of ToDevice, adding the origin after scaling. Pixel rounding stays: (38, 19)
// gives (1005, -503) at 96 dpi.
Point RecordingCanvas::ToLogical(Point p) const {
    long long dx = p.x;
    long long dy = p.y;
    if (options.coords16) {
        dx = Corta16(dx);
        dy = Corta16(dy);
    }
    if (mode_ == MapMode::HiMetric) {
        long long v = ViewportExt();
        dx = MulDiv(dx, kVentana, v);
        dy = -MulDiv(dy, kVentana, v);
    }
    long long x = dx + org_.x;
    long long y = dy + org_.y;
    if (options.coords16) return Point(Corta16(x), Corta16(y));
    return Point(Satura(x), Satura(y));
}

Point RecordingCanvas::LPtoDP(Point p) const {
    Point d = ToDevice(p);
    Record("LPtoDP", {p.x, p.y}).result = {d.x, d.y};
    return d;
}

Point RecordingCanvas::DPtoLP(Point p) const {
    Point l = ToLogical(p);
    Record("DPtoLP", {p.x, p.y}).result = {l.x, l.y};
    return l;
}

// Sizes ignore the origin and keep their sign, with no flip for y. The log holds the size as
// passed, before any 16-bit wrapping.
Size RecordingCanvas::LPtoDP(Size s) const {
    long long cx = options.coords16 ? Corta16(s.cx) : s.cx;
    long long cy = options.coords16 ? Corta16(s.cy) : s.cy;
    if (mode_ == MapMode::HiMetric) {
        cx = MulDiv(cx, ViewportExt(), kVentana);
        cy = MulDiv(cy, ViewportExt(), kVentana);
    }
    Size d = options.coords16 ? Size(Corta16(cx), Corta16(cy)) : Size(Satura(cx), Satura(cy));
    Record("LPtoDP", {s.cx, s.cy}).result = {d.cx, d.cy};
    return d;
}

Size RecordingCanvas::DPtoLP(Size s) const {
    long long cx = options.coords16 ? Corta16(s.cx) : s.cx;
    long long cy = options.coords16 ? Corta16(s.cy) : s.cy;
    if (mode_ == MapMode::HiMetric) {
        cx = MulDiv(cx, kVentana, ViewportExt());
        cy = MulDiv(cy, kVentana, ViewportExt());
    }
    Size l = options.coords16 ? Size(Corta16(cx), Corta16(cy)) : Size(Satura(cx), Satura(cy));
    Record("DPtoLP", {s.cx, s.cy}).result = {l.cx, l.cy};
    return l;
}

// Compares with options.visible directly, without the mapping, so that area is in the caller's
// logical units. Edges are half-open: with a visible range of 0 to 100, a rectangle starting at
// 100 is outside, and one of zero width or height is not visible. The arguments are logged as
// given, not normalized.
bool RecordingCanvas::RectVisible(const Rect& r) const {
    Rect n = r;
    n.Normalize();
    Rect a = options.visible;
    a.Normalize();
    bool v = n.left < n.right && n.top < n.bottom && n.left < a.right && a.left < n.right &&
             n.top < a.bottom && a.top < n.bottom;
    Record("RectVisible", DeRect(r)).result = {v ? 1 : 0};
    return v;
}

bool RecordingCanvas::PtVisible(Point p) const {
    Rect a = options.visible;
    a.Normalize();
    // The left and top edges belong to the area; the right and bottom ones do not.
    bool v = a.left <= p.x && p.x < a.right && a.top <= p.y && p.y < a.bottom;
    Record("PtVisible", {p.x, p.y}).result = {v ? 1 : 0};
    return v;
}

Rect RecordingCanvas::ClipBox() const {
    Rect a = options.visible;
    a.Normalize();
    Record("ClipBox", {}).result = DeRect(a);
    return a;
}

Pen RecordingCanvas::SelectPen(const Pen& p) {
    Record("SelectPen", {static_cast<long long>(p.style), p.width, p.color});
    return std::exchange(pen_, p);
}

Brush RecordingCanvas::SelectBrush(const Brush& b) {
    Record("SelectBrush",
           {static_cast<long long>(b.kind), static_cast<long long>(b.hatch), b.color});
    return std::exchange(brush_, b);
}

FontDesc RecordingCanvas::SelectFont(const FontDesc& f) {
    Call& c = Record("SelectFont", {f.height, f.width, f.weight, f.italic, f.underline, f.strikeOut,
                                    static_cast<long long>(f.family)});
    c.text = f.face;
    // Puts the face name ahead of the numbers in the printed line.
    c.textAt = 0;
    return std::exchange(font_, f);
}

unsigned RecordingCanvas::SetTextAlign(unsigned align) {
    Record("SetTextAlign", {align});
    return std::exchange(align_, align);
}

unsigned RecordingCanvas::GetTextAlign() const {
    Record("GetTextAlign", {}).result = {align_};
    return align_;
}

ColorRef RecordingCanvas::SetTextColor(ColorRef c) {
    Record("SetTextColor", {c});
    return std::exchange(textColor_, c);
}

BkMode RecordingCanvas::SetBkMode(BkMode m) {
    Record("SetBkMode", {static_cast<long long>(m)});
    return std::exchange(bkMode_, m);
}

ColorRef RecordingCanvas::SetBkColor(ColorRef c) {
    Record("SetBkColor", {c});
    return std::exchange(bkColor_, c);
}

void RecordingCanvas::TextOut(Point p, const std::string& utf8) {
    Call& c = Record("TextOut", {p.x, p.y});
    c.text = utf8;
    c.textAt = 2;
}

void RecordingCanvas::ExtTextOut(Point p, const std::string& utf8, const Rect* clip) {
    std::vector<long long> a{p.x, p.y};
    // The clip's edges follow the point, so with textAt 2 the text prints between them; without a
    // clip it comes last.
    if (clip) a.insert(a.end(), {clip->left, clip->top, clip->right, clip->bottom});
    Call& c = Record("ExtTextOut", std::move(a));
    c.text = utf8;
    c.textAt = 2;
}

// Uses a made-up metric, independent of installed fonts: the height is the absolute font height
// and a character is six tenths of it, truncated. With height -12, "abc" measures 3 * 7 = 21 by
// 12.
Size RecordingCanvas::GetTextExtent(const std::string& utf8) const {
    long long h = font_.height < 0 ? -static_cast<long long>(font_.height) : font_.height;
    // Height 0 stands for 16 device pixels, which in the metric mapping at 96 dpi is 16 * 35000 /
    // 1323 = 423 logical units.
    if (h == 0) h = mode_ == MapMode::HiMetric ? MulDiv(16, kVentana, ViewportExt()) : 16;
    long long w = h * 6 / 10 * static_cast<long long>(Caracteres(utf8));
    Size s(Satura(w), Satura(h));
    Call& c = Record("GetTextExtent", {});
    c.text = utf8;
    c.textAt = 0;
    c.result = {s.cx, s.cy};
    return s;
}

void RecordingCanvas::MoveTo(Point p) {
    Record("MoveTo", {p.x, p.y});
    pos_ = p;
}

void RecordingCanvas::LineTo(Point p) {
    Record("LineTo", {p.x, p.y});
    pos_ = p;
}

// Flattens the points into x, y pairs, the layout ToString expects; an empty list is logged as
// well.
void RecordingCanvas::Polyline(const std::vector<Point>& pts) {
    std::vector<long long> a;
    for (const Point& p : pts) a.insert(a.end(), {p.x, p.y});
    Record("Polyline", std::move(a));
}

// The entry holds just the rectangle; the pen and brush in force are found in earlier SelectPen
// and SelectBrush entries.
void RecordingCanvas::Ellipse(const Rect& r) {
    Record("Ellipse", DeRect(r));
}

void RecordingCanvas::Rectangle(const Rect& r) {
    Record("Rectangle", DeRect(r));
}

// Logged as a query, so a test of the printing flag appears in Lines() but not in Commands().
bool RecordingCanvas::IsPrinting() const {
    Record("IsPrinting", {}).result = {options.printing ? 1 : 0};
    return options.printing;
}

}  // namespace plat
