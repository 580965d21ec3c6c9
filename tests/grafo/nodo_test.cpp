/*
 * Checks graph nodes and edges one at a time: their initial state, the box that centre, radius and
 * zoom give on screen, the hit test and rectangle selection that depend on it, editing through a
 * scripted dialog, and the mapping between task texts and their enum. The tables share one node at
 * (100, -200) with radius 30, so its box at zoom 1 runs from (70, -230) to (130, -170) and the
 * expected results can be worked out by hand.
 */
#include "grafo/nodo.h"

#include <gtest/gtest.h>

#include <vector>

#include "grafo/arista.h"
#include "grafo/dialogos.h"
#include "plataforma/ui.h"

namespace {

TNodo NodoEn(int x, int y, int radio = 30) {
    TNodo n;
    n.punto = plat::Point(x, y);
    n.radio = radio;
    return n;
}

// Both constructors must leave the centre at (-1, -1); the one that takes data must not skip that
// initial value.
TEST(Nodo, Construccion) {
    TNodo n;
    EXPECT_EQ(n.color, 0u);
    EXPECT_EQ(n.nivel, 0);
    EXPECT_EQ(n.radio, 30);
    EXPECT_EQ(n.numero, 0);
    EXPECT_EQ(n.seleccion, 0);
    EXPECT_EQ(n.punto, plat::Point(-1, -1));
    TNodo::TData d;
    d.nombre = "x";
    TNodo m(d);
    EXPECT_EQ(m.Valor().nombre, "x");
    EXPECT_EQ(m.punto, plat::Point(-1, -1));
    EXPECT_STREQ(n.GetRuntimeClass()->name, "TNodo");
    EXPECT_NE(plat::ClassRegistry::Create("TNodo"), nullptr);
}

struct CasoDentro {
    int x, y;
    double zoom;
    int dentro;
};

class NodoDentro : public ::testing::TestWithParam<CasoDentro> {};

// Left and top edges belong to the box, right and bottom ones do not: at zoom 1, x runs from 70 to
// 129 and y from -230 to -171. Zoom scales centre and radius but not the point, which is already
// in screen coordinates; at 0.5 the ranges are 35 to 64 and -115 to -86.
TEST_P(NodoDentro, CajaSemiabierta) {
    const auto& c = GetParam();
    TNodo n = NodoEn(100, -200);
    EXPECT_EQ(n.Dentro(plat::Point(c.x, c.y), c.zoom), c.dentro) << c.x << ", " << c.y;
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, NodoDentro,
    ::testing::Values(CasoDentro{70, -230, 1.0, 1}, CasoDentro{129, -171, 1.0, 1},
                      CasoDentro{130, -200, 1.0, 0},  // right edge
                      CasoDentro{100, -170, 1.0, 0},  // bottom edge
                      CasoDentro{69, -200, 1.0, 0}, CasoDentro{35, -115, 0.5, 1},
                      CasoDentro{64, -86, 0.5, 1}, CasoDentro{65, -100, 0.5, 0}));

TEST(Nodo, CajaConZoom) {
    TNodo n = NodoEn(100, -200);
    // Called for its side effect: the zoomed box is left in rect even though the point misses it.
    n.Dentro(plat::Point(0, 0), 0.5);
    EXPECT_EQ(n.rect, plat::Rect(35, -115, 65, -85));
    // Truncation toward zero, not down.
    TNodo m = NodoEn(-1, -1, 2);
    // The left edge falls at -1.5 and becomes -1, where rounding down would give -2; the right
    // edge falls at 0.5 and becomes 0.
    EXPECT_EQ(m.Caja(0.5), plat::Rect(-1, -1, 0, 0));
    // Extreme coordinates saturate instead of overflowing.
    TNodo g = NodoEn(2147483647, -2147483647 - 1, 30);
    // At zoom 10 the edges are about ten times the int range, and converting such a double to int
    // is undefined, so they have to be clamped first.
    plat::Rect r = g.Caja(10.0);
    EXPECT_EQ(r.right, 2147483647);
    EXPECT_EQ(r.top, -2147483647 - 1);
}

struct CasoSeleccion {
    plat::Rect r;
    int seleccion;
};

class NodoSeleccion : public ::testing::TestWithParam<CasoSeleccion> {};

// The rectangle must contain the whole box, but here shared edges count, unlike in the hit test.
// The failing cases each pull one side in by a single unit, so a check that forgets a side is
// caught.
TEST_P(NodoSeleccion, CajaEnteraDentro) {
    TNodo n = NodoEn(100, -200);
    EXPECT_EQ(n.Seleccion(GetParam().r, 1.0), GetParam().seleccion);
    // An already selected node stays selected whatever the rectangle.
    EXPECT_EQ(n.Seleccion(plat::Rect(0, 0, 1, 1), 1.0), n.seleccion);
}

INSTANTIATE_TEST_SUITE_P(Tabla, NodoSeleccion,
                         ::testing::Values(CasoSeleccion{{70, -230, 130, -170}, 1},  // touching
                                           CasoSeleccion{{0, -300, 200, 0}, 1},
                                           CasoSeleccion{{71, -230, 130, -170}, 0},
                                           CasoSeleccion{{70, -229, 130, -170}, 0},
                                           CasoSeleccion{{70, -230, 129, -170}, 0},
                                           CasoSeleccion{{70, -230, 130, -171}, 0}));

TEST(Nodo, EditarAbreElDialogoSoloEnElNodo) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    ui.OnDialog("EntradaProceso", [](plat::DialogModel& d) {
        auto& e = dynamic_cast<EntradaProceso&>(d);
        e.nombre = "Nuevo";
        e.tmin = 3;
        return plat::Answer::Ok;
    });
    TNodo n = NodoEn(100, -200);
    n.Valor().nombre = "Viejo";
    n.Editar(plat::Point(0, 0), 1.0);
    EXPECT_TRUE(ui.dialogs.empty());
    n.Editar(plat::Point(100, -200), 1.0);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    EXPECT_EQ(n.Valor().nombre, "Nuevo");
    EXPECT_EQ(n.Valor().tmin, 3);

    // The handler changes the model and then cancels; the node must keep the name accepted before,
    // so fields are copied back only on Ok.
    ui.OnDialog("EntradaProceso", [](plat::DialogModel& d) {
        dynamic_cast<EntradaProceso&>(d).nombre = "Descartado";
        return plat::Answer::Cancel;
    });
    n.Editar(plat::Point(100, -200), 1.0);
    EXPECT_EQ(n.Valor().nombre, "Nuevo");
}

// Equality looks at the two ends and their order; the cost takes no part, so two edges with
// different costs still compare equal.
TEST(Arista, IgualdadPorExtremos) {
    TArista a(2, 5);
    TArista b(2, 5);
    b.coste = 9;
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a != TArista(5, 2));
    TArista p(plat::Point(3, 4));
    EXPECT_EQ(p.origen, 3);
    EXPECT_EQ(p.destino, 4);
    EXPECT_EQ(p.coste, 0);
}

// Both end nodes must be selected for the edge to become so. Ends are indexes into the vector: 7
// is past its three nodes and must yield 0 without being read, even with node 0 selected.
TEST(Arista, SeleccionPorSusExtremos) {
    std::vector<TNodo> nodos(3);
    nodos[2].seleccion = 1;
    TArista a(0, 2);
    EXPECT_EQ(a.Seleccion(nodos), 0);
    nodos[0].seleccion = 1;
    EXPECT_EQ(a.Seleccion(nodos), 1);
    nodos[0].seleccion = 0;
    EXPECT_EQ(a.Seleccion(nodos), 1);  // never cleared
    TArista fuera(0, 7);
    nodos[0].seleccion = 1;
    EXPECT_EQ(fuera.Seleccion(nodos), 0);
}

}  // namespace

namespace {

struct CasoClase {
    const char* texto;
    ClaseTarea clase;
};

class ClaseDeTexto : public ::testing::TestWithParam<CasoClase> {};

// The match is exact: case, surrounding spaces, word order and missing or extra letters all lead
// to kOtra. That kind is left out of the round trip because many texts map to it, so "GPU" could
// not be recovered.
TEST_P(ClaseDeTexto, ByteAByte) {
    const CasoClase& c = GetParam();
    EXPECT_EQ(ClaseDe(c.texto), c.clase) << '"' << c.texto << '"';
    TNodo::TData d;
    d.tipo = c.texto;
    EXPECT_EQ(d.Clase(), c.clase);
    // The three kinds go back to their texts.
    if (c.clase != ClaseTarea::kOtra) {
        EXPECT_EQ(TextoDe(c.clase), c.texto);
        EXPECT_EQ(ClaseDe(TextoDe(c.clase)), c.clase);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, ClaseDeTexto,
    ::testing::Values(CasoClase{"CPU", ClaseTarea::kCPU}, CasoClase{"TAPI", ClaseTarea::kTAPI},
                      CasoClase{"CPU/TAPI", ClaseTarea::kCPUTAPI}, CasoClase{"", ClaseTarea::kOtra},
                      CasoClase{"cpu", ClaseTarea::kOtra}, CasoClase{"CPU ", ClaseTarea::kOtra},
                      CasoClase{" CPU", ClaseTarea::kOtra},
                      CasoClase{"TAPI/CPU", ClaseTarea::kOtra},
                      CasoClase{"CPU/TAP", ClaseTarea::kOtra}, CasoClase{"TAP", ClaseTarea::kOtra},
                      CasoClase{"CPU/TAPIX", ClaseTarea::kOtra},
                      CasoClase{"GPU", ClaseTarea::kOtra}));

TEST(ClaseTarea, OtraNoTieneTexto) {
    EXPECT_EQ(TextoDe(ClaseTarea::kOtra), "");
}

}  // namespace
