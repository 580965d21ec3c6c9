/*
 * Checks plat::RecordingCanvas, a canvas that writes each call in this test to a readable log line
 * and answers geometry and state queries without a real device. Coordinate conversion, visibility
 * and text extent run as tables of cases, each on a freshly built canvas, so no mode, origin or
 * font leaks from one case to the next. Options such as the dpi, 16-bit coordinates and visible
 * area are filled in before the canvas is constructed from them. The last tests drive one canvas
 * through a sequence of calls, where order matters: log lines must come out in call order, and
 * each selection must return the value set before it.
 */
#include "plataforma/recording_canvas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using plat::MapMode;
using plat::Point;
using plat::RecordingCanvas;
using plat::Rect;
using plat::Size;

// One row of the conversion table. The way back has its own expected value because rounding and
// wrapping lose information: in HiMetric at 96 dpi, -14 becomes pixel -1, and pixel -1 returns as
// -26.
struct CasoConversion {
    // Becomes the last part of the test's name, so it must be unique within the table and hold
    // only letters, digits or underscores, as GoogleTest requires.
    const char* nombre;
    MapMode modo;
    // The SinDpi row passes 0 and expects the 96 dpi result: 2540 units give 96 pixels.
    int dpi;
    // When true, logical coordinates wrap to signed 16 bits before scaling: 40000 becomes 40000 -
    // 65536 = -25536.
    bool coords16;
    // Subtracted from the logical point before scaling. In HiMetric y is then negated: with origin
    // (2540, 2540), the point (2540, 0) has y offset -2540, which lands on device y 96.
    Point origen;
    Point logico;
    Point dispositivo;  // LPtoDP(logico)
    Point vuelta;       // DPtoLP(dispositivo)
};

class Conversion : public ::testing::TestWithParam<CasoConversion> {};

TEST_P(Conversion, IdaYVuelta) {
    const auto& c = GetParam();
    RecordingCanvas::Options o;
    o.dpi = c.dpi;
    o.coords16 = c.coords16;
    RecordingCanvas cv(o);
    cv.SetMapMode(c.modo);
    cv.SetWindowOrg(c.origen);
    Point d = cv.LPtoDP(c.logico);
    EXPECT_EQ(d, c.dispositivo) << d.x << ", " << d.y;
    // Converts back the point just computed, not the table's device value, so an error in LPtoDP
    // can make this second check fail as well.
    Point l = cv.DPtoLP(d);
    EXPECT_EQ(l, c.vuelta) << l.x << ", " << l.y;
}

// In the Satura row, 2147483647 - (-10) would overflow int, so the device value stays at the
// maximum. Going back adds the origin, -10, and gives 2147483637 instead of the starting value.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Conversion,
    ::testing::Values(
        CasoConversion{"Pixeles", MapMode::Pixels, 96, false, {0, 0}, {5, 7}, {5, 7}, {5, 7}},
        CasoConversion{"PixelesConOrigen",
                       MapMode::Pixels,
                       96,
                       false,
                       {10, -20},
                       {15, -10},
                       {5, 10},
                       {15, -10}},
        // 35000 units are round(35000 * 96 / 2540) = 1323 pixels, y upward.
        CasoConversion{"Sonda96",
                       MapMode::HiMetric,
                       96,
                       false,
                       {0, 0},
                       {35000, -35000},
                       {1323, 1323},
                       {35000, -35000}},
        CasoConversion{"Sonda300",
                       MapMode::HiMetric,
                       300,
                       false,
                       {0, 0},
                       {35000, -35000},
                       {4134, 4134},
                       {35000, -35000}},
        CasoConversion{"Pulgada",
                       MapMode::HiMetric,
                       96,
                       false,
                       {0, 0},
                       {2540, -2540},
                       {96, 96},
                       {2540, -2540}},
        // 13 units are 0.49 pixels, 14 are 0.53: rounding half away from zero.
        CasoConversion{
            "RedondeoAbajo", MapMode::HiMetric, 96, false, {0, 0}, {13, -13}, {0, 0}, {0, 0}},
        CasoConversion{
            "RedondeoArriba", MapMode::HiMetric, 96, false, {0, 0}, {-14, 14}, {-1, -1}, {-26, 26}},
        // The window origin is the logical point at the device's top-left.
        CasoConversion{"MetricoConOrigen",
                       MapMode::HiMetric,
                       96,
                       false,
                       {2540, 2540},
                       {2540, 0},
                       {0, 96},
                       {2540, 0}},
        CasoConversion{
            "SinDpi", MapMode::HiMetric, 0, false, {0, 0}, {2540, 0}, {96, 0}, {2540, 0}},
        // 16-bit coordinates: 35000 wraps to -30536 and the probe changes.
        CasoConversion{"Sonda16",
                       MapMode::HiMetric,
                       96,
                       true,
                       {0, 0},
                       {35000, -35000},
                       {-1154, -1154},
                       {-30529, 30529}},
        CasoConversion{
            "Pixeles16", MapMode::Pixels, 96, true, {0, 0}, {40000, 5}, {-25536, 5}, {-25536, 5}},
        // Without the 16-bit limit extreme values saturate.
        CasoConversion{"Satura",
                       MapMode::Pixels,
                       96,
                       false,
                       {-10, 0},
                       {2147483647, 0},
                       {2147483647, 0},
                       {2147483637, 0}}),
    [](const auto& p) { return std::string(p.param.nombre); });

// Sizes are scaled only: the window origin is not subtracted and y is not flipped. The origin of
// 5000 is set to expose a mistake here, since converting (2540, 2540) as a point would give (-93,
// 93) instead of (96, 96).
TEST(RecordingCanvas, TamanosSinOrigenConSigno) {
    RecordingCanvas cv;
    cv.SetMapMode(MapMode::HiMetric);
    cv.SetWindowOrg({5000, 5000});
    EXPECT_EQ(cv.LPtoDP(Size(2540, 2540)), Size(96, 96));
    EXPECT_EQ(cv.LPtoDP(Size(-2540, 0)), Size(-96, 0));
    EXPECT_EQ(cv.DPtoLP(Size(1323, -1323)), Size(35000, -35000));
    cv.SetMapMode(MapMode::Pixels);
    EXPECT_EQ(cv.DPtoLP(Size(7, -3)), Size(7, -3));
}

// One rectangle tested against the area (0, 0)-(100, 100). A new canvas is in pixel mode with
// origin (0, 0), so the logical numbers in the table are also device numbers.
struct CasoVisible {
    const char* nombre;
    Rect r;
    bool visible;
};

class RectanguloVisible : public ::testing::TestWithParam<CasoVisible> {};

// Visibility needs a real overlap: sharing only an edge does not count, nor does a rectangle of
// zero width, even inside the area. Corners in reverse order are accepted, so (50, 50, -10, -10)
// counts as (-10, -10, 50, 50).
TEST_P(RectanguloVisible, ContraElArea) {
    RecordingCanvas::Options o;
    o.visible = Rect(0, 0, 100, 100);
    RecordingCanvas cv(o);
    EXPECT_EQ(cv.RectVisible(GetParam().r), GetParam().visible);
}

INSTANTIATE_TEST_SUITE_P(Tabla, RectanguloVisible,
                         ::testing::Values(CasoVisible{"Dentro", {10, 10, 20, 20}, true},
                                           CasoVisible{"Cruza", {-50, 40, 150, 60}, true},
                                           CasoVisible{"Cubre", {-5, -5, 105, 105}, true},
                                           CasoVisible{"Desordenado", {50, 50, -10, -10}, true},
                                           CasoVisible{"TocaDerecha", {100, 0, 200, 100}, false},
                                           CasoVisible{"TocaIzquierda", {-10, 0, 0, 100}, false},
                                           CasoVisible{"TocaAbajo", {0, 100, 50, 120}, false},
                                           CasoVisible{"Vacio", {50, 10, 50, 90}, false},
                                           CasoVisible{"Fuera", {200, 200, 300, 300}, false}),
                         [](const auto& p) { return std::string(p.param.nombre); });

// The left and top edges belong to the area, the right and bottom ones do not: 0 and 99 are
// inside, 100 and -1 are outside. ClipBox returns the area with its corners put in order.
TEST(RecordingCanvas, PuntoVisibleSinBordeDerechoNiInferior) {
    RecordingCanvas::Options o;
    o.visible = Rect(100, 100, 0, 0);  // normalised
    RecordingCanvas cv(o);
    struct {
        Point p;
        bool v;
    } casos[] = {{{0, 0}, true},     {{99, 99}, true}, {{100, 50}, false},
                 {{50, 100}, false}, {{-1, 0}, false}, {{0, -1}, false}};
    for (const auto& c : casos) EXPECT_EQ(cv.PtVisible(c.p), c.v) << c.p.x << ", " << c.p.y;
    EXPECT_EQ(cv.ClipBox(), Rect(0, 0, 100, 100));
}

// The expected extent follows a fixed rule, not real font metrics: the height is the absolute font
// height, or 16 pixels when it is 0, and each character is six tenths of that, truncated. For "ab"
// in HiMetric, 16 pixels are 423 units, each character takes 253 and the width is 506. Characters
// are counted, not UTF-8 bytes, and empty text keeps its height with zero width.
TEST(RecordingCanvas, ExtensionDeTexto) {
    struct {
        MapMode modo;
        int altura;
        const char* texto;
        Size extension;
    } casos[] = {
        {MapMode::HiMetric, -300, "abc", {540, 300}}, {MapMode::HiMetric, 200, "x", {120, 200}},
        {MapMode::Pixels, 0, "\xC3\xB1u", {18, 16}},  // "ñu": two characters
        {MapMode::HiMetric, 0, "ab", {506, 423}},     // 16 pixels at 96 dpi
        {MapMode::Pixels, -10, "", {0, 10}},
    };
    for (const auto& c : casos) {
        RecordingCanvas cv;
        cv.SetMapMode(c.modo);
        plat::FontDesc f;
        f.height = c.altura;
        cv.SelectFont(f);
        EXPECT_EQ(cv.GetTextExtent(c.texto), c.extension) << c.texto << " " << c.altura;
    }
}

// Pins the exact text of the log, so a change to the format of a line has to be matched in the
// expected list. Queries are logged with their result after an equals sign, and booleans appear as
// 0 or 1.
TEST(RecordingCanvas, LineasLegibles) {
    RecordingCanvas::Options o;
    o.visible = Rect(0, 0, 10, 10);
    RecordingCanvas cv(o);
    cv.SetMapMode(MapMode::HiMetric);
    // The result is dropped on purpose: the call is here for the line it leaves in the log, as are
    // the later RectVisible, LPtoDP and IsPrinting calls.
    cv.GetMapMode();
    cv.SelectPen({plat::PenStyle::Dot, 1, 0x000000FF});
    cv.SelectBrush(plat::Brush::Hatched(plat::Hatch::BDiagonal, 0x00FF0000));
    cv.SelectBrush(plat::Brush::Hollow());
    cv.SelectBrush(plat::Brush::Solid(0x00FFFFFF));
    plat::FontDesc f;
    f.face = "Arial";
    f.height = -300;
    f.weight = 700;
    f.italic = true;
    f.family = plat::FontDesc::Swiss;
    cv.SelectFont(f);
    cv.SetTextAlign(plat::AlignCenter | plat::AlignBaseline);
    cv.SetTextColor(0x00123456);
    cv.SetBkMode(plat::BkMode::Transparent);
    Rect caja(70, -230, 130, -170);
    // With a rectangle, its four numbers are appended to the line after the text; with a null
    // pointer, as in the next call, they are left out.
    cv.ExtTextOut({100, -200}, "1", &caja);
    cv.ExtTextOut({1, 2}, "a b", nullptr);
    cv.TextOut({3, 4}, "t");
    cv.Polyline({{0, -100}, {0, -900}});
    cv.MoveTo({1, 1});
    cv.LineTo({2, 3});
    cv.Ellipse(caja);
    cv.Rectangle(Rect(1, 2, 3, 4));
    cv.RectVisible(Rect(20, 20, 30, 30));
    cv.LPtoDP(Point(35000, -35000));
    cv.IsPrinting();
    std::vector<std::string> esperado = {
        "SetMapMode(HiMetric)",
        "GetMapMode()=HiMetric",
        "SelectPen(Dot,1,0x000000FF)",
        "SelectBrush(Hatched,BDiagonal,0x00FF0000)",
        "SelectBrush(Null)",
        "SelectBrush(Solid,0x00FFFFFF)",
        "SelectFont(\"Arial\",-300,0,700,1,0,0,2)",
        "SetTextAlign(30)",
        "SetTextColor(0x00123456)",
        "SetBkMode(Transparent)",
        "ExtTextOut(100,-200,\"1\",70,-230,130,-170)",
        "ExtTextOut(1,2,\"a b\")",
        "TextOut(3,4,\"t\")",
        "Polyline((0,-100),(0,-900))",
        "MoveTo(1,1)",
        "LineTo(2,3)",
        "Ellipse(70,-230,130,-170)",
        "Rectangle(1,2,3,4)",
        "RectVisible(20,20,30,30)=0",
        "LPtoDP(35000,-35000)=(1323,1323)",
        "IsPrinting()=0",
    };
    EXPECT_EQ(cv.Lines(), esperado);
    // Given names, Lines keeps only the calls with those names, still in the order they were made.
    EXPECT_EQ(cv.Lines({"MoveTo", "LineTo"}),
              (std::vector<std::string>{"MoveTo(1,1)", "LineTo(2,3)"}));
    std::vector<std::string> ordenes = cv.Commands();
    // Commands leaves out the four queries: GetMapMode, RectVisible, LPtoDP and IsPrinting. The
    // last three end the full log, so the last command is Rectangle. A new query added to the
    // sequence above changes the 4.
    EXPECT_EQ(ordenes.size(), esperado.size() - 4);
    EXPECT_EQ(ordenes.back(), "Rectangle(1,2,3,4)");
}

// The first block fixes the state of a new canvas; the rest checks that setters hand back the
// previous value, which lets drawing code restore it later. The steps depend on each other,
// because each expected return is what an earlier line left selected.
TEST(RecordingCanvas, EstadoYSeleccionesDevuelvenLoAnterior) {
    RecordingCanvas cv;
    EXPECT_EQ(cv.GetMapMode(), MapMode::Pixels);
    EXPECT_EQ(cv.CurrentPen(), plat::Pen{});
    EXPECT_EQ(cv.CurrentBrush(), plat::Brush::Solid(plat::Rgb(255, 255, 255)));
    EXPECT_EQ(cv.GetTextAlign(), 0u);
    EXPECT_EQ(cv.CurrentBkMode(), plat::BkMode::Opaque);

    plat::Pen p{plat::PenStyle::Dot, 3, 0x00ABCDEF};
    EXPECT_EQ(cv.SelectPen(p), plat::Pen{});
    EXPECT_EQ(cv.SelectPen(plat::Pen{}), p);
    auto b = plat::Brush::Hatched(plat::Hatch::Cross, 5);
    cv.SelectBrush(b);
    EXPECT_EQ(cv.SelectBrush(plat::Brush::Hollow()), b);
    EXPECT_EQ(cv.CurrentBrush(), plat::Brush::Hollow());
    EXPECT_EQ(cv.SetMapMode(MapMode::HiMetric), MapMode::Pixels);
    EXPECT_EQ(cv.SetWindowOrg({1, 2}), Point(0, 0));
    EXPECT_EQ(cv.GetWindowOrg(), Point(1, 2));
    EXPECT_EQ(cv.SetTextAlign(30), 0u);
    EXPECT_EQ(cv.SetTextAlign(0), 30u);
    EXPECT_EQ(cv.SetTextColor(7), 0u);
    EXPECT_EQ(cv.TextColor(), 7u);
    EXPECT_EQ(cv.SetBkColor(8), plat::Rgb(255, 255, 255));
    EXPECT_EQ(cv.SetBkMode(plat::BkMode::Transparent), plat::BkMode::Opaque);
    plat::FontDesc f;
    f.face = "Courier";
    cv.SelectFont(f);
    EXPECT_EQ(cv.SelectFont(plat::FontDesc{}), f);
    cv.MoveTo({4, 5});
    cv.LineTo({6, 7});
    // LineTo moves the current position to its end point, so a following LineTo would start at (6,
    // 7).
    EXPECT_EQ(cv.Position(), Point(6, 7));
    // The canvas keeps its options in a public member and IsPrinting reads it when called, so a
    // change made after construction takes effect.
    cv.options.printing = true;
    EXPECT_TRUE(cv.IsPrinting());
    cv.Clear();
    EXPECT_TRUE(cv.calls.empty());
}

}  // namespace
