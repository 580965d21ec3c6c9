/*
 * Drives a directed graph through its public calls and checks the levels, numbering, layout and
 * matrix it derives from its edges. The fixture installs a scripted UI before the graph exists, so
 * message boxes and dialogs get their answers from a queue or a handler and can be read back
 * afterwards. Tables of cases run the same steps for adding, deleting and laying out. The last two
 * tests go round Add with Reemplaza, which lets in edges with missing ends, repeats and cycles,
 * and check what ListasDeMatriz and Incoherencia make of them.
 */
#include "grafo/grafo.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ayuda.h"
#include "grafo/dialogos.h"
#include "plataforma/ui.h"

namespace {

using Par = std::pair<int, int>;

class Grafo : public ::testing::Test {
  protected:
    // n nodes at distinct places, then the edges with cost 0.
    void Construye(int n, const std::vector<Par>& aristas = {}) {
        for (int i = 0; i < n; ++i) {
            TNodo nodo;
            nodo.punto = plat::Point(100 * (i + 1), -100);
            g.Add(nodo, 1.0, 30);
        }
        // Nodes go in first: Add refuses an edge whose end does not exist yet, and its message
        // would upset the tests that count messages.
        for (auto [o, d] : aristas) {
            TArista a(o, d);
            g.Add(a, 1.0, 0);
        }
    }
    std::vector<int> Niveles() const {
        std::vector<int> v;
        for (int i = 0; i < g.Nodos(); ++i) v.push_back(g.Nodo(i).nivel);
        return v;
    }
    std::vector<Par> Aristas() const {
        std::vector<Par> v;
        for (int k = 0; k < g.Aristas(); ++k)
            v.emplace_back(g.Arista(k).origen, g.Arista(k).destino);
        return v;
    }
    std::vector<std::string> Mensajes() const { return prueba::Textos(ui); }

    // The order of these members matters. instalada is built from ui, so ui comes first; g is
    // built last and destroyed first, so the scripted UI is in place for its whole life.
    plat::ScriptedUi ui;
    plat::ScopedUi instalada{ui};
    TGrafo g;
};

TEST_F(Grafo, Vacio) {
    EXPECT_EQ(g.ordenacion, 1);
    EXPECT_EQ(g.Nodos(), 0);
    EXPECT_EQ(g.Aristas(), 0);
    EXPECT_EQ(g.Matriz()->DimX(), 0);
    EXPECT_STREQ(g.GetRuntimeClass()->name, "TGrafo");
    EXPECT_NE(plat::ClassRegistry::Create("TGrafo"), nullptr);
    EXPECT_NE(plat::ClassRegistry::Create("TMatrizInt"), nullptr);
    EXPECT_NE(plat::ClassRegistry::Create("TMatrizBool"), nullptr);
}

struct CasoArista {
    const char* nombre;
    int nodos;
    std::vector<Par> previas;
    Par nueva;
    std::string mensaje;  // "" when added
};

class GrafoAdd : public Grafo, public ::testing::WithParamInterface<CasoArista> {};

TEST_P(GrafoAdd, CicloYDuplicado) {
    const auto& c = GetParam();
    Construye(c.nodos, c.previas);
    // Stops if a row's previas were themselves refused, whose message could pass for the one about
    // the new edge.
    ASSERT_TRUE(ui.messages.empty());
    int antes = g.Aristas();
    TArista a(c.nueva.first, c.nueva.second);
    g.Add(a, 1.0, 3);
    if (c.mensaje.empty()) {
        EXPECT_TRUE(ui.messages.empty());
        EXPECT_EQ(g.Aristas(), antes + 1);
        EXPECT_EQ(g.Coste(c.nueva.first, c.nueva.second), 3);
    } else {
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.mensaje);
        EXPECT_EQ(ui.messages[0].caption, "");
        EXPECT_EQ(ui.messages[0].buttons, plat::Buttons::Ok);
        EXPECT_EQ(g.Aristas(), antes);
    }
}

// An edge closes a cycle when its destination already reaches its origin: over 0 -> 1 -> 2 -> 3,
// adding 3 -> 0 is refused, while 0 -> 2 over 0 -> 1 -> 2 is only a shortcut and goes in. A loop
// counts as a cycle, and an end outside the graph, such as 5 or -1 with two nodes, gets the same
// text.
INSTANTIATE_TEST_SUITE_P(
    Tabla, GrafoAdd,
    ::testing::Values(
        CasoArista{"un_nodo", 1, {}, {0, 0}, "Arista Produce ciclo."},
        CasoArista{"lazo", 2, {}, {0, 0}, "Arista Produce ciclo."},
        CasoArista{"lazo_con_arista", 2, {{0, 1}}, {1, 1}, "Arista Produce ciclo."},
        CasoArista{"duplicada", 2, {{0, 1}}, {0, 1}, "Arista ya existente."},
        CasoArista{"inversa", 2, {{0, 1}}, {1, 0}, "Arista Produce ciclo."},
        CasoArista{"ciclo_largo", 4, {{0, 1}, {1, 2}, {2, 3}}, {3, 0}, "Arista Produce ciclo."},
        CasoArista{"atajo", 3, {{0, 1}, {1, 2}}, {0, 2}, ""},
        CasoArista{"nueva", 2, {}, {1, 0}, ""},
        CasoArista{"extremo_inexistente", 2, {}, {0, 5}, "Arista Produce ciclo."},
        CasoArista{"extremo_negativo", 2, {}, {-1, 0}, "Arista Produce ciclo."}),
    prueba::PorNombre());

TEST_F(Grafo, CostePedidoAlUsuario) {
    Construye(3);
    ui.OnDialog("DialogoTiempos", [](plat::DialogModel& d) {
        dynamic_cast<DialogoTiempos&>(d).tiempo = 42;
        return plat::Answer::Ok;
    });
    TArista a(0, 1);
    // Cost -1 makes Add ask for the cost through the dialog.
    g.Add(a, 1.0, -1);
    EXPECT_EQ(a.coste, 42);  // also in the edge passed in
    EXPECT_EQ(g.Coste(0, 1), 42);
    ui.handlers.clear();  // Cancel
    TArista b(1, 2);
    // Cancelling the dialog does not cancel the edge: it is stored with cost 0.
    g.Add(b, 1.0, -1);
    EXPECT_EQ(g.Aristas(), 2);
    EXPECT_EQ(g.Coste(1, 2), 0);
    EXPECT_EQ(ui.dialogs.size(), 2u);
}

TEST_F(Grafo, Niveles) {
    Construye(3, {{0, 1}, {1, 2}});
    EXPECT_EQ(Niveles(), (std::vector<int>{0, 1, 2}));
    // A level is the length of the longest path ending at the node. The direct edge 0 -> 2 has
    // length 1, less than the 2 through node 1, so no level moves.
    TArista a(0, 2);
    g.Add(a, 1.0, 0);
    EXPECT_EQ(Niveles(), (std::vector<int>{0, 1, 2}));
    TNodo n;
    g.Add(n, 1.0, 30);
    // Putting node 3 before the chain pushes down all the nodes it reaches, not just its neighbour
    // 0.
    TArista b(3, 0);
    g.Add(b, 1.0, 0);
    EXPECT_EQ(Niveles(), (std::vector<int>{1, 2, 3, 0}));
}

// quedan and niveles use the indices after the deletion, when the nodes past borrado have moved
// down by one. In intermedio, deleting node 1 takes 0 -> 1 and 1 -> 2 with it, and 0 -> 2 becomes
// 0 -> 1.
struct CasoBorrar {
    const char* nombre;
    int nodos;
    std::vector<Par> aristas;
    int borrado;
    std::vector<Par> quedan;
    std::vector<int> niveles;
};

class GrafoBorrar : public Grafo, public ::testing::WithParamInterface<CasoBorrar> {};

TEST_P(GrafoBorrar, NodoYSusAristas) {
    const auto& c = GetParam();
    Construye(c.nodos, c.aristas);
    g.Borrar(c.borrado);
    EXPECT_EQ(Aristas(), c.quedan);
    EXPECT_EQ(Niveles(), c.niveles);
}

INSTANTIATE_TEST_SUITE_P(
    Tabla, GrafoBorrar,
    ::testing::Values(CasoBorrar{"intermedio", 3, {{0, 1}, {1, 2}, {0, 2}}, 1, {{0, 1}}, {0, 1}},
                      CasoBorrar{"aislado", 3, {{0, 2}}, 1, {{0, 1}}, {0, 1}},
                      CasoBorrar{"primero", 3, {{0, 1}, {1, 2}}, 0, {{0, 1}}, {0, 1}},
                      CasoBorrar{"fuera_de_rango", 2, {{0, 1}}, 2, {{0, 1}}, {0, 1}},
                      CasoBorrar{"negativo", 2, {{0, 1}}, -1, {{0, 1}}, {0, 1}},
                      CasoBorrar{"unico", 1, {}, 0, {}, {}}),
    prueba::PorNombre());

TEST_F(Grafo, BorrarConservaNumeros) {
    Construye(3);
    // Deletion shifts indices but leaves numero alone, so index 0 now holds number 1; Renumera is
    // what makes the two agree again.
    g.Borrar(0);
    EXPECT_EQ(g.Nodo(0).numero, 1);
    EXPECT_EQ(g.Nodo(1).numero, 2);
}

TEST_F(Grafo, BorrarArista) {
    Construye(3, {{0, 1}, {1, 2}, {0, 2}});
    // Only the direct edge 0 -> 2 still leads to node 2, so its level drops from 2 to 1.
    g.Borrar(TArista(1, 2));
    EXPECT_EQ(Aristas(), (std::vector<Par>{{0, 1}, {0, 2}}));
    EXPECT_EQ(Niveles(), (std::vector<int>{0, 1, 1}));
    g.Borrar(TArista(2, 1));  // none equal: nothing changes
    EXPECT_EQ(g.Aristas(), 2);
}

TEST_F(Grafo, BorraNodoPreguntaPorCadaUno) {
    // Nodes 0 and 2 lie on the same place, node 1 elsewhere.
    for (int x : {100, 500, 100}) {
        TNodo n;
        n.punto = plat::Point(x, -100);
        g.Add(n, 1.0, 30);
    }
    // Answers are used in the order they are queued, one for each node under the point; node 1, at
    // x 500, is not asked about.
    ui.QueueAnswer(plat::Answer::Cancel);  // node 0 stays
    ui.QueueAnswer(plat::Answer::Ok);      // node 2 goes
    g.BorraNodo(plat::Point(100, -100), 1.0);
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "¿Esta seguro que desea borrarlo?");
    EXPECT_EQ(ui.messages[0].caption, "Aviso");
    EXPECT_EQ(ui.messages[0].buttons, plat::Buttons::OkCancel);
    ASSERT_EQ(g.Nodos(), 2);
    EXPECT_EQ(g.Nodo(1).punto.x, 500);

    ui.QueueAnswer(plat::Answer::Ok);
    g.BorraNodo(plat::Point(100, -100), 1.0);
    EXPECT_EQ(g.Nodos(), 1);
}

TEST_F(Grafo, Renumera) {
    // Levels (2, 0, 1, 0): edges 3 -> 2 -> 0 and node 1 alone.
    Construye(4, {{3, 2}, {2, 0}});
    ASSERT_EQ(Niveles(), (std::vector<int>{2, 0, 1, 0}));
    // Construye gives each node its own x, so x identifies a node across the renumbering.
    std::vector<int> antes;
    for (int i = 0; i < 4; ++i) antes.push_back(g.Nodo(i).punto.x);
    // Nodes are ordered by level and keep their old order within one, so 1 stays before 3 at level
    // 0. Edges follow their nodes: 3 -> 2 becomes 1 -> 2, and 2 -> 0 becomes 2 -> 3.
    g.Renumera();
    // Old 1, old 3, old 2, old 0.
    EXPECT_EQ(g.Nodo(0).punto.x, antes[1]);
    EXPECT_EQ(g.Nodo(1).punto.x, antes[3]);
    EXPECT_EQ(g.Nodo(2).punto.x, antes[2]);
    EXPECT_EQ(g.Nodo(3).punto.x, antes[0]);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.Nodo(i).numero, i);
    EXPECT_EQ(Aristas(), (std::vector<Par>{{1, 2}, {2, 3}}));
}

TEST_F(Grafo, Lecturas) {
    Construye(3, {{0, 1}, {0, 2}});
    g.Arista(0).coste = 7;
    EXPECT_EQ(g.Coste(0, 1), 7);
    EXPECT_EQ(g.Coste(1, 0), 0);
    EXPECT_EQ(g(0, 1), 1);
    EXPECT_EQ(g(1, 0), 0);
    EXPECT_EQ(g(0, 9), 0);
    EXPECT_EQ(g(-1, 0), 0);
    // The result is the cost before the call. Passing 0 only reads; passing 5 returns the old 7
    // and stores 5. An edge index out of range gives -1.
    EXPECT_EQ(g.CosteArista(0, 0), 7);
    EXPECT_EQ(g.Coste(0, 1), 7);
    EXPECT_EQ(g.CosteArista(0, 5), 7);
    EXPECT_EQ(g.Coste(0, 1), 5);
    EXPECT_EQ(g.CosteArista(0, -3), 5);
    EXPECT_EQ(g.CosteArista(g.Aristas(), 5), -1);
    EXPECT_EQ(g.CosteArista(-1, 5), -1);

    // The matrix is indexed as (destination, origin), the reverse of the call operator, so 0 -> 1
    // and 0 -> 2 appear at (1, 0) and (2, 0).
    auto m = g.Matriz();
    ASSERT_EQ(m->DimX(), 3);
    ASSERT_EQ(m->DimY(), 3);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ((*m)(i, j), (i == 1 && j == 0) || (i == 2 && j == 0) ? 1 : 0) << i << j;
}

TEST_F(Grafo, DatosFueraDeRangoNoLleganAlGrafo) {
    Construye(1);
    g.Datos(0).tmin = 4;
    EXPECT_EQ(g.Nodo(0).valor.tmin, 4);
    // An index out of range yields a record that is blank again at the next call, so this 9
    // reaches no node.
    g.Datos(5).tmin = 9;
    EXPECT_EQ(g.Datos(5).tmin, 0);
    EXPECT_EQ(g.Datos(-1).tmin, 0);
    const TGrafo& c = g;
    EXPECT_EQ(c.Datos(7).tmin, 0);
    TNodo::TData d;
    d.nombre = "Nuevo";
    g.DatosNuevos(0, d);
    g.DatosNuevos(3, d);
    EXPECT_EQ(g.Datos(0).nombre, "Nuevo");
}

TEST_F(Grafo, AddNodoConZoom) {
    TNodo n;
    // Odd coordinates show the rounding at zoom 2: 101 / 2 and -99 / 2 lose their fraction toward
    // zero, giving 50 and -49.
    n.punto = plat::Point(101, -99);
    n.nivel = 4;
    n.color = 5;
    n.radio = 10;
    g.Add(n, 2.0, 40);
    // Add writes the scaled point and the number back into the node passed in, but the new radius
    // only into the stored copy.
    EXPECT_EQ(n.punto, plat::Point(50, -49));
    EXPECT_EQ(n.numero, 0);
    EXPECT_EQ(n.radio, 10);
    EXPECT_EQ(g.Nodo(0).punto, plat::Point(50, -49));
    EXPECT_EQ(g.Nodo(0).radio, 40);
    EXPECT_EQ(g.Nodo(0).nivel, 4);
    EXPECT_EQ(g.Nodo(0).color, 5u);
    TNodo m;
    g.Add(m, 1.0, 30);
    EXPECT_EQ(m.numero, 1);
}

TEST_F(Grafo, ColoresYTiempos) {
    // Types are matched exactly: lower-case cpu fits none of the three calls and keeps colour 0.
    const char* tipos[] = {"CPU", "TAPI", "CPU/TAPI", "cpu"};
    for (const char* t : tipos) {
        TNodo n;
        n.Valor().tipo = t;
        g.Add(n, 1.0, 30);
    }
    g.ColorCPU(1);
    g.ColorTAPI(2);
    g.ColorCPUTAPI(3);
    EXPECT_EQ(g.Nodo(0).color, 1u);
    EXPECT_EQ(g.Nodo(1).color, 2u);
    EXPECT_EQ(g.Nodo(2).color, 3u);
    EXPECT_EQ(g.Nodo(3).color, 0u);

    TArista a(0, 1), b(1, 2);
    g.Add(a, 1.0, 1);
    g.Add(b, 1.0, 1);
    g.Arista(1).seleccion = 1;
    g.CambiaTiemposAristas(9);
    EXPECT_EQ(g.Coste(0, 1), 1);
    EXPECT_EQ(g.Coste(1, 2), 9);
}

TEST_F(Grafo, CopiaProfunda) {
    Construye(2, {{0, 1}});
    TGrafo copia(g);
    copia.Datos(0).nombre = "otro";
    copia.Arista(0).coste = 8;
    EXPECT_EQ(g.Datos(0).nombre, "");
    EXPECT_EQ(g.Coste(0, 1), 0);
    TGrafo asignado;
    asignado = g;
    EXPECT_EQ(asignado.Nodos(), 2);
    EXPECT_EQ(asignado.Aristas(), 1);
    // An assignment that emptied its target before copying would lose everything here.
    asignado = asignado;
    EXPECT_EQ(asignado.Nodos(), 2);
}

struct CasoVertical {
    const char* nombre;
    int nodos;
    std::vector<Par> aristas;
    std::vector<plat::Point> centros;  // after renumbering
};

class GrafoVertical : public Grafo, public ::testing::WithParamInterface<CasoVertical> {};

TEST_P(GrafoVertical, Centros) {
    const auto& c = GetParam();
    Construye(c.nodos, c.aristas);
    // A new graph already has 1 here, so it is cleared first to show that ReordenaVertical sets
    // it.
    g.ordenacion = 0;
    g.ReordenaVertical();
    EXPECT_EQ(g.ordenacion, 1);
    ASSERT_EQ(g.Nodos(), static_cast<int>(c.centros.size()));
    for (int i = 0; i < g.Nodos(); ++i) EXPECT_EQ(g.Nodo(i).punto, c.centros[i]) << i;
}

// At radius 30 a node takes a cell of 90 by 90 with its centre 45 from the edges. Narrower levels
// are centred on the widest: in abanico the lower level is 180 wide, so the single node above sits
// at x 90.
INSTANTIATE_TEST_SUITE_P(
    Tabla, GrafoVertical,
    ::testing::Values(
        CasoVertical{"cadena", 3, {{0, 1}, {1, 2}}, {{45, -45}, {45, -135}, {45, -225}}},
        CasoVertical{"abanico", 3, {{0, 1}, {0, 2}}, {{90, -45}, {45, -135}, {135, -135}}},
        // Node 2 -> 0: renumbering places old 1, 2 before old 0.
        CasoVertical{"renumera", 3, {{2, 0}}, {{45, -45}, {135, -45}, {90, -135}}}),
    prueba::PorNombre());

TEST_F(Grafo, VerticalEncogeElNivelMasAncho) {
    Construye(400);
    // The radius below depends on this global limit, which drawing through QtCanvas widens.
    ASSERT_EQ(LimiteX, 32000);
    // At radius 30 the single level would need 400 * 90 = 36000. Radius 26 gives cells of 78 and a
    // width of 31200, while 27 would need 32400; the first centres are then 39 and 39 + 78 = 117.
    g.ReordenaVertical();
    EXPECT_EQ(g.Nodo(0).radio, 26);
    EXPECT_EQ(g.Nodo(399).radio, 26);
    EXPECT_EQ(g.Nodo(0).punto, plat::Point(39, -39));
    EXPECT_EQ(g.Nodo(1).punto, plat::Point(117, -39));
}

TEST_F(Grafo, VerticalSinNodos) {
    g.ordenacion = 0;
    g.ReordenaVertical();
    EXPECT_EQ(g.ordenacion, 1);
}

TEST_F(Grafo, DisponVerticalConservaIndices) {
    Construye(3, {{2, 0}});
    // Gives the places of the renumera case above, but node 0 keeps its index and number although
    // it lies on the second level.
    g.DisponVertical();
    EXPECT_EQ(g.Nodo(0).punto, plat::Point(90, -135));
    EXPECT_EQ(g.Nodo(2).punto, plat::Point(135, -45));
    EXPECT_EQ(g.Nodo(0).numero, 0);
}

// The ones of the matrix as lists by origin, the destinations in increasing
// order and each once, whatever the order and repetition of the edges, leaving out
// those that name no node.
TEST(GrafoUnos, LosDeLaMatriz) {
    std::mt19937 rng(11);
    for (int caso = 0; caso < 40; ++caso) {
        const int n = static_cast<int>(rng() % 30);
        std::vector<TNodo> nodos(static_cast<std::size_t>(n));
        std::vector<TArista> aristas;
        // Every fourth graph with most edges from one node.
        const int m = n == 0 ? 3 : static_cast<int>(rng() % (3 * static_cast<unsigned>(n) + 1));
        const bool estrella = caso % 4 == 3;
        for (int k = 0; k < m; ++k) {
            // Ends run from -1 to n, so indices just outside both limits turn up. In the star
            // cases four edges of every five leave node 0.
            const int o = estrella && k % 5 != 0
                              ? 0
                              : static_cast<int>(rng() % static_cast<unsigned>(n + 2)) - 1;
            const int d = static_cast<int>(rng() % static_cast<unsigned>(n + 2)) - 1;
            aristas.emplace_back(o, d);
            if (rng() % 4 == 0) aristas.emplace_back(o, d);
        }
        TGrafo g;
        g.Reemplaza(std::move(nodos), std::move(aristas));
        std::vector<std::pair<int, int>> esperados;
        const auto matriz = g.Matriz();
        // Origins outside and destinations inside give the pairs in the very order the lists must
        // have.
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i)
                if ((*matriz)(i, j) != 0) esperados.emplace_back(j, i);
        // Both vectors start with leftovers, which the call must replace and not extend.
        std::vector<int> inicio = {7};
        std::vector<int> destinos = {-5};
        ASSERT_TRUE(g.ListasDeMatriz(inicio, destinos));
        // The destinations of j run from inicio[j] up to but not including inicio[j + 1], hence
        // one entry more than nodes, even with no nodes.
        ASSERT_EQ(inicio.size(), static_cast<std::size_t>(n) + 1) << "caso " << caso;
        std::vector<std::pair<int, int>> unos;
        for (int j = 0; j < n; ++j)
            for (int k = inicio[static_cast<std::size_t>(j)];
                 k < inicio[static_cast<std::size_t>(j) + 1]; ++k)
                unos.emplace_back(j, destinos[static_cast<std::size_t>(k)]);
        EXPECT_EQ(unos, esperados) << "caso " << caso;
        EXPECT_EQ(destinos.size(), unos.size()) << "caso " << caso;
    }
}

}  // namespace

// Graphs read from files may hold what the editor never builds.
TEST(GrafoIncoherencia, AristasFueraDeRangoYCiclos) {
    struct Caso {
        std::vector<std::pair<int, int>> aristas;
        const char* fragmento;  // nullptr: sound graph
    };
    // Messages count edges and nodes from 1: {0, 3} reads 1 -> 4 and {-1, 2} reads 0 -> 3. The
    // tasks of a cycle leave out those that only lead into it, so 1 -> 2 -> 1 with 0 -> 1 counts
    // 2.
    const Caso casos[] = {
        {{{0, 1}, {1, 2}, {0, 2}}, nullptr},
        {{}, nullptr},
        {{{0, 3}}, "La arista 1 (1 -> 4) une tareas que no existen."},
        {{{0, 1}, {-1, 2}}, "La arista 2 (0 -> 3)"},
        {{{0, 1}, {1, 2}, {2, 0}}, "ciclo: 3 tareas"},
        {{{1, 2}, {2, 1}, {0, 1}}, "ciclo: 2 tareas"},
    };
    for (const auto& c : casos) {
        std::vector<TArista> aristas;
        for (auto [o, d] : c.aristas) aristas.emplace_back(o, d);
        TGrafo g;
        g.Reemplaza(std::vector<TNodo>(3), aristas);
        std::string falta = g.Incoherencia();
        if (!c.fragmento)
            EXPECT_EQ(falta, "");
        else
            EXPECT_NE(falta.find(c.fragmento), std::string::npos) << falta;
    }
}
