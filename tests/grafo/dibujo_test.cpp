/*
 * Checks drawing by running it on a canvas that records calls as text and comparing the lines, so
 * exact coordinates can be tested without a device. Drawing a graph sets the map mode, then draws
 * nodes before edges, skipping those whose area is not visible; it also probes the device and may
 * widen the process-wide limits. Because those limits are shared state, the node, edge and graph
 * tests run on a fixture that restores them. Matrix columns are drawn separately, as line charts
 * scaled to a rectangle.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "ayuda.h"
#include "grafo/arista.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"
#include "grafo/nodo.h"
#include "plataforma/recording_canvas.h"

namespace {

using plat::Point;
using plat::RecordingCanvas;
using plat::Rect;
using Lineas = std::vector<std::string>;

TNodo Nodo(int x, int y, int radio = 30, const char* tipo = "CPU") {
    TNodo n;
    n.punto = Point(x, y);
    n.radio = radio;
    n.color = 0x000000FF;
    n.valor.tipo = tipo;
    return n;
}

// The default visible area spans the whole int range, so nothing is culled unless a test passes a
// smaller one.
RecordingCanvas Lienzo(Rect visible = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX),
                       bool imprimiendo = false) {
    RecordingCanvas::Options o;
    o.visible = visible;
    o.printing = imprimiendo;
    return RecordingCanvas(o);
}

// The drawing widens the process-wide limits: every test gets them back.
class Dibujo : public ::testing::Test {
  protected:
  private:
    // Its initialisers read the limits when gtest builds the fixture for a test, and its
    // destructor writes them back after the body, even when an assertion fails there.
    prueba::LimitesGuardados limites_;
};

template <class T>
class DibujoP : public Dibujo, public ::testing::WithParamInterface<T> {};

// Nodes.

TEST_F(Dibujo, NodoCompletoRestauraPlumaYBrocha) {
    // Half zoom scales both centre and radius: (100,-200) with 30 becomes (50,-100) with 15, hence
    // the box 35,-115,65,-85.
    TNodo n = Nodo(100, -200);
    n.numero = 4;
    RecordingCanvas cv = Lienzo();
    plat::Pen pluma{plat::PenStyle::Solid, 2, 0x00111111};
    auto brocha = plat::Brush::Solid(0x00222222);
    cv.SelectPen(pluma);
    cv.SelectBrush(brocha);
    // Clear drops the two set-up selections from the record; the pen and brush stay current, so
    // the drawing has something to restore.
    cv.Clear();
    n.Dibujar(&cv, 0.5);
    EXPECT_EQ(cv.Lines().front(), "RectVisible(35,-115,65,-85)=1");
    // The order matters: the caller's brush returns right after the ellipse, before the number is
    // written, and the caller's pen comes last. The text is 5 because numero 4 is shown plus one.
    EXPECT_EQ(cv.Commands(), (Lineas{
                                 "SelectPen(Solid,1,0x000000FF)",
                                 "SelectBrush(Hatched,BDiagonal,0x000000FF)",
                                 "Ellipse(35,-115,65,-85)",
                                 "SelectBrush(Solid,0x00222222)",
                                 "SetTextAlign(30)",
                                 "ExtTextOut(50,-100,\"5\",35,-115,65,-85)",
                                 "SelectPen(Solid,2,0x00111111)",
                             }));
    EXPECT_EQ(n.rect, Rect(35, -115, 65, -85));
    EXPECT_EQ(cv.CurrentPen(), pluma);
    EXPECT_EQ(cv.CurrentBrush(), brocha);
    EXPECT_EQ(cv.GetTextAlign(), 30u);  // left for the caller to restore
}

struct CasoTrama {
    // Forms the test name, for which gtest accepts only letters, digits and underscores, so
    // "CPU/TAPI" becomes CPU_TAPI.
    std::string nombre;
    const char* tipo;
    const char* brocha;
};

using NodoTrama = DibujoP<CasoTrama>;

TEST_P(NodoTrama, PorTipo) {
    TNodo n = Nodo(100, -200, 30, GetParam().tipo);
    RecordingCanvas cv = Lienzo();
    n.Dibujar(&cv, 1.0);
    // The first brush selected is the hatch; the later one restores the caller's. Only the exact
    // strings "CPU" and "TAPI" have a hatch of their own, and the other values, the empty one
    // included, fall to Cross.
    EXPECT_EQ(cv.Lines({"SelectBrush"}).front(), GetParam().brocha);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, NodoTrama,
    ::testing::Values(CasoTrama{"CPU", "CPU", "SelectBrush(Hatched,BDiagonal,0x000000FF)"},
                      CasoTrama{"TAPI", "TAPI", "SelectBrush(Hatched,FDiagonal,0x000000FF)"},
                      CasoTrama{"CPU_TAPI", "CPU/TAPI", "SelectBrush(Hatched,Cross,0x000000FF)"},
                      CasoTrama{"Vacio", "", "SelectBrush(Hatched,Cross,0x000000FF)"},
                      // Byte by byte: case and blanks count.
                      CasoTrama{"Minusculas", "cpu", "SelectBrush(Hatched,Cross,0x000000FF)"},
                      CasoTrama{"ConBlanco", "TAPI ", "SelectBrush(Hatched,Cross,0x000000FF)"}),
    prueba::PorNombre());

struct CasoPluma {
    std::string nombre;
    int seleccion;
    bool imprimiendo;
    const char* pluma;
};

using NodoPluma = DibujoP<CasoPluma>;

// A dotted outline needs both conditions, selected and not printing; on paper a selected node
// looks like the others.
TEST_P(NodoPluma, PunteadaSoloSeleccionadoEnPantalla) {
    const auto& c = GetParam();
    TNodo n = Nodo(100, -200);
    n.seleccion = c.seleccion;
    RecordingCanvas cv = Lienzo(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), c.imprimiendo);
    n.Dibujar(&cv, 1.0);
    EXPECT_EQ(cv.Lines({"SelectPen"}).front(), c.pluma);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, NodoPluma,
    ::testing::Values(CasoPluma{"Pantalla", 0, false, "SelectPen(Solid,1,0x000000FF)"},
                      CasoPluma{"SeleccionadoPantalla", 1, false, "SelectPen(Dot,1,0x000000FF)"},
                      CasoPluma{"SeleccionadoImpresora", 1, true, "SelectPen(Solid,1,0x000000FF)"},
                      CasoPluma{"Impresora", 0, true, "SelectPen(Solid,1,0x000000FF)"}),
    prueba::PorNombre());

// The number shown is numero + 1 without a range check: -1 gives 0, and INT_MAX must wrap to the
// lowest int. Plain signed addition would be undefined there, so the sum cannot rely on it.
TEST_F(Dibujo, NumeroDelNodoMasUno) {
    struct {
        int numero;
        const char* texto;
    } casos[] = {{0, "1"}, {41, "42"}, {-1, "0"}, {INT_MAX, "-2147483648"}};
    for (const auto& c : casos) {
        TNodo n = Nodo(100, -200);
        n.numero = c.numero;
        RecordingCanvas cv = Lienzo();
        n.Dibujar(&cv, 1.0);
        EXPECT_EQ(cv.Lines({"ExtTextOut"}),
                  Lineas{"ExtTextOut(100,-200,\"" + std::string(c.texto) + "\",70,-230,130,-170)"})
            << c.numero;
    }
}

struct CasoNodoVisible {
    std::string nombre;
    Rect area;
    bool dibujado;
};

using NodoVisible = DibujoP<CasoNodoVisible>;

// The box is stored even for a culled node, which keeps rect in step with the zoom. A culled node
// must also leave pen, brush and text alignment untouched, as the empty command list shows.
TEST_P(NodoVisible, FueraDelAreaNoSeDibujaPeroGuardaLaCaja) {
    TNodo n = Nodo(100, -200);
    RecordingCanvas cv = Lienzo(GetParam().area);
    n.Dibujar(&cv, 0.5);
    EXPECT_EQ(n.rect, Rect(35, -115, 65, -85));
    EXPECT_EQ(cv.Lines({"Ellipse"}).size(), GetParam().dibujado ? 1u : 0u);
    if (!GetParam().dibujado) {
        EXPECT_TRUE(cv.Commands().empty());
    }
}

// The box is 35,-115,65,-85 and its right and bottom edges are exclusive: an area starting at x 65
// or y -85 misses it, while one starting at 64,-86 shares a single unit and draws.
INSTANTIATE_TEST_SUITE_P(Tabla, NodoVisible,
                         ::testing::Values(CasoNodoVisible{"Lejos", {1000, -1000, 2000, 0}, false},
                                           CasoNodoVisible{
                                               "TocaPorLaDerecha", {65, -200, 200, 0}, false},
                                           CasoNodoVisible{"TocaPorAbajo", {0, -85, 200, 0}, false},
                                           CasoNodoVisible{"UnaEsquina", {64, -86, 200, 0}, true},
                                           CasoNodoVisible{"Dentro", {0, -200, 200, 0}, true}),
                         prueba::PorNombre());

// Edges.

struct CasoGeometria {
    std::string nombre;
    Point origen, destino;
    int radio;
    // 1 joins the lower side of the origin to the upper side of the destination; 0 joins the right
    // side to the left side.
    int vertical;
    double zoom;
    const char* linea;
};

using AristaGeometria = DibujoP<CasoGeometria>;

TEST_P(AristaGeometria, LineaYPunta) {
    const auto& c = GetParam();
    std::vector<TNodo> nodos{Nodo(c.origen.x, c.origen.y, c.radio),
                             Nodo(c.destino.x, c.destino.y, c.radio)};
    TArista a(0, 1);
    RecordingCanvas cv = Lienzo();
    a.Dibujar(&cv, nodos, c.vertical, c.zoom, 1);
    // The five points are start, end, wing, end, wing, so one polyline draws both the line and its
    // head.
    EXPECT_EQ(cv.Lines({"Polyline"}), Lineas{c.linea});
}

// Vertical edges start at y - radius and end at y + radius wherever the destination lies: from
// -1000 to 0 with radius 100 the line runs from -1100 to 100. The head length is radius / 4 in
// integers, 25 here, so a wing lies 25 * sin 30 = 12.5 aside and 25 * cos 30 = 21.65 back.
// Coordinates are truncated toward zero: -900 + 21.65 gives -878. In the last case the end
// 2199999800 is clamped first and the wings are measured from the clamped point.
INSTANTIATE_TEST_SUITE_P(
    Tabla, AristaGeometria,
    ::testing::Values(
        // L = 25, strokes at 150 degrees either side of the downward line.
        CasoGeometria{"VerticalAbajo",
                      {0, 0},
                      {0, -1000},
                      100,
                      1,
                      1.0,
                      "Polyline((0,-100),(0,-900),(12,-878),(0,-900),(-12,-878))"},
        CasoGeometria{"VerticalArriba",
                      {0, -1000},
                      {0, 0},
                      100,
                      1,
                      1.0,
                      "Polyline((0,-1100),(0,100),(-12,78),(0,100),(12,78))"},
        CasoGeometria{"HorizontalDerecha",
                      {0, 0},
                      {1000, 0},
                      100,
                      0,
                      1.0,
                      "Polyline((100,0),(900,0),(878,12),(900,0),(878,-12))"},
        // Destination straight to the left: the head points left.
        CasoGeometria{"HorizontalIzquierda",
                      {1000, 0},
                      {0, 0},
                      100,
                      0,
                      1.0,
                      "Polyline((1100,0),(-100,0),(-78,-12),(-100,0),(-78,12))"},
        CasoGeometria{"Diagonal",
                      {0, 0},
                      {1000, -1000},
                      100,
                      1,
                      1.0,
                      "Polyline((0,-100),(1000,-900),(990,-876),(1000,-900),(975,-896))"},
        // Below zoom 1 the head shrinks (12.5), above it stays 25.
        CasoGeometria{"Zoom05",
                      {0, 0},
                      {0, -1000},
                      100,
                      1,
                      0.5,
                      "Polyline((0,-50),(0,-450),(6,-439),(0,-450),(-6,-439))"},
        CasoGeometria{"Zoom2",
                      {0, 0},
                      {0, -1000},
                      100,
                      1,
                      2.0,
                      "Polyline((0,-200),(0,-1800),(12,-1778),(0,-1800),(-12,-1778))"},
        // Radius 3: L = 3 / 4 = 0, the wings sit on the end point.
        CasoGeometria{"SinPunta",
                      {0, 0},
                      {0, -1000},
                      3,
                      1,
                      1.0,
                      "Polyline((0,-3),(0,-997),(0,-997),(0,-997),(0,-997))"},
        // Coordinates beyond the int range after the zoom are clamped.
        CasoGeometria{"Extremo",
                      {1000000000, 0},
                      {1100000000, 0},
                      100,
                      0,
                      2.0,
                      "Polyline((2000000200,0),(2147483647,0),(2147483625,12),(2147483647,0),"
                      "(2147483625,-12))"}),
    prueba::PorNombre());

struct CasoAristaVisible {
    std::string nombre;
    int vertical;  // vertical: (0,0) -> (0,-1000); horizontal: (0,0) -> (1000,0)
    int radio;
    Rect area;
    // 0 draws the edge only when one of its ends is in the area; 1 also when just the line between
    // them crosses it.
    int todas;
    bool dibujada;
};

using AristaVisible = DibujoP<CasoAristaVisible>;

TEST_P(AristaVisible, SegunTodas) {
    const auto& c = GetParam();
    Point destino = c.vertical ? Point(0, -1000) : Point(1000, 0);
    std::vector<TNodo> nodos{Nodo(0, 0, c.radio), Nodo(destino.x, destino.y, c.radio)};
    TArista a(0, 1);
    RecordingCanvas cv = Lienzo(c.area);
    a.Dibujar(&cv, nodos, c.vertical, 1.0, c.todas);
    EXPECT_EQ(cv.Lines({"Polyline"}).size(), c.dibujada ? 1u : 0u);
}

// The box of a straight line has no width and would overlap nothing, so it is widened by radius /
// 10, at least 1. With radius 100 the vertical box covers x from 0 up to but not including 10: an
// area from 5 sees it, one from 10 does not. OrigenDentro holds the line's start (0,-100), not the
// node centre (0,0).
INSTANTIATE_TEST_SUITE_P(
    Tabla, AristaVisible,
    ::testing::Values(
        // The line (0,-100)..(0,-900) crosses the area, its ends lie outside.
        CasoAristaVisible{"CruzaSoloExtremos", 1, 100, {-50, -600, 50, -400}, 0, false},
        CasoAristaVisible{"CruzaTodas", 1, 100, {-50, -600, 50, -400}, 1, true},
        CasoAristaVisible{"OrigenDentro", 1, 100, {-50, -150, 50, -50}, 0, true},
        CasoAristaVisible{"DestinoDentro", 1, 100, {-50, -950, 50, -850}, 0, true},
        // A vertical line is widened by radius / 10 to the right.
        CasoAristaVisible{"EnElEnsanche", 1, 100, {5, -600, 50, -400}, 1, true},
        CasoAristaVisible{"PasadoElEnsanche", 1, 100, {10, -600, 50, -400}, 1, false},
        CasoAristaVisible{"Lejos", 1, 100, {500, -600, 600, -400}, 1, false},
        // Radius below 10: still widened by one unit, so the line shows.
        CasoAristaVisible{"RadioPequeno", 1, 5, {0, -600, 50, -400}, 1, true},
        // A horizontal line (100,0)..(900,0) is widened by radius / 10 downward.
        CasoAristaVisible{"HorizontalEnsanche", 0, 100, {400, -50, 500, 5}, 1, true},
        CasoAristaVisible{"HorizontalPasado", 0, 100, {400, 10, 500, 50}, 1, false},
        CasoAristaVisible{"HorizontalAntes", 0, 100, {400, -50, 500, 0}, 1, false},
        CasoAristaVisible{"HorizontalSoloExtremos", 0, 100, {400, -50, 500, 50}, 0, false}),
    prueba::PorNombre());

struct CasoAristaPluma {
    std::string nombre;
    int seleccion;
    bool imprimiendo;
    Lineas ordenes;
};

using AristaPluma = DibujoP<CasoAristaPluma>;

// A selected edge on screen is drawn with a black dotted pen and the caller's pen is put back.
// Otherwise no pen is selected at all, so the line uses the one the caller left current.
TEST_P(AristaPluma, PunteadaNegraYRestaurada) {
    const auto& c = GetParam();
    std::vector<TNodo> nodos{Nodo(0, 0, 100), Nodo(0, -1000, 100)};
    TArista a(0, 1);
    a.seleccion = c.seleccion;
    RecordingCanvas cv = Lienzo(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), c.imprimiendo);
    plat::Pen previa{plat::PenStyle::Solid, 3, 0x00123456};
    cv.SelectPen(previa);
    cv.Clear();
    a.Dibujar(&cv, nodos, 1, 1.0, 1);
    EXPECT_EQ(cv.Commands(), c.ordenes);
    EXPECT_EQ(cv.CurrentPen(), previa);
}

const char* const kLineaVertical = "Polyline((0,-100),(0,-900),(12,-878),(0,-900),(-12,-878))";

INSTANTIATE_TEST_SUITE_P(
    Tabla, AristaPluma,
    ::testing::Values(CasoAristaPluma{"SeleccionadaPantalla", 1, false,
                                      Lineas{"SelectPen(Dot,1,0x00000000)", kLineaVertical,
                                             "SelectPen(Solid,3,0x00123456)"}},
                      CasoAristaPluma{"SeleccionadaImpresora", 1, true, Lineas{kLineaVertical}},
                      CasoAristaPluma{"Normal", 0, false, Lineas{kLineaVertical}}),
    prueba::PorNombre());

// With two nodes the valid indices are 0 and 1. The pairs cover one past the end, far beyond it,
// and negative origins; the edge is dropped before even the visibility query, as the empty call
// list shows.
TEST_F(Dibujo, AristaConExtremosQueNoSonNodos) {
    std::vector<TNodo> nodos{Nodo(0, 0), Nodo(0, -1000)};
    for (TArista a : {TArista(0, 2), TArista(-1, 1), TArista(1, 100), TArista(INT_MIN, 0)}) {
        RecordingCanvas cv = Lienzo();
        a.Dibujar(&cv, nodos, 1, 1.0, 1);
        EXPECT_TRUE(cv.calls.empty()) << a.origen << " -> " << a.destino;
    }
}

// A null canvas ends each drawing call before it changes anything: the node keeps its old box and
// the graph leaves LimiteX alone. The two matrix calls carry no expectation, so returning normally
// is the whole check.
TEST_F(Dibujo, SinLienzoNoHaceNada) {
    std::vector<TNodo> nodos{Nodo(0, 0), Nodo(0, -1000)};
    nodos[0].rect = Rect(1, 2, 3, 4);
    nodos[0].Dibujar(nullptr, 1.0);
    EXPECT_EQ(nodos[0].rect, Rect(1, 2, 3, 4));
    TArista(0, 1).Dibujar(nullptr, nodos, 1, 1.0, 1);
    TGrafo g;
    g.Reemplaza(nodos, {TArista(0, 1)});
    LimiteX = 32000;
    g.Dibujar(nullptr, 1.0, 1);
    EXPECT_EQ(LimiteX, 32000);
    TMatrizInt m(3, 1);
    m.Dibuja(nullptr, Rect(0, 0, 10, 10));
    m.Dibuja(nullptr, Rect(0, 0, 10, 10), 0, 2, 0);
}

// The whole graph.

TEST_F(Dibujo, GrafoNodosYLuegoAristas) {
    struct {
        int ordenacion;
        const char* linea;
    } casos[] = {
        {1, "Polyline((100,-130),(100,-370),(103,-363),(100,-370),(96,-363))"},
        {0, "Polyline((130,-100),(70,-400),(74,-394),(70,-400),(67,-393))"},
    };
    for (const auto& c : casos) {
        TGrafo g;
        g.Reemplaza({Nodo(100, -100), Nodo(100, -400, 30, "TAPI")}, {TArista(1, 7), TArista(0, 1)});
        g.ordenacion = c.ordenacion;
        RecordingCanvas cv = Lienzo();
        plat::Pen pluma{plat::PenStyle::Solid, 5, 0x00ABCDEF};
        auto brocha = plat::Brush::Solid(0x00FEDCBA);
        cv.SelectPen(pluma);
        cv.SelectBrush(brocha);
        cv.Clear();
        g.Dibujar(&cv, 1.0, 1);
        Lineas ordenes = cv.Commands();
        // One map mode call, seven commands for each of the two nodes and one polyline make 16.
        // The assertion stops the test before the indices below could run past the end.
        ASSERT_EQ(ordenes.size(), 16u);
        EXPECT_EQ(ordenes[0], "SetMapMode(HiMetric)");
        EXPECT_EQ(ordenes[3], "Ellipse(70,-130,130,-70)");
        EXPECT_EQ(ordenes[9], "SelectBrush(Hatched,FDiagonal,0x000000FF)");
        EXPECT_EQ(ordenes[10], "Ellipse(70,-430,130,-370)");
        EXPECT_EQ(ordenes[15], c.linea);  // the edge 1 -> 7 is skipped
        EXPECT_EQ(cv.CurrentPen(), pluma);
        EXPECT_EQ(cv.CurrentBrush(), brocha);
        EXPECT_EQ(cv.GetMapMode(), plat::MapMode::HiMetric);
    }
}

// The second node is culled but still gets its box, and the third is drawn, so a hidden node must
// not end the loop.
TEST_F(Dibujo, NodosFueraDelAreaGuardanLaCaja) {
    TGrafo g;
    g.Reemplaza({Nodo(100, -100), Nodo(5000, -5000), Nodo(200, -100)}, {});
    RecordingCanvas cv = Lienzo(Rect(0, -1000, 1000, 0));
    g.Dibujar(&cv, 1.0, 1);
    EXPECT_EQ(cv.Lines({"Ellipse"}),
              (Lineas{"Ellipse(70,-130,130,-70)", "Ellipse(170,-130,230,-70)"}));
    EXPECT_EQ(g.Nodo(1).rect, Rect(4970, -5030, 5030, -4970));
}

struct CasoSonda {
    std::string nombre;
    bool coords16;
    int dpi;
    int antesX, antesY;
    int despuesX, despuesY;
};

using Sonda = DibujoP<CasoSonda>;

// Even an empty graph probes the device: it sets the map mode, then converts a point to device
// units and back. 35000 is beyond the signed 16-bit maximum of 32767, so the round trip can tell
// the two kinds of device apart.
TEST_P(Sonda, EnsanchaLosLimitesEnDispositivosDe32Bits) {
    const auto& c = GetParam();
    LimiteX = c.antesX;
    LimiteY = c.antesY;
    RecordingCanvas::Options o;
    o.coords16 = c.coords16;
    o.dpi = c.dpi;
    RecordingCanvas cv(o);
    TGrafo g;  // no nodes needed
    g.Dibujar(&cv, 1.0, 0);
    EXPECT_EQ(LimiteX, c.despuesX);
    EXPECT_EQ(LimiteY, c.despuesY);
    Lineas sonda = cv.Lines({"SetMapMode", "LPtoDP", "DPtoLP"});
    ASSERT_EQ(sonda.size(), 3u);
    EXPECT_EQ(sonda[0], "SetMapMode(HiMetric)");
    EXPECT_TRUE(sonda[1].starts_with("LPtoDP(35000,-35000)=")) << sonda[1];
}

// The wide limit is INT_MAX - 1000 = 2147482647, with the opposite sign for y. A 16-bit device
// leaves the limits as they are, even when they are already wide.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Sonda,
    ::testing::Values(
        CasoSonda{"Dispositivo32", false, 96, 32000, -32000, 2147482647, -2147482647},
        CasoSonda{"Dispositivo32a600dpi", false, 600, 32000, -32000, 2147482647, -2147482647},
        CasoSonda{"Dispositivo16", true, 96, 32000, -32000, 32000, -32000},
        CasoSonda{"NuncaSeReducen", true, 96, 2147482647, -2147482647, 2147482647, -2147482647}),
    prueba::PorNombre());

struct CasoTamano {
    std::string nombre;
    std::vector<Point> centros;
    double zoom;
    plat::Size tamano;
};

using TamanoPantalla = DibujoP<CasoTamano>;

// Width comes from the largest x and height from the smallest y, with 0 as the floor for each, so
// centres left of or above the origin add nothing. Results are scaled, truncated and clamped to
// int: 501 at 0.5 gives 250, and INT_MAX at 2.0 stays INT_MAX.
TEST_P(TamanoPantalla, ExtensionDeLosCentros) {
    const auto& c = GetParam();
    std::vector<TNodo> nodos;
    for (Point p : c.centros) nodos.push_back(Nodo(p.x, p.y));
    TGrafo g;
    g.Reemplaza(nodos, {});
    EXPECT_EQ(g.TamanoPantalla(c.zoom), c.tamano);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, TamanoPantalla,
    ::testing::Values(CasoTamano{"Vacio", {}, 1.0, {0, 0}},
                      CasoTamano{"TodosALaIzquierda", {{-100, -50}, {-5, -300}}, 1.0, {0, -300}},
                      CasoTamano{"TodosArriba", {{100, 50}, {300, 10}}, 1.0, {300, 0}},
                      // Truncated toward zero; the radius is not added.
                      CasoTamano{"Zoom", {{100, -200}, {501, -801}}, 0.5, {250, -400}},
                      CasoTamano{"Extremo", {{INT_MAX, INT_MIN}}, 2.0, {INT_MAX, INT_MIN}}),
    prueba::PorNombre());

// Line charts of matrix columns.

struct CasoGrafica {
    std::string nombre;
    std::vector<int> valores;
    int desde, hasta;
    Rect r;
    Lineas lineas;
};

class Grafica : public ::testing::TestWithParam<CasoGrafica> {};

TEST_P(Grafica, UnaColumna) {
    const auto& c = GetParam();
    TMatrizInt m(static_cast<int>(c.valores.size()), 1);
    for (int i = 0; i < m.DimX(); ++i) m(i, 0) = c.valores[static_cast<std::size_t>(i)];
    RecordingCanvas cv;
    m.Dibuja(&cv, c.r, c.desde, c.hasta, 0);
    EXPECT_EQ(cv.Lines(), c.lineas);
}

// The step per row is width / (rows - 1) and the step per unit is height / (max - min), both in
// integer division, with y = bottom - (value - min) * step. For {0, 3} in height 100 the step is
// 33, so 3 lands at 100 - 99 = 1. Minimum and maximum come from the chosen rows only: Subrango
// spans 5 to 10, so 5 lies at the bottom. In ExtremosEnPoco the step is 100 / 4294967294 = 0 and
// the line is flat; such spans do not fit a 32-bit signed int.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Grafica,
    ::testing::Values(
        CasoGrafica{"Pequena",
                    {0, 10, 5},
                    0,
                    2,
                    {0, 0, 200, 100},
                    {"MoveTo(0,100)", "LineTo(100,0)", "LineTo(200,50)"}},
        // Integer steps: dy = 100 / 3 = 33; then dx = 10 / 3 = 3.
        CasoGrafica{
            "PasosEnteros", {0, 3}, 0, 1, {0, 0, 100, 100}, {"MoveTo(0,100)", "LineTo(100,1)"}},
        CasoGrafica{"AnchoNoDivisible",
                    {1, 2, 3, 4},
                    0,
                    3,
                    {0, 0, 10, 30},
                    {"MoveTo(0,30)", "LineTo(3,20)", "LineTo(6,10)", "LineTo(9,0)"}},
        CasoGrafica{
            "Subrango", {0, 10, 5}, 1, 2, {0, 0, 200, 100}, {"MoveTo(0,0)", "LineTo(200,100)"}},
        CasoGrafica{
            "Negativos", {-5, 5}, 0, 1, {0, 0, 100, 100}, {"MoveTo(0,100)", "LineTo(100,0)"}},
        // Equal values lie flat on the bottom.
        CasoGrafica{"Plana",
                    {7, 7, 7},
                    0,
                    2,
                    {0, 0, 200, 100},
                    {"MoveTo(0,100)", "LineTo(100,100)", "LineTo(200,100)"}},
        // y upward: a rectangle whose bottom lies below its top.
        CasoGrafica{"Metrico",
                    {0, 10, 5},
                    0,
                    2,
                    {0, 0, 200, -100},
                    {"MoveTo(0,-100)", "LineTo(100,0)", "LineTo(200,-50)"}},
        // Spans beyond the int range.
        CasoGrafica{"Extremos",
                    {-2147483647, 2147483647},
                    0,
                    1,
                    {0, INT_MIN, 10, INT_MAX},
                    {"MoveTo(0,2147483647)", "LineTo(10,-2147483647)"}},
        CasoGrafica{"ExtremosEnPoco",
                    {-2147483647, 2147483647},
                    0,
                    1,
                    {INT_MIN, 0, INT_MAX, 100},
                    {"MoveTo(-2147483648,100)", "LineTo(2147483647,100)"}}),
    prueba::PorNombre());

// A chart needs desde < hasta, both within rows 0 to 2, and a column of 0 or 1; the other cases
// draw nothing. A valid range makes one call per row, a move and then lines.
TEST(Grafica, CondicionesDeGuarda) {
    TMatrizInt m(3, 2);
    m(1, 0) = 4;
    struct {
        int desde, hasta, columna;
        std::size_t llamadas;
    } casos[] = {{1, 1, 0, 0},  {2, 1, 0, 0}, {-1, 2, 0, 0}, {0, 3, 0, 0},
                 {0, 2, -1, 0}, {0, 2, 2, 0}, {0, 2, 1, 3},  {1, 2, 0, 2}};
    for (const auto& c : casos) {
        RecordingCanvas cv;
        m.Dibuja(&cv, Rect(0, 0, 10, 10), c.desde, c.hasta, c.columna);
        EXPECT_EQ(cv.calls.size(), c.llamadas) << c.desde << ".." << c.hasta << " " << c.columna;
    }
}

TEST(Grafica, TodasLasColumnas) {
    TMatrizInt m(3, 2);
    // m(0, 0) is not written and counts as 0: the 5 below lands at 50 only if the column spans 0
    // to 10.
    m(1, 0) = 10;
    m(2, 0) = 5;
    m(0, 1) = 1;
    m(1, 1) = 1;
    m(2, 1) = 2;
    RecordingCanvas cv;
    m.Dibuja(&cv, Rect(0, 0, 200, 100));
    // Each column is scaled to its own range and starts with its own MoveTo: the second spans 1 to
    // 2, so its 1 lies at the bottom and its 2 at the top.
    EXPECT_EQ(cv.Lines(), (Lineas{"MoveTo(0,100)", "LineTo(100,0)", "LineTo(200,50)",
                                  "MoveTo(0,100)", "LineTo(100,100)", "LineTo(200,0)"}));
    // Fewer than two rows make no line, whatever the number of columns, so the canvas is not
    // called at all.
    for (TMatrizInt vacia : {TMatrizInt(), TMatrizInt(1, 3), TMatrizInt(0, 2)}) {
        RecordingCanvas otro;
        vacia.Dibuja(&otro, Rect(0, 0, 200, 100));
        EXPECT_TRUE(otro.calls.empty()) << vacia.DimX() << " x " << vacia.DimY();
    }
}

}  // namespace
