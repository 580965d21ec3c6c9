/*
 * Draws on small in-memory images through plat::QtCanvas and reads back pixels, conversions and
 * state, which must behave as in GDI. Dibuja is the usual path: it opens a painter on the image,
 * sets clip, mapping mode and window origin, and hands the canvas to the test's callback; pixels
 * are examined once the painter has ended. In HiMetric a unit is a hundredth of a millimetre and y
 * grows upward, while in Pixels a unit is a pixel and y grows downward. Expected numbers assume
 * the resolution given to Imagen, since the canvas scales by it. Tolerances cover rounding and
 * font differences.
 */
#include "plataforma/qt/qt_canvas.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QPainter>
#include <array>
#include <climits>
#include <functional>
#include <optional>
#include <string>

#include "ayuda_qt.h"

namespace {

using plat::Brush;
using plat::Hatch;
using plat::MapMode;
using plat::Pen;
using plat::PenStyle;
using plat::Point;
using plat::Rect;
using plat::Rgb;
using plat::Size;
using prueba::Imagen;

// Draws on `im` through a canvas in the given mapping.
void Dibuja(QImage& im, MapMode modo, const std::function<void(plat::QtCanvas&)>& f,
            Point origen = {}, std::optional<QRect> recorte = std::nullopt) {
    // The canvas is declared after the painter and so destroyed first, while the painter it uses
    // is still active. The clip is set before the canvas exists and while the painter has no
    // transform, so `recorte` is in device pixels.
    QPainter painter(&im);
    if (recorte) painter.setClipRect(*recorte);
    plat::QtCanvas c(&painter, false);
    c.SetMapMode(modo);
    c.SetWindowOrg(origen);
    f(c);
}

// --- Mapping -----------------------------------------------------------------

class Resolucion : public ::testing::TestWithParam<int> {};

TEST_P(Resolucion, LaSondaVuelveExactaYUnaPulgadaSonDpiPixeles) {
    const int dpi = GetParam();
    QImage im = Imagen(8, 8, dpi);
    Dibuja(im, MapMode::HiMetric, [&](plat::QtCanvas& c) {
        const Point sonda(35000, -35000);
        // 35000 units are the extent that the scale is built on, so this point must survive the
        // round trip without any error.
        EXPECT_EQ(c.DPtoLP(c.LPtoDP(sonda)), sonda);
        EXPECT_EQ(c.LPtoDP(Point(2540, -2540)), Point(dpi, dpi));
        // A Size keeps its signs, whereas the Point above has its y turned over.
        EXPECT_EQ(c.LPtoDP(Size(2540, -2540)), Size(dpi, -dpi));
        // At 96 dpi, 35000 units are rounded to 1323 pixels, so 96 pixels come back as 96 * 35000
        // / 1323 = 2539.7 units.
        const Size vuelta = c.DPtoLP(Size(dpi, -dpi));  // the extents are rounded
        EXPECT_NEAR(vuelta.cx, 2540, 1);
        EXPECT_NEAR(vuelta.cy, -2540, 1);
    });
}

INSTANTIATE_TEST_SUITE_P(Canvas, Resolucion, ::testing::Values(72, 96, 120, 192, 300, 600, 1200));

// One pair of points serves for both directions; `ida` says which is the input and which the
// expected result.
struct CasoConversion {
    MapMode modo;
    Point origen;
    Point logico;
    Point dispositivo;
    bool ida;  // logical to device, else device to logical
};

class Conversion : public ::testing::TestWithParam<CasoConversion> {};

// In HiMetric at 96 dpi a unit is 0.0378 pixels: 13 units are 0.49 and give 0, 14 are 0.53 and
// give 1, and -14 gives -1. Back again, 1 pixel is 26.46 units and gives 26. With the origin at
// (-500, 500), logical (0, 0) lies 500 units right of it and below it, which is 18.9 pixels, so
// 19. INT_MIN less an origin of 1 stays at INT_MIN instead of wrapping, and the last case needs a
// product wider than 32 bits.
TEST_P(Conversion, RedondeaComoGdi) {
    const auto& k = GetParam();
    QImage im = Imagen(8, 8, 96);
    Dibuja(
        im, k.modo,
        [&](plat::QtCanvas& c) {
            if (k.ida)
                EXPECT_EQ(c.LPtoDP(k.logico), k.dispositivo);
            else
                EXPECT_EQ(c.DPtoLP(k.dispositivo), k.logico);
        },
        k.origen);
}

// At 96 dpi the window extent of 35000 units maps to 1323 pixels.
INSTANTIATE_TEST_SUITE_P(
    Canvas, Conversion,
    ::testing::Values(
        CasoConversion{MapMode::Pixels, {0, 0}, {5, 7}, {5, 7}, true},
        CasoConversion{MapMode::Pixels, {10, -20}, {5, 7}, {-5, 27}, true},
        CasoConversion{MapMode::Pixels, {10, -20}, {5, 7}, {-5, 27}, false},
        CasoConversion{MapMode::Pixels, {1, 0}, {INT_MIN, 0}, {INT_MIN, 0}, true},
        CasoConversion{MapMode::Pixels, {-1, 0}, {INT_MAX, 0}, {INT_MAX, 0}, true},
        CasoConversion{MapMode::HiMetric, {0, 0}, {13, -13}, {0, 0}, true},
        CasoConversion{MapMode::HiMetric, {0, 0}, {14, -14}, {1, 1}, true},
        CasoConversion{MapMode::HiMetric, {0, 0}, {-14, 14}, {-1, -1}, true},
        CasoConversion{MapMode::HiMetric, {0, 0}, {35000, -35000}, {1323, 1323}, true},
        CasoConversion{MapMode::HiMetric, {0, 0}, {26, -26}, {1, 1}, false},
        CasoConversion{MapMode::HiMetric, {-500, 500}, {0, 0}, {19, 19}, true},
        CasoConversion{MapMode::HiMetric, {-500, 500}, {-500, 500}, {0, 0}, false},
        CasoConversion{
            MapMode::HiMetric, {0, 0}, {2147482647, -2147482647}, {81174844, 81174844}, true}));

TEST(Canvas, ElTamanoNoDependeDelOrigenYLosPixelesNoCambian) {
    QImage im = Imagen(8, 8, 96);
    Dibuja(
        im, MapMode::Pixels,
        [](plat::QtCanvas& c) {
            // A size is a difference between points, so the origin of (100, 100) must not enter
            // into it.
            EXPECT_EQ(c.LPtoDP(Size(-3, 4)), Size(-3, 4));
            EXPECT_EQ(c.DPtoLP(Size(3, -4)), Size(3, -4));
            c.SetMapMode(MapMode::HiMetric);
            EXPECT_EQ(c.GetWindowOrg(), Point(100, 100));  // the mode keeps the origin
            EXPECT_EQ(c.LPtoDP(Size(35000, 35000)), Size(1323, 1323));
            EXPECT_EQ(c.SetMapMode(MapMode::Pixels), MapMode::HiMetric);
        },
        Point(100, 100));
}

// Each setter returns the value it replaces, so the first call of each kind also shows the initial
// state: a solid black pen of width 1, a white brush, an opaque white background and black text.
TEST(Canvas, DevuelveElEstadoAnteriorYRestauraElPainter) {
    QImage im = Imagen(8, 8, 96);
    QPainter painter(&im);
    // The painter starts with values other than its defaults; a canvas that merely reset it would
    // fail the two checks at the end.
    painter.translate(3, 4);
    painter.setBackgroundMode(Qt::OpaqueMode);
    const QTransform antes = painter.worldTransform();
    {
        plat::QtCanvas c(&painter, true);
        EXPECT_TRUE(c.IsPrinting());
        const Pen p{PenStyle::Dot, 3, Rgb(1, 2, 3)};
        EXPECT_EQ(c.SelectPen(p), (Pen{PenStyle::Solid, 1, 0}));
        EXPECT_EQ(c.SelectPen(Pen{}), p);
        const Brush b = Brush::Hatched(Hatch::Cross, Rgb(0, 255, 0));
        EXPECT_EQ(c.SelectBrush(b), Brush::Solid(Rgb(255, 255, 255)));
        EXPECT_EQ(c.SelectBrush(Brush::Hollow()), b);
        plat::FontDesc f;
        f.face = "Arial";
        EXPECT_EQ(c.SelectFont(f), plat::FontDesc{});
        EXPECT_EQ(c.SetTextAlign(plat::AlignCenter | plat::AlignBaseline), 0u);
        // AlignCenter and AlignBaseline have the GDI values 6 and 24.
        EXPECT_EQ(c.GetTextAlign(), 30u);
        EXPECT_EQ(c.SetBkMode(plat::BkMode::Transparent), plat::BkMode::Opaque);
        EXPECT_EQ(c.SetBkColor(0), Rgb(255, 255, 255));
        EXPECT_EQ(c.SetTextColor(Rgb(9, 9, 9)), 0u);
        EXPECT_EQ(c.SetWindowOrg(Point(5, 6)), Point(0, 0));
        c.SetMapMode(MapMode::HiMetric);
        // The window origin maps to device (0, 0), and the painter's own shift of (3, 4) does not
        // show in the conversion.
        EXPECT_EQ(c.LPtoDP(Point(5, 6)), Point(0, 0));
    }
    // The canvas has been destroyed by now; its destructor is what restores the painter.
    EXPECT_EQ(painter.worldTransform(), antes);
    EXPECT_EQ(painter.backgroundMode(), Qt::OpaqueMode);
}

// --- Visibility --------------------------------------------------------------

struct CasoVisible {
    std::optional<QRect> recorte;  // device units
    Rect r;                        // a point when right = left and bottom = top with `punto`
    bool punto;
    bool visible;
};

class Visibilidad : public ::testing::TestWithParam<CasoVisible> {};

// Without a clip the limit is the 200 x 100 image, otherwise the clip rectangle.
TEST_P(Visibilidad, ContraElRecorteOElDispositivo) {
    const auto& k = GetParam();
    QImage im = Imagen(200, 100, 96);
    Dibuja(
        im, MapMode::Pixels,
        [&](plat::QtCanvas& c) {
            // For a point only left and top are read, which is why those cases leave the other two
            // at 0.
            if (k.punto)
                EXPECT_EQ(c.PtVisible(Point(k.r.left, k.r.top)), k.visible);
            else
                EXPECT_EQ(c.RectVisible(k.r), k.visible);
        },
        {}, k.recorte);
}

// QRect takes a position and a size, so this covers pixels 10 to 59 and 60 is already outside.
const QRect kRecorte(10, 10, 50, 50);

// Right and bottom are exclusive: {0, 0, 10, 10} stops short of the clip, while {0, 0, 11, 11}
// reaches its first pixel. Corners given in reverse count as the same rectangle, and one with no
// width or no height is still visible when it lies inside.
INSTANTIATE_TEST_SUITE_P(
    Canvas, Visibilidad,
    ::testing::Values(CasoVisible{std::nullopt, {0, 0, 0, 0}, true, true},
                      CasoVisible{std::nullopt, {199, 99, 0, 0}, true, true},
                      CasoVisible{std::nullopt, {200, 50, 0, 0}, true, false},
                      CasoVisible{std::nullopt, {-1, 0, 0, 0}, true, false},
                      CasoVisible{std::nullopt, {190, 90, 250, 150}, false, true},
                      CasoVisible{std::nullopt, {250, 150, 190, 90}, false, true},
                      CasoVisible{std::nullopt, {200, 0, 300, 50}, false, false},
                      CasoVisible{std::nullopt, {50, 10, 50, 60}, false, true},
                      CasoVisible{std::nullopt, {10, 40, 90, 40}, false, true},
                      CasoVisible{kRecorte, {10, 10, 0, 0}, true, true},
                      CasoVisible{kRecorte, {9, 10, 0, 0}, true, false},
                      CasoVisible{kRecorte, {60, 60, 0, 0}, true, false},
                      CasoVisible{kRecorte, {0, 0, 11, 11}, false, true},
                      CasoVisible{kRecorte, {0, 0, 10, 10}, false, false},
                      CasoVisible{kRecorte, {60, 0, 100, 100}, false, false}));

TEST(Canvas, ClipBoxEnUnidadesLogicas) {
    QImage im = Imagen(200, 100, 96);
    Dibuja(im, MapMode::Pixels,
           [](plat::QtCanvas& c) { EXPECT_EQ(c.ClipBox(), Rect(0, 0, 200, 100)); });
    Dibuja(
        im, MapMode::Pixels,
        [](plat::QtCanvas& c) { EXPECT_EQ(c.ClipBox(), Rect(10, 10, 60, 60)); }, {}, kRecorte);
    // (10, 10) and (60, 60) pixels are 265 and 1587 hundredths of a millimetre.
    Dibuja(
        im, MapMode::HiMetric,
        [](plat::QtCanvas& c) {
            // The corners are put in numeric order, so `top` holds the smaller y, -1587, which is
            // the lower edge on the image.
            EXPECT_EQ(c.ClipBox(), Rect(265, -1587, 1587, -265));
            EXPECT_TRUE(c.PtVisible(Point(1000, -1000)));
            EXPECT_FALSE(c.PtVisible(Point(1000, 1000)));  // y upward: above the device
        },
        {}, kRecorte);
}

// --- Hatches -----------------------------------------------------------------

// A hatch is a set of line families; a pixel lies on family f when f(x, y)
// mod 8 takes that family's value.
using Familia = int (*)(int, int);
// Constant along a row, so one value modulo 8 picks out one horizontal line in each period.
int Horizontal(int, int y) {
    return y;
}
int Vertical(int x, int) {
    return x;
}
int Bajando(int x, int y) {  // "\\\\" with y downward
    return x - y;
}
int Subiendo(int x, int y) {  // "////"
    return x + y;
}
// In C++ the remainder takes the sign of the dividend: for x - y = -3, v % 8 is -3, and adding 8
// brings it to 5.
int Mod8(int v) {
    return ((v % 8) + 8) % 8;
}

// A plain hatch has one family of lines; the crossed ones have two, and a pixel is on the hatch
// when it lies on either.
struct CasoTrama {
    Hatch trama;
    std::vector<Familia> familias;
};

class Trama : public ::testing::TestWithParam<CasoTrama> {};

// A node's circle at 96 dpi: the middle holds only the hatch colour and white,
// laid out as the hatch's lines every 8 pixels.
TEST_P(Trama, CirculoConLasLineasDeSuTramaCada8Pixeles) {
    const auto& k = GetParam();
    const QColor color(0, 0, 255);
    QImage im = Imagen(120, 120, 96);
    Dibuja(im, MapMode::HiMetric, [&](plat::QtCanvas& c) {
        c.SelectPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 255)});
        c.SelectBrush(Brush::Hatched(k.trama, Rgb(0, 0, 255)));
        c.Ellipse(Rect(265, -265, 2910, -2910));  // 10 .. 110 pixels
    });
    // 40 pixels are five whole periods each way. The farthest corner is about 28 pixels from the
    // centre of a circle of radius 50, so the outline never enters the sample.
    const QRect centro(40, 40, 40, 40);
    std::vector<int> valor;
    // The test does not fix where the hatch starts. For each family it counts coloured pixels by
    // remainder and takes the commonest one as the place of the line. With a cross this still
    // works: the horizontal family has 5 * 40 = 200 pixels in its own remainder, while the
    // vertical lines add just 25 to each of the others.
    for (Familia f : k.familias) {
        std::array<int, 8> cuenta{};
        for (int y = centro.top(); y <= centro.bottom(); ++y)
            for (int x = centro.left(); x <= centro.right(); ++x)
                if (prueba::Es(im, x, y, color)) ++cuenta[Mod8(f(x, y))];
        valor.push_back(
            static_cast<int>(std::max_element(cuenta.begin(), cuenta.end()) - cuenta.begin()));
    }
    int fallos = 0, trazo = 0;
    // The second pass compares the image with the lines found: a pixel must have the hatch colour
    // exactly when it lies on one of them.
    for (int y = centro.top(); y <= centro.bottom(); ++y) {
        for (int x = centro.left(); x <= centro.right(); ++x) {
            bool enLinea = false;
            for (std::size_t i = 0; i < k.familias.size(); ++i)
                enLinea = enLinea || Mod8(k.familias[i](x, y)) == valor[i];
            const bool esColor = prueba::Es(im, x, y, color);
            // No blended colours are accepted, so the hatch must not be antialiased.
            EXPECT_TRUE(esColor || prueba::Es(im, x, y, Qt::white)) << x << "," << y;
            if (esColor != enLinea) ++fallos;
            if (esColor) ++trazo;
        }
    }
    EXPECT_GT(trazo, 0);
    EXPECT_EQ(fallos, 0);
}

INSTANTIATE_TEST_SUITE_P(Canvas, Trama,
                         ::testing::Values(CasoTrama{Hatch::Horizontal, {Horizontal}},
                                           CasoTrama{Hatch::Vertical, {Vertical}},
                                           CasoTrama{Hatch::FDiagonal, {Bajando}},
                                           CasoTrama{Hatch::BDiagonal, {Subiendo}},
                                           CasoTrama{Hatch::Cross, {Horizontal, Vertical}},
                                           CasoTrama{Hatch::DiagCross, {Bajando, Subiendo}}));

struct CasoHueco {
    plat::BkMode modo;
    plat::ColorRef fondoCanvas;
    QColor esperado;  // the gaps of a hatch over a yellow image
};

class HuecosDeTrama : public ::testing::TestWithParam<CasoHueco> {};

// The yellow image tells the three outcomes apart: the default white background, a chosen one, and
// gaps left untouched.
TEST_P(HuecosDeTrama, OpacoLosPintaTransparenteLosDeja) {
    const auto& k = GetParam();
    QImage im = Imagen(60, 60, 96, QColor(255, 255, 0));
    Dibuja(im, MapMode::Pixels, [&](plat::QtCanvas& c) {
        c.SetBkMode(k.modo);
        c.SetBkColor(k.fondoCanvas);
        // Without an outline the image holds just two colours, the lines and the gaps; any third
        // colour is a failure.
        c.SelectPen(Pen{PenStyle::Null, 1, 0});
        c.SelectBrush(Brush::Hatched(Hatch::Cross, Rgb(255, 0, 0)));
        // In the opaque cases the fill must reach column and row 59, as yellow left at the edge
        // would be reported.
        c.Rectangle(Rect(0, 0, 60, 60));
    });
    int rojo = 0, hueco = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            if (prueba::Es(im, x, y, Qt::red))
                ++rojo;
            else if (prueba::Es(im, x, y, k.esperado))
                ++hueco;
            else
                ADD_FAILURE() << x << "," << y;
        }
    }
    EXPECT_GT(rojo, 0);
    // A period of 8 x 8 has 15 pixels of line and 49 of gap.
    EXPECT_GT(hueco, rojo);
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, HuecosDeTrama,
    ::testing::Values(CasoHueco{plat::BkMode::Opaque, Rgb(255, 255, 255), Qt::white},
                      CasoHueco{plat::BkMode::Opaque, Rgb(0, 128, 0), QColor(0, 128, 0)},
                      CasoHueco{plat::BkMode::Transparent, Rgb(0, 128, 0), QColor(255, 255, 0)}));

// Lines of the hatch met by a row (a column for horizontal lines) across a
// 50 mm square.
int LineasEn50mm(Hatch h, int dpi) {
    // The side is 189 pixels at 96 dpi and 378 at 192. The image is 20 pixels larger, so the whole
    // square fits in it.
    const int lado = static_cast<int>(std::lround(50 / 25.4 * dpi));
    QImage im = Imagen(lado + 20, lado + 20, dpi);
    Dibuja(im, MapMode::HiMetric, [&](plat::QtCanvas& c) {
        c.SelectPen(Pen{PenStyle::Null, 1, 0});
        c.SelectBrush(Brush::Hatched(h, Rgb(0, 0, 0)));
        c.Rectangle(Rect(0, 0, 5000, -5000));
    });
    int lineas = 0;
    bool antes = false;
    for (int i = 0; i < lado; ++i) {
        // The walk must cut across the lines: down the middle column for horizontal ones, along
        // the middle row for the rest.
        const bool negro = h == Hatch::Horizontal ? prueba::Tinta(im, lado / 2, i)
                                                  : prueba::Tinta(im, i, lado / 2);
        // Counts each change from light to dark, so a line several pixels thick, as at the higher
        // resolution, counts once.
        if (negro && !antes) ++lineas;
        antes = negro;
    }
    return lineas;
}

class EspaciadoDeTrama : public ::testing::TestWithParam<Hatch> {};

// The spacing is a physical length, so at 192 dpi the lines are 16 pixels apart and the count
// stays the same. For a single family, 50 / 2.1167 gives 23.6 lines, and the tolerance covers
// where the first one falls.
TEST_P(EspaciadoDeTrama, ElMismoA96YA192Dpi) {
    const int a96 = LineasEn50mm(GetParam(), 96);
    const int a192 = LineasEn50mm(GetParam(), 192);
    // 8 pixels at 96 dpi are 2.1167 mm; a diagonal cross meets two lines per period.
    const double esperadas = (GetParam() == Hatch::DiagCross ? 2 : 1) * 50 / 2.1167;
    EXPECT_NEAR(a96, esperadas, 1.5);
    EXPECT_NEAR(a192, a96, 1);
}

// Hatch::Cross does not suit this count: if the middle row fell on a horizontal line, the whole
// row would be a single run of ink.
INSTANTIATE_TEST_SUITE_P(Canvas, EspaciadoDeTrama,
                         ::testing::Values(Hatch::Horizontal, Hatch::Vertical, Hatch::FDiagonal,
                                           Hatch::BDiagonal, Hatch::DiagCross));

TEST(Canvas, RellenoSolidoYHueco) {
    QImage im = Imagen(40, 20, 96);
    Dibuja(im, MapMode::Pixels, [](plat::QtCanvas& c) {
        c.SelectPen(Pen{PenStyle::Solid, 1, Rgb(0, 0, 0)});
        c.SelectBrush(Brush::Solid(Rgb(0, 255, 0)));
        c.Rectangle(Rect(0, 0, 19, 19));
        c.SelectBrush(Brush::Hollow());
        c.Ellipse(Rect(20, 0, 39, 19));
    });
    EXPECT_TRUE(prueba::Es(im, 0, 0, Qt::black));
    EXPECT_TRUE(prueba::Es(im, 10, 10, Qt::green));
    // The hollow brush leaves the image's own white inside the ellipse.
    EXPECT_TRUE(prueba::Es(im, 30, 10, Qt::white));
    // The ellipse spans rows 0 to 19, so its leftmost point falls between rows 9 and 10 and either
    // may hold the ink.
    EXPECT_TRUE(prueba::Es(im, 20, 9, Qt::black) || prueba::Es(im, 20, 10, Qt::black));
}

// --- Pens --------------------------------------------------------------------

struct CasoPluma {
    MapMode modo;
    int dpi;
    Pen pluma;
    int grosorMin, grosorMax;  // device pixels
    bool punteada;
    plat::BkMode fondo = plat::BkMode::Transparent;
};

class Pluma : public ::testing::TestWithParam<CasoPluma> {};

// A horizontal line across a yellow image: its thickness, and whether yellow
// shows between its dots.
TEST_P(Pluma, GrosorYPuntos) {
    const auto& k = GetParam();
    const QColor amarillo(255, 255, 0);
    QImage im = Imagen(100, 40, k.dpi, amarillo);
    Dibuja(im, k.modo, [&](plat::QtCanvas& c) {
        c.SetBkMode(k.fondo);
        c.SelectPen(k.pluma);
        // The ends are chosen in device pixels and converted back, so the line falls on row 20 in
        // both mapping modes.
        const Point a = c.DPtoLP(Point(0, 20));
        const Point b = c.DPtoLP(Point(100, 20));
        c.MoveTo(a);
        c.LineTo(b);
    });
    int grosor = 0, huecos = 0;
    // The first and last five columns are skipped, so the way the ends are drawn does not affect
    // the result.
    for (int x = 5; x < 95; ++x) {
        int columna = 0;
        for (int y = 0; y < 40; ++y) columna += prueba::Es(im, x, y, Qt::black) ? 1 : 0;
        // The thickness is the largest number of black pixels in one column, as a column between
        // two dots has none.
        grosor = std::max(grosor, columna);
        // A gap has to show the yellow image at the height of the line; with an opaque background
        // it is painted over and does not count.
        if (columna == 0 && prueba::Es(im, x, 20, amarillo)) ++huecos;
    }
    EXPECT_GE(grosor, k.grosorMin);
    EXPECT_LE(grosor, k.grosorMax);
    // With a null pen all the columns look like gaps, so a line must have been found before it can
    // be called dotted.
    EXPECT_EQ(grosor > 0 && huecos > 0, k.punteada);
}

// Widths are in logical units: at 96 dpi, 10 units are 0.38 pixels but are still drawn 1 pixel
// thick, and so is a width of 0. 100 units are 3.8 pixels, or 7.6 at 192 dpi.
INSTANTIATE_TEST_SUITE_P(
    Canvas, Pluma,
    ::testing::Values(
        CasoPluma{MapMode::Pixels, 96, {PenStyle::Solid, 1, 0}, 1, 1, false},
        CasoPluma{MapMode::Pixels, 96, {PenStyle::Solid, 0, 0}, 1, 1, false},
        CasoPluma{MapMode::Pixels, 96, {PenStyle::Solid, 5, 0}, 4, 6, false},
        CasoPluma{MapMode::HiMetric, 96, {PenStyle::Solid, 1, 0}, 1, 1, false},
        CasoPluma{MapMode::HiMetric, 96, {PenStyle::Solid, 10, 0}, 1, 1, false},
        CasoPluma{MapMode::HiMetric, 96, {PenStyle::Solid, 100, 0}, 3, 5, false},
        CasoPluma{MapMode::HiMetric, 192, {PenStyle::Solid, 100, 0}, 7, 9, false},
        CasoPluma{MapMode::HiMetric, 96, {PenStyle::Dot, 1, 0}, 1, 1, true},
        CasoPluma{MapMode::Pixels, 96, {PenStyle::Dot, 1, 0}, 1, 1, true},
        CasoPluma{MapMode::Pixels, 96, {PenStyle::Dot, 1, 0}, 1, 1, false, plat::BkMode::Opaque},
        CasoPluma{MapMode::Pixels, 96, {PenStyle::Null, 1, 0}, 0, 0, false}));

TEST(Canvas, PolilineaUneLosPuntos) {
    QImage im = Imagen(30, 30, 96);
    Dibuja(im, MapMode::Pixels, [](plat::QtCanvas& c) {
        c.Polyline({Point(5, 5), Point(25, 5), Point(25, 25)});
        c.Polyline({Point(1, 1)});  // fewer than two points: nothing
    });
    EXPECT_TRUE(prueba::Es(im, 15, 5, Qt::black));
    EXPECT_TRUE(prueba::Es(im, 25, 15, Qt::black));
    // The point (15, 15) lies on the segment that would join the last point to the first, so the
    // figure must stay open.
    EXPECT_TRUE(prueba::Es(im, 15, 15, Qt::white));
    EXPECT_TRUE(prueba::Es(im, 1, 1, Qt::white));
}

// --- Text --------------------------------------------------------------------

struct CasoAlineacion {
    MapMode modo;
    unsigned alineacion;
};

class Alineacion : public ::testing::TestWithParam<CasoAlineacion> {};

// "T" of a 40-pixel font at (100, 60) of the device: where its ink lies.
TEST_P(Alineacion, LaTintaQuedaDondeDiceLaAlineacion) {
    const auto& k = GetParam();
    QImage im = Imagen(200, 120, 96);
    Point punto;
    Size extension;
    Dibuja(im, k.modo, [&](plat::QtCanvas& c) {
        plat::FontDesc f;
        f.height = k.modo == MapMode::Pixels ? -40 : -1058;  // 1058 units are 40 pixels
        c.SelectFont(f);
        c.SetBkMode(plat::BkMode::Transparent);
        c.SetTextAlign(k.alineacion);
        // The reference point is fixed in device pixels and converted, so both mapping modes
        // expect the ink in the same place.
        punto = c.DPtoLP(Point(100, 60));
        // Converted to pixels so that the height can be checked with one number for both modes.
        extension = c.LPtoDP(c.GetTextExtent("T"));
        c.TextOut(punto, "T");
    });
    const QRect tinta =
        prueba::Caja(im.rect(), [&](int x, int y) { return prueba::Tinta(im, x, y); });
    ASSERT_FALSE(tinta.isEmpty());
    EXPECT_NEAR(extension.cy, 47, 2);  // ascent and descent of a 40-pixel font
    // Upright: the bar of the T is at the top.
    auto fila = [&](int y) {
        int n = 0;
        for (int x = tinta.left(); x <= tinta.right(); ++x) n += prueba::Tinta(im, x, y) ? 1 : 0;
        return n;
    };
    // The upward y of HiMetric must not turn the letters over: the bar row has to hold over twice
    // the ink of a row through the stem. One row is skipped at each end, where antialiasing may
    // leave partial ink.
    EXPECT_GT(fila(tinta.top() + 1), 2 * fila(tinta.bottom() - 1));

    // QRect::right is the last column included, so the outer edge of the ink is one more.
    const double centroX = (tinta.left() + tinta.right() + 1) / 2.0;
    // AlignCenter serves as the mask for the horizontal part: its bits include that of AlignRight,
    // and left alignment leaves 0 and reaches the default.
    switch (k.alineacion & plat::AlignCenter) {
        case plat::AlignCenter:
            EXPECT_NEAR(centroX, 100, 2);
            break;
        case plat::AlignRight:
            // The ink may stop a few pixels before the reference point, because a glyph has some
            // blank space at its side.
            EXPECT_LE(tinta.right(), 100);
            EXPECT_GE(tinta.right(), 94);
            break;
        default:
            EXPECT_GE(tinta.left(), 100);
            EXPECT_LE(tinta.left(), 106);
    }
    // AlignBaseline is the mask for the vertical part in the same way, with the bit of AlignBottom
    // inside it and 0 for the top.
    switch (k.alineacion & plat::AlignBaseline) {
        case plat::AlignBaseline:
            // A T has no descender, so its ink ends on the baseline.
            EXPECT_NEAR(tinta.bottom() + 1, 60, 1);
            break;
        case plat::AlignBottom:  // the descent lies below the ink of a T
            EXPECT_NEAR(tinta.bottom() + 1, 60 - 9, 2);
            break;
        default:  // the top of the cell lies above a capital
            EXPECT_GT(tinta.top(), 60);
            EXPECT_LT(tinta.top(), 60 + 12);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, Alineacion,
    ::testing::Values(CasoAlineacion{MapMode::Pixels, plat::AlignCenter | plat::AlignBaseline},
                      CasoAlineacion{MapMode::HiMetric, plat::AlignCenter | plat::AlignBaseline},
                      CasoAlineacion{MapMode::Pixels, plat::AlignLeft | plat::AlignTop},
                      CasoAlineacion{MapMode::HiMetric, plat::AlignLeft | plat::AlignTop},
                      CasoAlineacion{MapMode::HiMetric, plat::AlignRight | plat::AlignBottom},
                      CasoAlineacion{MapMode::Pixels, plat::AlignRight | plat::AlignBaseline}));

TEST(Canvas, TextoRecortadoYFondoOpaco) {
    const QColor amarillo(255, 255, 0);
    QImage im = Imagen(200, 60, 96, amarillo);
    Dibuja(im, MapMode::Pixels, [](plat::QtCanvas& c) {
        plat::FontDesc f;
        f.height = -30;
        c.SelectFont(f);
        c.SetTextAlign(plat::AlignLeft | plat::AlignTop);
        // Covers columns 10 to 39. Six letters of a 30-pixel font are far wider, so the rest must
        // be cut off.
        const Rect recorte(10, 0, 40, 60);
        c.ExtTextOut(Point(10, 10), "MMMMMM", &recorte);
        c.SetBkMode(plat::BkMode::Transparent);
        c.TextOut(Point(120, 10), "M");
    });
    auto tinta = [&](QRect zona) {
        return prueba::Caja(zona, [&](int x, int y) { return prueba::Tinta(im, x, y); });
    };
    EXPECT_FALSE(tinta(QRect(10, 0, 30, 60)).isEmpty());
    // Looks from the end of the clip up to column 119, just before the second text starts.
    EXPECT_TRUE(tinta(QRect(40, 0, 80, 60)).isEmpty());
    // The opaque cell is white inside the clip, the transparent one leaves yellow.
    EXPECT_TRUE(prueba::Es(im, 12, 11, Qt::white));
    // Outside the clip the opaque background must not be painted either.
    EXPECT_TRUE(prueba::Es(im, 45, 11, amarillo));
    EXPECT_TRUE(prueba::Es(im, 121, 11, amarillo));
}

struct CasoExtension {
    MapMode modo;
    int altura;
    int altoMin, altoMax;  // logical units
};

class Extension : public ::testing::TestWithParam<CasoExtension> {};

// With a factor of 1.16, a height of -400 gives a cell of about 464 units and -20 one of about 23
// pixels. A height of 0 stands for 10 points, which are 353 units or 13.3 pixels, and so a cell of
// about 409 or 15.5.
TEST_P(Extension, AltoDeLaCeldaYAnchoAditivo) {
    const auto& k = GetParam();
    QImage im = Imagen(8, 8, 96);
    Dibuja(im, k.modo, [&](plat::QtCanvas& c) {
        plat::FontDesc f;
        f.height = k.altura;
        c.SelectFont(f);
        const Size uno = c.GetTextExtent("8");
        const Size cuatro = c.GetTextExtent("8888");
        EXPECT_GE(uno.cy, k.altoMin);
        EXPECT_LE(uno.cy, k.altoMax);
        EXPECT_GT(uno.cx, 0);
        // Text width grows in proportion to the number of digits; the tolerance allows for one
        // unit of rounding in each.
        EXPECT_NEAR(cuatro.cx, 4 * uno.cx, 4);
        EXPECT_EQ(cuatro.cy, uno.cy);
        EXPECT_EQ(c.GetTextExtent("").cx, 0);
    });
}

// A negative height is the character height (the cell is about 1.16 times
// it), a positive one the cell; 0 is 10 points.
INSTANTIATE_TEST_SUITE_P(Canvas, Extension,
                         ::testing::Values(CasoExtension{MapMode::HiMetric, -400, 440, 520},
                                           CasoExtension{MapMode::HiMetric, 500, 490, 510},
                                           CasoExtension{MapMode::Pixels, -20, 22, 26},
                                           CasoExtension{MapMode::Pixels, 40, 39, 41},
                                           CasoExtension{MapMode::HiMetric, 0, 380, 460},
                                           CasoExtension{MapMode::Pixels, 0, 14, 18}));

struct CasoFuente {
    const char* cara;
    plat::FontDesc::Family familia;
    const char* contiene;  // in the family Qt resolves
};

class Fuente : public ::testing::TestWithParam<CasoFuente> {};

// The check is made on the family that QFontInfo resolves, not on the one asked for, so the result
// depends on the fonts installed. Where the family is DontCare the face name must be enough: Times
// New Roman leads to a serif font, and an empty face to a sans one.
TEST_P(Fuente, CaraAusenteSegunLaFamilia) {
    const auto& k = GetParam();
    QImage im = Imagen(8, 8, 96);
    Dibuja(im, MapMode::Pixels, [&](plat::QtCanvas& c) {
        plat::FontDesc f;
        f.face = k.cara;
        f.family = k.familia;
        f.height = -20;
        c.SelectFont(f);
        EXPECT_TRUE(QFontInfo(c.CurrentFont()).family().contains(k.contiene))
            << QFontInfo(c.CurrentFont()).family().toStdString();
    });
}

INSTANTIATE_TEST_SUITE_P(
    Canvas, Fuente,
    ::testing::Values(CasoFuente{"Bookman Old Style", plat::FontDesc::Roman, "Serif"},
                      CasoFuente{"Times New Roman", plat::FontDesc::DontCare, "Serif"},
                      CasoFuente{"MS Sans Serif", plat::FontDesc::Swiss, "Sans"},
                      CasoFuente{"Courier New", plat::FontDesc::Modern, "Mono"},
                      CasoFuente{"", plat::FontDesc::DontCare, "Sans"}));

TEST(Canvas, PesoCursivaYSubrayado) {
    QImage im = Imagen(8, 8, 96);
    Dibuja(im, MapMode::HiMetric, [](plat::QtCanvas& c) {
        plat::FontDesc f;
        f.height = -300;
        f.weight = 700;
        f.italic = true;
        f.underline = true;
        c.SelectFont(f);
        const QFont q = c.CurrentFont();
        // The size is held in logical units: 300 here, although at 96 dpi that is drawn about 11
        // pixels high.
        EXPECT_EQ(q.pixelSize(), 300);
        // Weight and slant are read through QFontInfo, so a font with those styles must really be
        // found; underline is just a flag of the QFont.
        EXPECT_TRUE(QFontInfo(q).bold());
        EXPECT_TRUE(QFontInfo(q).italic());
        EXPECT_TRUE(q.underline());
        EXPECT_FALSE(q.strikeOut());
        f.weight = 0;  // any weight: normal
        c.SelectFont(f);
        EXPECT_FALSE(QFontInfo(c.CurrentFont()).bold());
    });
}

}  // namespace
