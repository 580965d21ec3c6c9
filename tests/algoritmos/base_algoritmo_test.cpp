/*
 * Exercises the state that the base scheduler keeps for its subclasses: processor counts and
 * timelines, the distribution table, and the matrices derived from the graph. As the base run
 * places no tasks, tests that need a schedule write one by hand, then change one thing and check
 * what survived. The graph is held by pointer and stays the property of the test. Passing it to
 * the constructor just stores it, while `Grafo(ptr)` also makes the matrices, and copying an
 * object rebuilds them from the graph as it is then. In these matrices the row is the later task
 * and the column the earlier one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "base_comun.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"
#include "plataforma/objeto.h"
#include "plataforma/ui.h"

namespace {

using prueba::Grafo;
using prueba::Tarea;

// Turns one column into a vector so that a whole column is compared in one expectation. The
// default suits the predecessor and successor counts, which have a single column; a matrix without
// rows gives an empty vector.
std::vector<int> Columna(const TMatrizInt& m, int j = 0) {
    std::vector<int> v;
    for (int i = 0; i < m.DimX(); ++i) v.push_back(m(i, j));
    return v;
}

// A schedule filled by hand as an algorithm's run would leave it.
void Ejecutado(CAlgoritmo& a) {
    // Task 0 runs on the CPU from 0 to 4 and task 1 on the TAPI from 1 to 3, which is why the
    // length is set to 4 below. The counters and costs are nonzero so that a reset to 0 can be
    // noticed. The graph needs two tasks for the table to match the plan.
    a.CrearTabla();
    a.nombre = "Prueba";
    a.ProcesadorCPU(0).Comienza(0, 0, 0, 0);
    a.ProcesadorCPU(0).Termina(4);
    a.ProcesadorTAPI(0).Comienza(1, 1, 0, 2);
    a.ProcesadorTAPI(0).Termina(3);
    a.nTareas = 2;
    a.tiempo = 4;
    a.nComunicaciones = 2;
    a.nInterrupciones = 3;
    a.costeInterrupcion = 5;
    a.costeComunicacion = 6;
}

// An argument below 1 makes `CPU` and `TAPI` plain queries: they return the count, initially 1,
// and leave it alone.
TEST(Algoritmo, ObjetoNuevo) {
    CAlgoritmo a;
    EXPECT_EQ(a.Tiempo(), -1);
    EXPECT_EQ(a.CPU(-1), 1);
    EXPECT_EQ(a.TAPI(0), 1);
    EXPECT_EQ(a.Nombre(), "");
    EXPECT_EQ(a.Grafo(), nullptr);
    EXPECT_EQ(a.Tabla(), nullptr);
    EXPECT_EQ(a.matriz, nullptr);
    EXPECT_EQ(a.divisiones, 10);
    EXPECT_EQ(a.nTareas, 0);
    EXPECT_EQ(a.ProcesadorCPU(0).NIntervalos(), 0);
    EXPECT_EQ(a.Ejecuta(), 0);  // no table
    EXPECT_EQ(a.Tamano(nullptr, nullptr), plat::Size());
    EXPECT_STREQ(a.GetRuntimeClass()->name, "CAlgoritmo");
}

TEST(Algoritmo, CreableSinGrafoPorNombre) {
    auto o = plat::ClassRegistry::Create("CAlgoritmo");
    auto* a = dynamic_cast<CAlgoritmo*>(o.get());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Grafo(), nullptr);
    EXPECT_EQ(a->CPU(-1), 1);
    EXPECT_EQ(a->Tiempo(), -1);
}

// The constructor stores the pointer and nothing more. Matrices need a call to `Grafo(ptr)`, even
// with the same graph, and the table needs `CrearTabla`.
TEST(Algoritmo, ElConstructorNoConstruyeMatricesNiTabla) {
    auto g = Grafo({{"CPU"}, {"CPU"}}, {{0, 1}});
    CAlgoritmo a(g.get());
    EXPECT_EQ(a.Grafo(), g.get());
    EXPECT_EQ(a.matriz, nullptr);
    EXPECT_EQ(a.Tabla(), nullptr);
}

TEST(Algoritmo, CrearTablaSegunElTipo) {
    struct Caso {
        const char* tipo;
        int cpu, tapi;
    };
    // The text is matched exactly. "CPU" gets the CPU alone and "CPU/TAPI" gets both; whatever
    // else is given falls to the TAPI, so a lower-case "cpu" or a trailing space moves a task to
    // the other kind of processor.
    const Caso casos[] = {{"CPU", 1, -1}, {"TAPI", -1, 1}, {"CPU/TAPI", 1, 1},
                          {"cpu", -1, 1}, {"", -1, 1},     {"CPU/TAPI ", -1, 1}};
    std::vector<Tarea> tareas;
    for (const Caso& c : casos) tareas.push_back({c.tipo});
    auto g = Grafo(tareas);
    CAlgoritmo a(g.get());
    a.CrearTabla();
    ASSERT_NE(a.Tabla(), nullptr);
    ASSERT_EQ(a.Tabla()->DimX(), static_cast<int>(std::size(casos)));
    ASSERT_EQ(a.Tabla()->DimY(), 2);
    for (int i = 0; i < static_cast<int>(std::size(casos)); ++i) {
        EXPECT_EQ((*a.Tabla())(i, 0), casos[i].cpu) << '"' << casos[i].tipo << '"';
        EXPECT_EQ((*a.Tabla())(i, 1), casos[i].tapi) << '"' << casos[i].tipo << '"';
    }
}

TEST(Algoritmo, CrearTablaSinGrafoLaDejaAusente) {
    auto g = Grafo({{"CPU"}});
    CAlgoritmo a(g.get());
    a.CrearTabla();
    ASSERT_NE(a.Tabla(), nullptr);
    // Set directly, without `Grafo()`, to leave an object that has a table but no graph. Making
    // the table again must drop the old one, and the run is then refused.
    a.grafo = nullptr;
    a.CrearTabla();
    EXPECT_EQ(a.Tabla(), nullptr);
    EXPECT_EQ(a.Ejecuta(), 0);
}

// An empty graph is not the same as no graph: the table exists with 0 rows and 2 columns, so the
// run is accepted, and the matrices exist with size 0.
TEST(Algoritmo, GrafoVacio) {
    TGrafo g;
    CAlgoritmo a(&g);
    a.CrearTabla();
    ASSERT_NE(a.Tabla(), nullptr);
    EXPECT_EQ(a.Tabla()->DimX(), 0);
    EXPECT_EQ(a.Tabla()->DimY(), 2);
    EXPECT_EQ(a.Ejecuta(), 1);
    a.Grafo(&g);
    ASSERT_NE(a.matriz, nullptr);
    EXPECT_EQ(a.matriz->DimX(), 0);
    ASSERT_NE(a.cierre, nullptr);
    EXPECT_EQ(a.cierre->DimX(), 0);
}

// The base run plans nothing. It empties the timelines, sets both costs to 0 and reports success
// because there is a table.
TEST(Algoritmo, EjecutaDeLaBaseLimpiaYAnulaCostes) {
    auto g = Grafo({{"CPU"}, {"TAPI"}});
    CAlgoritmo a(g.get());
    Ejecutado(a);
    EXPECT_EQ(a.Ejecuta(), 1);
    EXPECT_EQ(a.ProcesadorCPU(0).NIntervalos(), 0);
    EXPECT_EQ(a.ProcesadorTAPI(0).NIntervalos(), 0);
    EXPECT_EQ(a.costeInterrupcion, 0);
    EXPECT_EQ(a.costeComunicacion, 0);
    EXPECT_EQ(a.nInterrupciones, 3);  // counters of the charts stay
}

TEST(Algoritmo, CambiarProcesadoresDescartaElPlan) {
    auto g = Grafo({{"CPU"}, {"TAPI"}});
    CAlgoritmo a(g.get());
    Ejecutado(a);
    // A count of 1 or more is stored and discards the plan on both kinds of processor, setting the
    // length back to -1. The table stays, so it may name processors that the new count no longer
    // has.
    EXPECT_EQ(a.CPU(3), 3);
    EXPECT_EQ(a.Tiempo(), -1);
    EXPECT_EQ(a.CPU(-1), 3);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.ProcesadorCPU(k).NIntervalos(), 0);
    EXPECT_EQ(a.ProcesadorTAPI(0).NIntervalos(), 0);  // every timeline is emptied
    EXPECT_NE(a.Tabla(), nullptr);
    EXPECT_EQ(a.CPU(-5), 3);
    EXPECT_EQ(a.CPU(0), 3);
    EXPECT_EQ(a.TAPI(2), 2);
    EXPECT_EQ(a.TAPI(-1), 2);
    EXPECT_EQ(a.procTAPI.size(), 2u);
}

// Unlike a change of count, this empties the timelines but keeps the length at 4. A length other
// than -1 therefore does not prove that there are intervals to read.
TEST(Algoritmo, LimpiarConservaCuentasTablaYTiempo) {
    auto g = Grafo({{"CPU"}, {"TAPI"}});
    CAlgoritmo a(g.get());
    Ejecutado(a);
    a.Limpiar();
    EXPECT_EQ(a.ProcesadorCPU(0).NIntervalos(), 0);
    EXPECT_EQ(a.ProcesadorTAPI(0).NIntervalos(), 0);
    EXPECT_EQ(a.Tiempo(), 4);
    EXPECT_NE(a.Tabla(), nullptr);
}

// A new object has just index 0 of each kind. An index outside the range gives a processor with no
// intervals and no current task (-1), so callers need no check before reading.
TEST(Algoritmo, ProcesadorFueraDeRangoEsNeutro) {
    CAlgoritmo a;
    EXPECT_EQ(a.ProcesadorCPU(1).NIntervalos(), 0);
    EXPECT_EQ(a.ProcesadorTAPI(-1).ProcesoActual(), -1);
}

TEST(Algoritmo, MatricesDeUnaCadena) {
    auto g = Grafo({{"CPU"}, {"CPU"}, {"CPU"}}, {{0, 1}, {1, 2}});
    CAlgoritmo a;
    a.Grafo(g.get());
    ASSERT_NE(a.matriz, nullptr);
    ASSERT_NE(a.cierre, nullptr);
    const TMatrizBool& m = *a.matriz;
    // Edge 0 -> 1 sets cell (1, 0). The direct matrix leaves (2, 0) at 0, while the closure sets
    // it because 0 reaches 2 through 1.
    EXPECT_EQ(m(1, 0), 1);
    EXPECT_EQ(m(2, 1), 1);
    EXPECT_EQ(m(2, 0), 0);
    const TMatrizInt& c = *a.cierre;
    EXPECT_EQ(c(1, 0), 1);
    EXPECT_EQ(c(2, 1), 1);
    EXPECT_EQ(c(2, 0), 1);
    EXPECT_EQ(c(0, 2), 0);
    EXPECT_EQ(c(0, 0), 0);
    // The counts are of direct edges: task 2 has two ancestors but one predecessor.
    EXPECT_EQ(Columna(*a.nPredecesores), (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Columna(*a.nSucesores), (std::vector<int>{1, 1, 0}));
    EXPECT_EQ(a.nPredecesores->DimY(), 1);
    EXPECT_EQ(a.nSucesores->DimY(), 1);
}

// The matrices are those of the graph when they were made, also when read
// only after the graph changed; written by a caller, they keep what it wrote.
TEST(Algoritmo, MatricesDelGrafoAlCrearlas) {
    auto g = Grafo({{"CPU"}, {"CPU"}, {"CPU"}}, {{0, 1}, {1, 2}});
    CAlgoritmo a;
    a.Grafo(g.get());
    // The edge goes before the matrices are first read. They must still show it, since they
    // describe the graph handed to `Grafo()` and not its present state.
    g->Borrar(TArista(0, 1));
    EXPECT_EQ(a.nTareas, 0);  // Grafo() does not count the tasks
    ASSERT_NE(a.matriz, nullptr);
    EXPECT_EQ((*a.matriz)(1, 0), 1);
    EXPECT_EQ((*a.cierre)(2, 0), 1);
    (*a.matriz)(0, 2) = 1;
    EXPECT_EQ((*a.matriz)(0, 2), 1);
    EXPECT_EQ(a.matriz->DimX(), 3);
    // Without edge 0 -> 1 the path from 0 to 2 is gone too, so of the closure cells checked here
    // just (2, 1) remains. The copy also takes its task count from the rebuilt matrix, giving 3
    // where the source has 0.
    CAlgoritmo copia(a);  // from the graph as it is now
    EXPECT_EQ(copia.nTareas, 3);
    EXPECT_EQ((*copia.matriz)(1, 0), 0);
    EXPECT_EQ((*copia.cierre)(2, 0), 0);
    EXPECT_EQ((*copia.cierre)(2, 1), 1);
}

// Reachability through chains numbered against the edges, and branches.
TEST(Algoritmo, CierreCompletoConCualquierNumeracion) {
    // 3 -> 2 -> 0 -> 1, and 4 -> 1.
    auto g = Grafo({{"CPU"}, {"CPU"}, {"CPU"}, {"CPU"}, {"CPU"}}, {{3, 2}, {2, 0}, {0, 1}, {4, 1}});
    CAlgoritmo a(g.get());
    a.Grafo(g.get());
    ASSERT_NE(a.cierre, nullptr);
    // Row i marks the ancestors of task i. Row 1 is {1, 0, 1, 1, 1} because all the others reach
    // task 1. The chain starts at the high number 3, so a single pass over the tasks in numeric
    // order could miss ancestors.
    const std::vector<std::vector<int>> esperado = {
        {0, 0, 1, 1, 0}, {1, 0, 1, 1, 1}, {0, 0, 0, 1, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ((*a.cierre)(i, k),
                      esperado[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)])
                << i << ", " << k;
        }
    }
    // Task 1 has four ancestors but two direct predecessors, 0 and 4.
    EXPECT_EQ(Columna(*a.nPredecesores), (std::vector<int>{1, 2, 1, 0, 0}));
    EXPECT_EQ(Columna(*a.nSucesores), (std::vector<int>{1, 0, 1, 1, 1}));
}

// A graph that gives its matrix through an override: it is read, not its edges.
class GrafoLeido : public TGrafo {
  public:
    // Returns the same matrix as the base, so the expected results hold for both kinds of graph
    // and just the way of reading them differs.
    std::unique_ptr<TMatrizBool> Matriz() const override { return TGrafo::Matriz(); }
};

// Sizes around the 64 tasks of a word of bits, repeated edges, numberings
// against the edges and a cycle: the closure and the counts are those of
// the paths of the graph, whether its edges or its matrix are read.
TEST(Algoritmo, CierreDeGrafosDeVariasPalabras) {
    struct Caso {
        int tareas;
        int aristas;
        bool ciclo;
    };
    // 63, 64 and 65 tasks lie on both sides of one full word; 130 and 200 need three and four
    // words per row.
    for (const Caso c :
         {Caso{1, 0, false}, Caso{63, 90, false}, Caso{64, 100, false}, Caso{65, 120, false},
          Caso{130, 220, false}, Caso{200, 300, false}, Caso{70, 110, true}}) {
        for (const bool leido : {false, true}) {
            // Seeded by the task count alone, so both values of `leido` build the same graph.
            std::mt19937 rng(static_cast<unsigned>(c.tareas));
            const auto n = static_cast<std::size_t>(c.tareas);
            // A shuffled numbering. Edges go from a lower to a higher position in this list, which
            // rules out cycles, yet the task numbers themselves may fall along an edge.
            std::vector<int> numero(n);
            std::iota(numero.begin(), numero.end(), 0);
            std::shuffle(numero.begin(), numero.end(), rng);
            std::vector<TArista> aristas;
            for (int k = 0; k < c.aristas; ++k) {
                const auto a = static_cast<std::size_t>(rng() % n);
                const auto b = static_cast<std::size_t>(rng() % n);
                // Self edges are dropped, so a graph may end up with fewer edges than the case
                // asks for.
                if (a == b) continue;
                aristas.emplace_back(numero[std::min(a, b)], numero[std::max(a, b)]);
                // Repeats an edge now and then; a repeated edge must count once in the matrix and
                // in both counts.
                if (k % 7 == 0) aristas.push_back(aristas.back());
            }
            // Runs from the last position to the first, against the order of the other edges.
            // Where a path leads the other way, it closes a loop, and the tasks on it become their
            // own ancestors, with 1 on the diagonal.
            if (c.ciclo) aristas.emplace_back(numero[n - 1], numero[0]);
            std::vector<TNodo> nodos(n);
            std::unique_ptr<TGrafo> g =
                leido ? std::make_unique<GrafoLeido>() : std::make_unique<TGrafo>();
            // The edges are passed as a copy because the expected result is worked out from them
            // below; the nodes are not needed again and are moved.
            g->Reemplaza(std::move(nodos), std::vector<TArista>(aristas));

            // llega[j][i]: a path of one edge or more from j to i.
            std::vector<std::vector<char>> llega(n, std::vector<char>(n, 0));
            std::vector<int> previas(n, 0);
            std::vector<int> siguientes(n, 0);
            for (const TArista& e : aristas) {
                auto& x =
                    llega[static_cast<std::size_t>(e.origen)][static_cast<std::size_t>(e.destino)];
                // Must be tested before the cell is set: a repeated edge then finds 1 and is not
                // counted twice. The counts are also taken before the closure below fills in
                // indirect paths.
                if (x == 0) {
                    ++previas[static_cast<std::size_t>(e.destino)];
                    ++siguientes[static_cast<std::size_t>(e.origen)];
                }
                x = 1;
            }
            // Warshall's closure. `k`, the task in the middle, has to be the outer loop: after its
            // pass, paths through tasks 0 to k are all known. With `k` innermost, some longer
            // paths would be missed.
            for (std::size_t k = 0; k < n; ++k)
                for (std::size_t j = 0; j < n; ++j)
                    if (llega[j][k] != 0)
                        for (std::size_t i = 0; i < n; ++i)
                            if (llega[k][i] != 0) llega[j][i] = 1;

            // Built without a graph, so the matrices come solely from the `Grafo()` call.
            CAlgoritmo a;
            a.Grafo(g.get());
            ASSERT_NE(a.cierre, nullptr);
            ASSERT_EQ(a.cierre->DimX(), c.tareas);
            int distintas = 0;
            for (std::size_t i = 0; i < n; ++i) {
                for (std::size_t j = 0; j < n; ++j) {
                    const int fila = static_cast<int>(i);
                    const int columna = static_cast<int>(j);
                    // The indices are swapped on purpose: `cierre` has the destination first,
                    // `llega` the origin.
                    ASSERT_EQ((*a.cierre)(fila, columna), llega[j][i])
                        << c.tareas << (leido ? " leido " : " ") << i << ", " << j;
                    distintas += (*a.matriz)(fila, columna);
                }
            }
            EXPECT_EQ(Columna(*a.nPredecesores), previas) << c.tareas;
            EXPECT_EQ(Columna(*a.nSucesores), siguientes) << c.tareas;
            // Each distinct edge is one cell of the matrix and one predecessor of its destination,
            // so the two totals must agree.
            EXPECT_EQ(distintas, std::accumulate(previas.begin(), previas.end(), 0));
        }
    }
}

TEST(Algoritmo, GrafoNoCambiaTablaNiPlan) {
    auto g = Grafo({{"CPU"}, {"TAPI"}});
    auto h = Grafo({{"CPU"}, {"CPU"}, {"CPU"}}, {{0, 2}});
    CAlgoritmo a(g.get());
    Ejecutado(a);
    a.Grafo(h.get());
    EXPECT_EQ(a.Grafo(), h.get());
    // The table still has two rows although the new graph has three tasks. Whoever changes the
    // graph has to make a table for it before planning.
    EXPECT_EQ(a.Tabla()->DimX(), 2);
    EXPECT_EQ(a.Tiempo(), 4);
    EXPECT_EQ(a.ProcesadorCPU(0).NIntervalos(), 1);
    ASSERT_NE(a.matriz, nullptr);
    EXPECT_EQ(a.matriz->DimX(), 3);
    EXPECT_EQ((*a.cierre)(2, 0), 1);
}

// A graph whose predecessor matrix is not square.
class GrafoTorcido : public TGrafo {
  public:
    std::unique_ptr<TMatrizBool> Matriz() const override {
        // Two rows by three columns cannot relate tasks to tasks.
        return std::make_unique<TMatrizBool>(2, 3);
    }
};

TEST(Algoritmo, GrafoIncorrecto) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    GrafoTorcido g;
    CAlgoritmo a;
    a.Grafo(&g);
    // A matrix that is not square gives one message and leaves all four derived matrices absent,
    // not partly made.
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Grafo incorrecto.");
    EXPECT_EQ(ui.messages[0].caption, "");
    EXPECT_EQ(ui.messages[0].buttons, plat::Buttons::Ok);
    EXPECT_EQ(a.matriz, nullptr);
    EXPECT_EQ(a.cierre, nullptr);
    EXPECT_EQ(a.nPredecesores, nullptr);
    EXPECT_EQ(a.nSucesores, nullptr);
    // A value the copy must not carry over: its own rebuild fails as well, so its count becomes 0
    // and the message appears a second time.
    a.nTareas = 7;
    CAlgoritmo copia(a);
    EXPECT_EQ(copia.nTareas, 0);
    EXPECT_EQ(ui.messages.size(), 2u);
}

// Shared by the copy and assignment tests. Name, graph pointer, timelines and table must match,
// while length, counters and costs start afresh. Sources need a graph of two tasks, since that
// count is fixed below. An ASSERT that fails here ends this function but not the test that called
// it.
void EsperaMismoPlan(const CAlgoritmo& copia, const CAlgoritmo& fuente) {
    EXPECT_EQ(copia.Nombre(), fuente.Nombre());
    EXPECT_EQ(copia.Grafo(), fuente.Grafo());
    ASSERT_EQ(copia.procCPU.size(), fuente.procCPU.size());
    ASSERT_EQ(copia.procTAPI.size(), fuente.procTAPI.size());
    for (int k = 0; k < static_cast<int>(fuente.procCPU.size()); ++k) {
        const CProcesador& p = copia.ProcesadorCPU(k);
        const CProcesador& q = fuente.ProcesadorCPU(k);
        ASSERT_EQ(p.NIntervalos(), q.NIntervalos());
        for (int i = 0; i < q.NIntervalos(); ++i) {
            EXPECT_NE(p.Intervalo(i), q.Intervalo(i));  // deep copy
            EXPECT_EQ(p.Intervalo(i)->fin, q.Intervalo(i)->fin);
            EXPECT_EQ(p.Intervalo(i)->proceso, q.Intervalo(i)->proceso);
        }
    }
    EXPECT_EQ(copia.ProcesadorTAPI(0).NIntervalos(), fuente.ProcesadorTAPI(0).NIntervalos());
    ASSERT_NE(copia.Tabla(), nullptr);
    // Different addresses with equal contents: the table is duplicated, whereas the graph above is
    // shared.
    EXPECT_NE(copia.Tabla(), fuente.Tabla());
    EXPECT_TRUE(*copia.Tabla() == *fuente.Tabla());
    EXPECT_EQ(copia.Tiempo(), -1);  // a copy counts as not yet run
    EXPECT_EQ(copia.nTareas, 2);    // rows of the rebuilt matrix
    ASSERT_NE(copia.matriz, nullptr);
    EXPECT_EQ(copia.nComunicaciones, 0);
    EXPECT_EQ(copia.nInterrupciones, 0);
    EXPECT_EQ(copia.costeInterrupcion, 0);
    EXPECT_EQ(copia.costeComunicacion, 0);
}

TEST(Algoritmo, CopiaDeUnAlgoritmoEjecutado) {
    auto g = Grafo({{"CPU"}, {"TAPI"}}, {{0, 1}});
    CAlgoritmo fuente(g.get());
    Ejecutado(fuente);
    // Changing the count empties the timelines, so the second `Ejecutado` does not add to the
    // intervals left by the first.
    fuente.CPU(2);
    Ejecutado(fuente);
    // Gives the second CPU an interval of its own, 4-6, so the comparison covers more than the
    // first processor.
    fuente.ProcesadorCPU(1).Comienza(1, 4, 0, 0);
    fuente.ProcesadorCPU(1).Termina(6);
    fuente.divisiones = 4;
    fuente.tablaVertical = 1;
    fuente.origenTabla = {3, -7};
    {
        // Held in an inner block so that the copy is destroyed before the source is checked again.
        auto copia = std::make_unique<CAlgoritmo>(fuente);
        EsperaMismoPlan(*copia, fuente);
        EXPECT_EQ(copia->divisiones, 4);
        EXPECT_EQ(copia->tablaVertical, 1);
        EXPECT_EQ(copia->origenTabla, plat::Point(3, -7));
    }
    // Deleting the copy leaves the source and the graph intact.
    EXPECT_EQ(fuente.ProcesadorCPU(1).NIntervalos(), 1);
    // Still 4 although an interval now ends at 6: the length is a stored value and is not worked
    // out from the timelines.
    EXPECT_EQ(fuente.Tiempo(), 4);
    EXPECT_EQ(g->Nodos(), 2);
}

TEST(Algoritmo, AsignacionCopiaElPlan) {
    auto g = Grafo({{"CPU"}, {"TAPI"}}, {{0, 1}});
    auto otro = Grafo({{"CPU"}});
    CAlgoritmo fuente(g.get());
    Ejecutado(fuente);
    CAlgoritmo destino(otro.get());
    // The target starts with another graph, four CPUs, a one-row table and its own name, so
    // anything that assignment failed to replace would show.
    destino.CPU(4);
    destino.CrearTabla();
    destino.nombre = "Viejo";
    destino = fuente;
    EsperaMismoPlan(destino, fuente);
}

TEST(Algoritmo, AutoasignacionNoCambiaNada) {
    auto g = Grafo({{"CPU"}, {"TAPI"}});
    CAlgoritmo a(g.get());
    Ejecutado(a);
    // Kept to check that the table is not even reallocated. A normal assignment would reset the
    // length to -1 and the interruptions to 0, so 4 and 3 below show that nothing was done.
    TMatrizInt* tabla = a.Tabla();
    CAlgoritmo& mismo = a;
    a = mismo;
    EXPECT_EQ(a.Tiempo(), 4);
    EXPECT_EQ(a.Tabla(), tabla);
    EXPECT_EQ(a.Nombre(), "Prueba");
    EXPECT_EQ(a.ProcesadorCPU(0).NIntervalos(), 1);
    EXPECT_EQ(a.nInterrupciones, 3);
}

TEST(Algoritmo, TablaDelAnfitrion) {
    CAlgoritmo a;
    TMatrizInt t(2, 2);
    t(1, 0) = 3;
    a.Tabla(t);
    ASSERT_NE(a.Tabla(), nullptr);
    // Changing the caller's matrix afterwards must not reach the algorithm, which keeps its own
    // copy.
    t(1, 0) = 9;
    EXPECT_EQ((*a.Tabla())(1, 0), 3);
    // A table is enough for the base run; no graph is set here.
    EXPECT_EQ(a.Ejecuta(), 1);
}

TEST(Algoritmo, CompactaUneEnCadaProcesador) {
    // A subclass reaches the protected compaction as the algorithms do.
    struct Compactador : CAlgoritmo {
        using CAlgoritmo::Compacta;
    };
    Compactador a;
    for (CProcesador* p : {&a.ProcesadorCPU(0), &a.ProcesadorTAPI(0)}) {
        // Task 1 starts at 0 and again at 2 with no gap, so compaction must join its pieces into a
        // single interval 0-5 on both kinds of processor.
        p->Comienza(1, 0, 0, 0);
        p->Comienza(1, 2, 0, 0);
        p->Termina(5);
    }
    a.Compacta();
    EXPECT_EQ(a.ProcesadorCPU(0).NIntervalos(), 1);
    EXPECT_EQ(a.ProcesadorTAPI(0).NIntervalos(), 1);
    EXPECT_EQ(a.ProcesadorTAPI(0).Intervalo(0)->fin, 5);
}

}  // namespace

namespace {

// The kinds as the schedulers read them.
struct ConClases : CAlgoritmo {
    using CAlgoritmo::CAlgoritmo;
    using CAlgoritmo::Clase;
    using CAlgoritmo::Clases;
};

TEST(Algoritmo, ClasesLeidasUnaVezPorEjecucion) {
    auto g = Grafo({{"CPU"}, {"TAPI"}, {"CPU/TAPI"}, {"otra"}});
    ConClases a(g.get());
    a.Grafo(g.get());  // makes the matrices, and reads the kinds
    EXPECT_EQ(a.Clases(), (std::vector<ClaseTarea>{ClaseTarea::kCPU, ClaseTarea::kTAPI,
                                                   ClaseTarea::kCPUTAPI, ClaseTarea::kOtra}));
    EXPECT_EQ(a.Clase(2), ClaseTarea::kCPUTAPI);
    // With four tasks the valid indices are 0 to 3. Outside them the answer is kOtra, the same as
    // for an unknown text, so the two cannot be told apart by this call.
    EXPECT_EQ(a.Clase(4), ClaseTarea::kOtra);
    EXPECT_EQ(a.Clase(-1), ClaseTarea::kOtra);
    // Read again from the texts when the table is made.
    g->Datos(0).tipo = "TAPI";
    a.CrearTabla();
    EXPECT_EQ(a.Clase(0), ClaseTarea::kTAPI);
    // Tasks 0 and 1 are now both TAPI, and task 3, of unknown kind, is given the TAPI too. That
    // leaves task 2 as the one with a CPU, while the TAPI column is 1 throughout.
    EXPECT_EQ(Columna(*a.Tabla(), 0), (std::vector<int>{-1, -1, 1, -1}));
    EXPECT_EQ(Columna(*a.Tabla(), 1), (std::vector<int>{1, 1, 1, 1}));
}

}  // namespace
