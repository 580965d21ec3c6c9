// Hit tests, selection, moves, copy, cut and paste.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "ayuda.h"
#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "plataforma/ui.h"

namespace {

using Par = std::pair<int, int>;
using plat::Point;

// Base of the suites below. Its static helpers turn a graph into plain vectors of indices, pairs
// or points, so that a whole state is compared at once and a failure prints it.
class Seleccion : public ::testing::Test {
  protected:
    // Nodes of radius 30 at the given centres, then edges of cost 0.
    static void Construye(TGrafo& g, const std::vector<Point>& centros,
                          const std::vector<Par>& aristas = {}) {
        // Nodes get indices 0, 1, 2 and so on in the order of centros, and the tests refer to them
        // by these indices.
        for (Point p : centros) {
            TNodo n;
            n.punto = p;
            g.Add(n, 1.0, 30);
        }
        // Edges have to follow the nodes, because they name their ends by index and Add refuses an
        // edge whose ends are not in the graph.
        for (auto [o, d] : aristas) {
            TArista a(o, d);
            g.Add(a, 1.0, 0);
        }
    }
    // Indices come out in ascending order, so the expected lists must be written that way too.
    static std::vector<int> NodosSeleccionados(const TGrafo& g) {
        std::vector<int> v;
        for (int i = 0; i < g.Nodos(); ++i)
            if (g.Nodo(i).seleccion) v.push_back(i);
        return v;
    }
    static std::vector<int> AristasSeleccionadas(const TGrafo& g) {
        std::vector<int> v;
        for (int k = 0; k < g.Aristas(); ++k)
            if (g.Arista(k).seleccion) v.push_back(k);
        return v;
    }
    // Keeps the storage order of the edges; the cut and paste tests check that order along with
    // the renumbered ends.
    static std::vector<Par> Aristas(const TGrafo& g) {
        std::vector<Par> v;
        for (int k = 0; k < g.Aristas(); ++k)
            v.emplace_back(g.Arista(k).origen, g.Arista(k).destino);
        return v;
    }
    static std::vector<Point> Centros(const TGrafo& g) {
        std::vector<Point> v;
        for (int i = 0; i < g.Nodos(); ++i) v.push_back(g.Nodo(i).punto);
        return v;
    }
    // Sets flags without clearing earlier ones and leaves the edges alone. Tests that need
    // selected edges must mark them or call Seleccionar.
    static void Selecciona(TGrafo& g, const std::vector<int>& nodos) {
        for (int i : nodos) g.Nodo(i).seleccion = 1;
    }

    // ui is declared before instalada, which is built from it. Members are destroyed in reverse
    // order, so ui outlives the object that refers to it.
    plat::ScriptedUi ui;
    plat::ScopedUi instalada{ui};
    TGrafo g;

  private:
    prueba::LimitesGuardados limites_;
};

// Node 2 overlaps node 0 and is drawn over it.
const std::vector<Point> kSolapados{{100, -200}, {500, -200}, {110, -200}};

// nodo is the index expected from Dentro, or -1 when no node is hit.
struct CasoDentro {
    const char* nombre;
    Point p;
    double zoom;
    int nodo;
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class SeleccionDentro : public Seleccion, public ::testing::WithParamInterface<CasoDentro> {};

// Where nodes overlap, the highest index must win, since that node is drawn last and is the one
// the user sees.
TEST_P(SeleccionDentro, UltimoDibujado) {
    const auto& c = GetParam();
    Construye(g, kSolapados);
    EXPECT_EQ(g.Dentro(c.p, c.zoom), c.nodo);
}

// The hit area is the square around the circle, with left and top edges inside and right and
// bottom edges outside. Node 0 covers x from 70 up to but not including 130, node 2 from 80 up to
// 140, so 135 hits node 2 and 140 misses. The point is in zoomed coordinates: at 0.5 node 0 starts
// at (35, -115) and its bottom edge, -85, is already outside.
INSTANTIATE_TEST_SUITE_P(Tabla, SeleccionDentro,
                         ::testing::Values(CasoDentro{"solo_el_primero", {70, -230}, 1.0, 0},
                                           CasoDentro{"ambos", {100, -200}, 1.0, 2},
                                           CasoDentro{"solo_el_ultimo", {135, -200}, 1.0, 2},
                                           CasoDentro{"borde_derecho", {140, -200}, 1.0, -1},
                                           CasoDentro{"otro", {500, -200}, 1.0, 1},
                                           CasoDentro{"zoom_esquina", {35, -115}, 0.5, 0},
                                           CasoDentro{"zoom_ambos", {50, -100}, 0.5, 2},
                                           CasoDentro{"zoom_fuera", {35, -85}, 0.5, -1}),
                         prueba::PorNombre());

TEST_F(Seleccion, DentroSinNodos) {
    EXPECT_EQ(g.Dentro(Point(0, 0), 1.0), -1);
}

// resultado is 1 when something is selected after the call and 0 otherwise; nodos and aristas are
// the complete selection expected then.
struct CasoRectangulo {
    const char* nombre;
    std::vector<int> antes;  // nodes selected beforehand
    plat::Rect r;
    double zoom;
    int resultado;
    std::vector<int> nodos;
    std::vector<int> aristas;
};

class SeleccionRectangulo : public Seleccion,
                            public ::testing::WithParamInterface<CasoRectangulo> {};

// Nodes (100,-200), (300,-200), (300,-400); edges 0->1, 1->2, 0->2.
TEST_P(SeleccionRectangulo, NodosDentroYAristasEntreEllos) {
    const auto& c = GetParam();
    Construye(g, {{100, -200}, {300, -200}, {300, -400}}, {{0, 1}, {1, 2}, {0, 2}});
    Selecciona(g, c.antes);
    // Nodes are settled before edges, because an edge becomes selected when both its ends are, no
    // matter whether the rectangle or an earlier selection chose them.
    EXPECT_EQ(g.Seleccionar(c.r, c.zoom), c.resultado);
    EXPECT_EQ(NodosSeleccionados(g), c.nodos);
    EXPECT_EQ(AristasSeleccionadas(g), c.aristas);
}

// A node must fit whole, borders included. Nodes 0 and 1 span x from 70 to 330, so a right side of
// 330 takes both and 329 loses node 1. The corners may come swapped on one axis or both, as when
// dragging up or left. In the zoom row the same limits are halved: 35 and 165.
INSTANTIATE_TEST_SUITE_P(
    Tabla, SeleccionRectangulo,
    ::testing::Values(
        CasoRectangulo{"justo", {}, {70, -230, 330, -170}, 1.0, 1, {0, 1}, {0}},
        CasoRectangulo{"invertido", {}, {330, -170, 70, -230}, 1.0, 1, {0, 1}, {0}},
        CasoRectangulo{"medio_invertido", {}, {70, -170, 330, -230}, 1.0, 1, {0, 1}, {0}},
        CasoRectangulo{"corta_uno", {}, {70, -230, 329, -170}, 1.0, 1, {0}, {}},
        CasoRectangulo{"vacio", {}, {1000, 1000, 2000, 2000}, 1.0, 0, {}, {}},
        CasoRectangulo{"todo", {}, {0, -500, 400, 0}, 1.0, 1, {0, 1, 2}, {0, 1, 2}},
        CasoRectangulo{"zoom", {}, {35, -115, 165, -85}, 0.5, 1, {0, 1}, {0}},
        // The test never deselects; a previous selection counts.
        CasoRectangulo{"previa", {2}, {1000, 1000, 2000, 2000}, 1.0, 1, {2}, {}},
        CasoRectangulo{
            "previa_completa", {2}, {70, -230, 330, -170}, 1.0, 1, {0, 1, 2}, {0, 1, 2}}),
    prueba::PorNombre());

TEST_F(Seleccion, SeleccionarTodoYNada) {
    EXPECT_EQ(g.Seleccionar(), 0);
    TGrafo soloAristas;  // as a file may bring
    // Reemplaza takes the edge as given although its ends do not exist. Select-all must then
    // answer 1 on the strength of an edge alone, without looking up its nodes.
    soloAristas.Reemplaza({}, {TArista(0, 1)});
    EXPECT_EQ(soloAristas.Seleccionar(), 1);
    EXPECT_EQ(AristasSeleccionadas(soloAristas), std::vector<int>{0});

    Construye(g, {{100, -200}, {300, -200}}, {{0, 1}});
    EXPECT_EQ(g.Seleccionar(), 1);
    EXPECT_EQ(NodosSeleccionados(g), (std::vector<int>{0, 1}));
    EXPECT_EQ(AristasSeleccionadas(g), std::vector<int>{0});
    // Clears edges as well as nodes; a leftover edge flag would be seen by later operations on the
    // selection.
    g.Deseleccionar();
    EXPECT_TRUE(NodosSeleccionados(g).empty());
    EXPECT_TRUE(AristasSeleccionadas(g).empty());
}

// d is the displacement asked for. resultado is 1 when the move is accepted and 0 when it is
// refused, and centros lists the centres of all nodes afterwards, moved or not.
struct CasoMover {
    const char* nombre;
    std::vector<int> seleccion;
    plat::Size d;
    int resultado;
    std::vector<Point> centros;
};

class SeleccionMover : public Seleccion, public ::testing::WithParamInterface<CasoMover> {};

// With radius 30, node 1 is the tight one: it has 90 units to its left before its centre reaches x
// = 30.
const std::vector<Point> kParaMover{{200, -200}, {120, -200}, {400, -400}};

// A refused move must leave every centre as it was, including those of nodes handled before the
// one that failed.
TEST_P(SeleccionMover, TodosONinguno) {
    const auto& c = GetParam();
    Construye(g, kParaMover);
    Selecciona(g, c.seleccion);
    EXPECT_EQ(g.Mover(c.d), c.resultado);
    EXPECT_EQ(Centros(g), c.centros);
}

// A centre must stay strictly beyond the radius from the axes and strictly within the limits: 120
// - 89 = 31 passes and 120 - 90 = 30 does not, 400 + 31599 = 31999 passes and 32000 does not. In
// deshace_saltando node 0 fits at 31850 but node 2 would reach 32050, and undoing must skip the
// unselected node 1. The INT_MAX and INT_MIN rows would overflow a plain int sum, so the test has
// to be made without one; with no selection nothing is added and even those values are accepted.
INSTANTIATE_TEST_SUITE_P(
    Tabla, SeleccionMover,
    ::testing::Values(
        CasoMover{"aceptado", {0, 2}, {50, -50}, 1, {{250, -250}, {120, -200}, {450, -450}}},
        // Node 0 moves, node 1 would reach x = 20 <= 30: node 0 goes back.
        CasoMover{"deshace", {0, 1}, {-100, 0}, 0, kParaMover},
        CasoMover{"deshace_saltando", {0, 2}, {31650, 0}, 0, kParaMover},
        CasoMover{"x_justo", {1}, {-89, 0}, 1, {{200, -200}, {31, -200}, {400, -400}}},
        CasoMover{"x_igual_al_radio", {1}, {-90, 0}, 0, kParaMover},
        CasoMover{"y_justo", {0}, {0, 169}, 1, {{200, -31}, {120, -200}, {400, -400}}},
        CasoMover{"y_igual_al_radio", {0}, {0, 170}, 0, kParaMover},
        CasoMover{"limite_x_justo", {2}, {31599, 0}, 1, {{200, -200}, {120, -200}, {31999, -400}}},
        CasoMover{"limite_x", {2}, {31600, 0}, 0, kParaMover},
        CasoMover{"limite_y_justo", {2}, {0, -31599}, 1, {{200, -200}, {120, -200}, {400, -31999}}},
        CasoMover{"limite_y", {2}, {0, -31600}, 0, kParaMover},
        CasoMover{"sin_seleccion", {}, {INT_MAX, INT_MIN}, 1, kParaMover},
        CasoMover{"desborde_positivo", {0, 2}, {INT_MAX, 0}, 0, kParaMover},
        CasoMover{"desborde_negativo", {0, 2}, {INT_MIN, INT_MIN}, 0, kParaMover}),
    prueba::PorNombre());

// The limits lie 1000 short of the int range, where narrower arithmetic would lose digits.
// 2147482000 + 647 equals LimiteX and is refused; 646 stops one short of it and is accepted, on
// both axes.
TEST_F(Seleccion, MoverConLimitesAnchos) {
    LimiteX = 2147482647;
    LimiteY = -2147482647;
    Construye(g, {{2147482000, -2147482000}});
    Selecciona(g, {0});
    EXPECT_EQ(g.Mover(plat::Size(647, 0)), 0);
    EXPECT_EQ(g.Mover(plat::Size(646, -646)), 1);
    EXPECT_EQ(g.Nodo(0).punto, Point(2147482646, -2147482646));
}

// Nodes 2 and 5 of six with the edge 2 -> 5 (cost 7): the copy has nodes 0
// and 1 and the edge 0 -> 1, and the source nodes carry the numbers 0 and 1.
TEST_F(Seleccion, CopiarReescribeIndices) {
    Construye(g, {{100, -100}, {200, -100}, {300, -100}, {400, -100}, {500, -100}, {600, -100}},
              {{0, 2}, {2, 5}, {3, 5}});
    g.CosteArista(1, 7);
    // Radius, colour and type are set on different nodes so that the copy shows both that whole
    // nodes are carried over and that their order is kept.
    g.Nodo(2).radio = 40;
    g.Nodo(5).color = 0x00FF0000;
    g.Nodo(5).valor.tipo = "TAPI";
    Selecciona(g, {2, 5});
    // The empty rectangle contains no node, so nodes 2 and 5 stay the only ones selected. Edges 0
    // -> 2 and 3 -> 5 have one unselected end each and are not taken.
    g.Seleccionar(plat::Rect(), 1.0);  // selects the edges between them
    ASSERT_EQ(AristasSeleccionadas(g), std::vector<int>{1});

    auto copia = g.Copiar();
    ASSERT_NE(copia, nullptr);
    ASSERT_EQ(copia->Nodos(), 2);
    EXPECT_EQ(Centros(*copia), (std::vector<Point>{{300, -100}, {600, -100}}));
    EXPECT_EQ(Aristas(*copia), (std::vector<Par>{{0, 1}}));
    EXPECT_EQ(copia->Coste(0, 1), 7);
    EXPECT_EQ(AristasSeleccionadas(*copia), std::vector<int>{0});
    EXPECT_EQ(NodosSeleccionados(*copia), (std::vector<int>{0, 1}));
    EXPECT_EQ(copia->Nodo(0).numero, 0);
    EXPECT_EQ(copia->Nodo(1).numero, 1);
    EXPECT_EQ(copia->Nodo(0).radio, 40);
    EXPECT_EQ(copia->Nodo(1).color, 0x00FF0000u);
    EXPECT_EQ(copia->Nodo(1).valor.tipo, "TAPI");
    // Levels come along as they were (node 5 is two edges deep in the source).
    EXPECT_EQ(copia->Nodo(0).nivel, 1);
    // Counted within the copy alone this node would be at level 1, so the 2 shows that copying
    // does not recompute levels.
    EXPECT_EQ(copia->Nodo(1).nivel, 2);

    // Copying writes to its source: numero of nodes 2 and 5 becomes their index in the copy. After
    // a copy numero can repeat, as 0 and 1 do here, and is no longer the index of a node.
    std::vector<int> numeros;
    for (int i = 0; i < g.Nodos(); ++i) numeros.push_back(g.Nodo(i).numero);
    EXPECT_EQ(numeros, (std::vector<int>{0, 1, 0, 3, 4, 1}));
    EXPECT_EQ(g.Nodos(), 6);
    EXPECT_EQ(g.Aristas(), 3);
    EXPECT_TRUE(ui.messages.empty());
}

// A selected edge with an unselected end, and a negative cost, come only from
// outside the editor: the first is left out, the second is kept without
// asking for a cost.
TEST_F(Seleccion, CopiarAristasRaras) {
    Construye(g, {{100, -100}, {200, -100}, {300, -100}}, {{0, 1}, {1, 2}});
    g.Arista(0).coste = -5;
    Selecciona(g, {0, 1});
    // The flags are set by hand because edge 1 ends at node 2, which is not selected; a call to
    // Seleccionar would not select it.
    g.Arista(0).seleccion = 1;
    g.Arista(1).seleccion = 1;
    auto copia = g.Copiar();
    EXPECT_EQ(copia->Nodos(), 2);
    EXPECT_EQ(Aristas(*copia), (std::vector<Par>{{0, 1}}));
    EXPECT_EQ(copia->Arista(0).coste, -5);
    EXPECT_TRUE(ui.dialogs.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// Copying nothing yields an empty graph that can be used, not a null pointer.
TEST_F(Seleccion, CopiarSinSeleccion) {
    Construye(g, {{100, -100}, {200, -100}}, {{0, 1}});
    auto copia = g.Copiar();
    EXPECT_EQ(copia->Nodos(), 0);
    EXPECT_EQ(copia->Aristas(), 0);
    EXPECT_EQ(copia->ordenacion, 1);
}

// Indices shift when nodes go, so the nodes left are identified by position: 3 stands for the node
// at x = 300. The ends in aristas are the new indices.
struct CasoCortar {
    const char* nombre;
    std::vector<int> seleccion;
    std::vector<int> quedan;  // x / 100 of the nodes left, in order
    std::vector<Par> aristas;
    std::vector<int> niveles;
};

class SeleccionCortar : public Seleccion, public ::testing::WithParamInterface<CasoCortar> {};

// Nodes at x = 100 .. 500, edges 0->1, 1->2, 2->3, 3->4, 0->4.
TEST_P(SeleccionCortar, BorraLosSeleccionados) {
    const auto& c = GetParam();
    Construye(g, {{100, -100}, {200, -100}, {300, -100}, {400, -100}, {500, -100}},
              {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}});
    Selecciona(g, c.seleccion);
    g.Cortar();
    // Position and level are gathered in one pass, so entry i of both lists belongs to the same
    // remaining node.
    std::vector<int> quedan;
    std::vector<int> niveles;
    for (int i = 0; i < g.Nodos(); ++i) {
        quedan.push_back(g.Nodo(i).punto.x / 100);
        niveles.push_back(g.Nodo(i).nivel);
    }
    EXPECT_EQ(quedan, c.quedan);
    EXPECT_EQ(Aristas(g), c.aristas);
    EXPECT_EQ(niveles, c.niveles);
    EXPECT_TRUE(ui.messages.empty());
}

// Removing a node drops the edges that touch it and lowers the higher indices in the rest. For {1,
// 3} the old nodes 0, 2 and 4 become 0, 1 and 2, and 0 -> 4 survives as 0 -> 2. Two neighbours
// test that the node sliding into a freed place is not passed over. Levels are computed again:
// without node 0, the old node 1 falls from level 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Tabla, SeleccionCortar,
    ::testing::Values(CasoCortar{"no_adyacentes", {1, 3}, {1, 3, 5}, {{0, 2}}, {0, 0, 1}},
                      CasoCortar{"seguidos", {1, 2}, {1, 4, 5}, {{1, 2}, {0, 2}}, {0, 0, 1}},
                      CasoCortar{
                          "primero", {0}, {2, 3, 4, 5}, {{0, 1}, {1, 2}, {2, 3}}, {0, 1, 2, 3}},
                      CasoCortar{"ninguno",
                                 {},
                                 {1, 2, 3, 4, 5},
                                 {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {0, 4}},
                                 {0, 1, 2, 3, 4}},
                      CasoCortar{"todos", {0, 1, 2, 3, 4}, {}, {}, {}}),
    prueba::PorNombre());

// A two-node graph with 0 -> 1 pasted into three nodes: nodes 3 and 4 and the
// edge 3 -> 4.
TEST_F(Seleccion, PegarDesplazaIndices) {
    Construye(g, {{100, -100}, {200, -100}, {300, -100}}, {{0, 1}});
    TGrafo otro;
    Construye(otro, {{700, -700}, {800, -800}}, {{0, 1}});
    otro.CosteArista(0, 4);
    // The selection travels with the pasted nodes, so just one of the two is marked to tell
    // copying the flag from selecting everything pasted.
    otro.Nodo(1).seleccion = 1;
    otro.Nodo(1).radio = 50;
    g.Pegar(otro);
    ASSERT_EQ(g.Nodos(), 5);
    EXPECT_EQ(g.Nodo(3).punto, Point(700, -700));
    EXPECT_EQ(g.Nodo(4).punto, Point(800, -800));
    EXPECT_EQ(g.Nodo(4).radio, 50);
    EXPECT_EQ(NodosSeleccionados(g), std::vector<int>{4});
    EXPECT_EQ(g.Nodo(3).numero, 3);
    EXPECT_EQ(g.Nodo(4).numero, 4);
    EXPECT_EQ(otro.Nodo(0).numero, 3);  // Add numbers the node passed
    EXPECT_EQ(otro.Nodo(1).numero, 4);
    // The ends are shifted by 3, the number of nodes before the paste; without the shift the
    // second edge would repeat 0 -> 1.
    EXPECT_EQ(Aristas(g), (std::vector<Par>{{0, 1}, {3, 4}}));
    EXPECT_EQ(g.Coste(3, 4), 4);
    EXPECT_EQ(g.Nodo(4).nivel, 1);
    EXPECT_TRUE(ui.messages.empty());
}

// Source and target are the same object, so the amounts to copy must be fixed before the first
// addition. A loop that read the growing counts would go on copying its own results.
TEST_F(Seleccion, PegarEnSiMismo) {
    Construye(g, {{100, -100}, {200, -100}}, {{0, 1}});
    g.Pegar(g);
    EXPECT_EQ(g.Nodos(), 4);
    EXPECT_EQ(Aristas(g), (std::vector<Par>{{0, 1}, {2, 3}}));
}

// Ends that are no nodes of the pasted graph (a file may bring them) are
// refused by the cycle test, however large.
TEST_F(Seleccion, PegarExtremosInexistentes) {
    Construye(g, {{100, -100}, {200, -100}, {300, -100}});
    TGrafo otro;
    // Reemplaza stores the four edges unchecked. The first becomes 3 -> 4. The end 7 lies beyond
    // the five nodes even after the shift, and INT_MAX plus 3 does not fit in an int, so such ends
    // need care before the shift is applied. Three refusals give three messages.
    otro.Reemplaza(std::vector<TNodo>(2),
                   {TArista(0, 1), TArista(0, 7), TArista(INT_MAX, 1), TArista(1, INT_MIN)});
    g.Pegar(otro);
    EXPECT_EQ(g.Nodos(), 5);
    EXPECT_EQ(Aristas(g), (std::vector<Par>{{3, 4}}));
    EXPECT_EQ(prueba::Textos(ui), std::vector<std::string>(3, "Arista Produce ciclo."));
    EXPECT_EQ(g.Incoherencia(), "");
}

// Editing differs from Dentro in that it visits all nodes under the point, lowest index first:
// node 0 gets E1 and node 2 gets E2, while node 1 is elsewhere.
TEST_F(Seleccion, EditarNodoAbreCadaUno) {
    Construye(g, kSolapados);
    int veces = 0;
    // The handler plays the user by writing into the dialog's model. The cast to a reference
    // throws if another kind of dialog arrives, so a wrong model cannot pass unnoticed.
    ui.OnDialog("EntradaProceso", [&veces](plat::DialogModel& m) {
        dynamic_cast<EntradaProceso&>(m).nombre = "E" + std::to_string(++veces);
        return plat::Answer::Ok;
    });
    g.EditarNodo(Point(100, -200), 1.0);
    EXPECT_EQ(veces, 2);
    EXPECT_EQ(g.Datos(0).nombre, "E1");
    EXPECT_EQ(g.Datos(1).nombre, "");
    EXPECT_EQ(g.Datos(2).nombre, "E2");

    // Registering the same dialog again replaces the earlier answer. After a cancel, what was
    // typed into the model must not reach the node.
    ui.OnDialog("EntradaProceso", [](plat::DialogModel& m) {
        dynamic_cast<EntradaProceso&>(m).nombre = "no";
        return plat::Answer::Cancel;
    });
    g.EditarNodo(Point(500, -200), 1.0);
    EXPECT_EQ(g.Datos(1).nombre, "");
    // Two dialogs from the first edit and one from the cancelled one.
    EXPECT_EQ(ui.dialogs.size(), 3u);
}

}  // namespace
