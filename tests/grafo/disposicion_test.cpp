// Automatic layouts by levels.
#include <gtest/gtest.h>

#include <climits>
#include <utility>
#include <vector>

#include "ayuda.h"
#include "grafo/grafo.h"

namespace {

using Par = std::pair<int, int>;
using plat::Point;

// Restores the process-wide limits after every case.
class Disposicion : public ::testing::Test {
  protected:
    // Nodes go in before edges because an edge names its ends by index in radios: {1, 0} runs from
    // the second node to the first. With no edges, no node has a predecessor, so all share one
    // level.
    static TGrafo Construye(const std::vector<int>& radios, const std::vector<Par>& aristas) {
        TGrafo g;
        for (int r : radios) {
            TNodo n;
            g.Add(n, 1.0, r);
        }
        for (auto [o, d] : aristas) {
            TArista a(o, d);
            g.Add(a, 1.0, 0);
        }
        return g;
    }
    // Reads positions by current index. After a layout that renumbers, entry i is the node now at
    // i, not the one added i-th.
    static std::vector<Point> Centros(const TGrafo& g) {
        std::vector<Point> v;
        for (int i = 0; i < g.Nodos(); ++i) v.push_back(g.Nodo(i).punto);
        return v;
    }

  private:
    // GoogleTest builds a new fixture for each case, so this member's lifetime spans the whole
    // body, early return from a failed ASSERT included, and a LimiteX set by one case does not
    // reach the next.
    prueba::LimitesGuardados limites_;
};

// The inputs radios and aristas use indices from before the layout, centros and quedan those from
// after it. They differ in the renumera cases, where old node 1 becomes node 0.
struct CasoDisposicion {
    const char* nombre;
    std::vector<int> radios;
    std::vector<Par> aristas;
    bool vertical;
    std::vector<Point> centros;  // by index after the layout
    std::vector<Par> quedan;     // edges after the renumbering
};

class DisposicionTabla : public Disposicion,
                         public ::testing::WithParamInterface<CasoDisposicion> {};

TEST_P(DisposicionTabla, Centros) {
    const auto& c = GetParam();
    TGrafo g = Construye(c.radios, c.aristas);
    // Starts from the opposite of the expected value, so the later check passes only if the layout
    // itself writes ordenacion.
    g.ordenacion = c.vertical ? 0 : 1;
    if (c.vertical)
        g.ReordenaVertical();
    else
        g.ReordenaHorizontal();
    EXPECT_EQ(g.ordenacion, c.vertical ? 1 : 0);
    EXPECT_EQ(Centros(g), c.centros);
    // Edges must stay in insertion order with just their ends translated. In the renumera cases
    // old nodes 1, 3, 0, 2 become 0, 1, 2, 3, so {1, 0} turns into {0, 2} and {3, 2} into {1, 3}.
    std::vector<Par> aristas;
    for (int k = 0; k < g.Aristas(); ++k)
        aristas.emplace_back(g.Arista(k).origen, g.Arista(k).destino);
    EXPECT_EQ(aristas, c.quedan);
    for (int i = 0; i < g.Nodos(); ++i) EXPECT_EQ(g.Nodo(i).numero, i);
}

// With radius 30 the half cell is s = 3*30/2 = 45 and neighbours lie 2*s = 90 apart, y growing
// more negative downwards. A level narrower than the widest one is centred: in abanico_vertical
// two nodes span 180, so the lone root sits at x = 90. The horizontal cases swap the roles of the
// axes.
INSTANTIATE_TEST_SUITE_P(
    Tabla, DisposicionTabla,
    ::testing::Values(CasoDisposicion{"cadena_vertical",
                                      {30, 30, 30},
                                      {{0, 1}, {1, 2}},
                                      true,
                                      {{45, -45}, {45, -135}, {45, -225}},
                                      {{0, 1}, {1, 2}}},
                      CasoDisposicion{"cadena_horizontal",
                                      {30, 30, 30},
                                      {{0, 1}, {1, 2}},
                                      false,
                                      {{45, -45}, {135, -45}, {225, -45}},
                                      {{0, 1}, {1, 2}}},
                      CasoDisposicion{"abanico_vertical",
                                      {30, 30, 30},
                                      {{0, 1}, {0, 2}},
                                      true,
                                      {{90, -45}, {45, -135}, {135, -135}},
                                      {{0, 1}, {0, 2}}},
                      CasoDisposicion{"abanico_horizontal",
                                      {30, 30, 30},
                                      {{0, 1}, {0, 2}},
                                      false,
                                      {{45, -90}, {135, -45}, {135, -135}},
                                      {{0, 1}, {0, 2}}},
                      // Levels (1, 0, 1, 0): the roots come first, index order within a level.
                      CasoDisposicion{"renumera_horizontal",
                                      {30, 30, 30, 30},
                                      {{1, 0}, {3, 2}},
                                      false,
                                      {{45, -45}, {45, -135}, {135, -45}, {135, -135}},
                                      {{0, 2}, {1, 3}}},
                      CasoDisposicion{"renumera_vertical",
                                      {30, 30, 30, 30},
                                      {{1, 0}, {3, 2}},
                                      true,
                                      {{45, -45}, {135, -45}, {45, -135}, {135, -135}},
                                      {{0, 2}, {1, 3}}},
                      // Only node 0's radius sets the spacing: s = 30.
                      CasoDisposicion{"radio_del_primero",
                                      {20, 80, 80},
                                      {{0, 1}, {0, 2}},
                                      false,
                                      {{30, -60}, {90, -30}, {90, -90}},
                                      {{0, 1}, {0, 2}}}),
    prueba::PorNombre());

// With no nodes there is no first radius to derive the spacing from, yet both layouts must return
// normally and still record their direction.
TEST_F(Disposicion, SinNodos) {
    TGrafo g;
    g.ReordenaHorizontal();
    EXPECT_EQ(g.ordenacion, 0);
    g.ReordenaVertical();
    EXPECT_EQ(g.ordenacion, 1);
}

struct CasoEncoge {
    const char* nombre;
    // Bounds the extent of the widest level in both directions, including the horizontal layout,
    // where a level runs along y.
    int limiteX;
    bool vertical;
    int radioInicial;
    int radio;      // of every node afterwards
    Point primero;  // centre of node 0
    Point segundo;  // centre of node 1
    Point ultimo;   // centre of node 399
};

class DisposicionEncoge : public Disposicion, public ::testing::WithParamInterface<CasoEncoge> {};

// 400 nodes on one level. Radius 30: 2*45*400 = 36000 exceeds 32000, so every
// radius becomes (2*(32000/800))/3 = 26 and s = 39.
TEST_P(DisposicionEncoge, NivelMasAncho) {
    const auto& c = GetParam();
    // The layout reads this global while it runs, so it has to be set before the call.
    LimiteX = c.limiteX;
    TGrafo g = Construye(std::vector<int>(400, c.radioInicial), {});
    if (c.vertical)
        g.ReordenaVertical();
    else
        g.ReordenaHorizontal();
    // Stops at the first wrong radius, since the expected centres are derived from it and would
    // all be off as well.
    for (int i = 0; i < g.Nodos(); ++i) ASSERT_EQ(g.Nodo(i).radio, c.radio) << i;
    EXPECT_EQ(g.Nodo(0).punto, c.primero);
    EXPECT_EQ(g.Nodo(1).punto, c.segundo);
    // The far end shows that the shrunk level fits: 39 + 78*399 = 31161, plus the half cell 39,
    // gives 31200, under 32000.
    EXPECT_EQ(g.Nodo(399).punto, c.ultimo);
}

// The justo cases pin the comparison as strict: radius 31 gives s = 93/2 = 46 after truncation,
// and a level of exactly 36800 keeps its size. In limite_ancho the 36000 needed is far below the
// limit, so radius 30 stays.
INSTANTIATE_TEST_SUITE_P(
    Tabla, DisposicionEncoge,
    ::testing::Values(
        CasoEncoge{"vertical", 32000, true, 30, 26, {39, -39}, {117, -39}, {39 + 78 * 399, -39}},
        CasoEncoge{"horizontal", 32000, false, 30, 26, {39, -39}, {39, -117}, {39, -39 - 78 * 399}},
        // Exactly 2*s*m = 2*46*400: it fits (shrinking would give radius 30).
        CasoEncoge{
            "justo_horizontal", 36800, false, 31, 31, {46, -46}, {46, -138}, {46, -46 - 92 * 399}},
        CasoEncoge{
            "justo_vertical", 36800, true, 31, 31, {46, -46}, {138, -46}, {46 + 92 * 399, -46}},
        CasoEncoge{
            "limite_ancho", 2147482647, true, 30, 30, {45, -45}, {135, -45}, {45 + 90 * 399, -45}}),
    prueba::PorNombre());

// Very many levels or huge radii place nodes beyond the int range: the
// coordinates saturate instead of wrapping.
TEST_F(Disposicion, CoordenadasSaturadas) {
    LimiteX = 2147482647;
    // A chain puts one node on each level, so the widest level counts 1 and the levels advance
    // along x.
    TGrafo g = Construye({1000000000, 1000000000, 1000000000}, {{0, 1}, {1, 2}});
    g.ReordenaHorizontal();
    // 2*s*1 = 3e9 exceeds LimiteX: radius (2*(LimiteX/2))/3, s = 3/2 of it.
    const int r = (2 * (2147482647 / 2)) / 3;
    // The product 3*r is 2147482644, which still fits an int, so the expected value itself does
    // not overflow; s is 1073741322.
    const int s = (3 * r) / 2;
    EXPECT_EQ(g.Nodo(0).radio, r);
    EXPECT_EQ(g.Nodo(0).punto, Point(s, -s));
    // The exact x would be 3*s = 3221223966 here and 5*s for node 2, both past INT_MAX, so the two
    // centres coincide at the clamped value while y remains exact.
    EXPECT_EQ(g.Nodo(1).punto, Point(INT_MAX, -s));
    EXPECT_EQ(g.Nodo(2).punto, Point(INT_MAX, -s));
}

}  // namespace
