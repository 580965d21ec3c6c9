// The library's random numbers, random graphs and their dialog.
#include "grafo/aleatorio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "ayuda.h"
#include "grafo/dialogos.h"
#include "grafo/grafo.h"
#include "plataforma/ui.h"

namespace {

using Par = std::pair<int, int>;

TEST(Aleatorio, ReglaClasica) {
    // The classic runtime library gives these after seeding with 1.
    aleatorio::Semilla(1);
    // Each draw advances the state as state * 214013 + 2531011 and returns bits 16 to 30. From 1
    // the state becomes 2745024, and 2745024 / 65536 gives 41.
    std::vector<int> v;
    for (int k = 0; k < 10; ++k) v.push_back(aleatorio::Siguiente());
    EXPECT_EQ(v,
              (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
    aleatorio::Semilla(0);
    // From 0 only the increment is left: 2531011 / 65536 gives 38.
    EXPECT_EQ(aleatorio::Siguiente(), 38);
    // The state wraps at 32 bits.
    aleatorio::Semilla(0xFFFFFFFFu);
    // The seed 0xFFFFFFFF acts as -1 modulo 2^32, so the state becomes 2531011 - 214013 = 2316998
    // and the draw is 35.
    EXPECT_EQ(aleatorio::Siguiente(), ((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF);
    aleatorio::Semilla(1);
    EXPECT_EQ(aleatorio::Siguiente(), 41);
}

// The twelve ranges of the random constructor, in its order.
struct Rangos {
    int cpuMin, cpuMax, tapiMin, tapiMax, ctMin, ctMax, aristasMin, aristasMax, ejecMin, ejecMax,
        comMin, comMax;
};

// Seeds and builds in one step, so the graph depends only on the arguments and not on draws made
// before. Replay and Referencia reseed in the same way, which lets the three be called in sequence
// for one seed.
std::unique_ptr<TGrafo> Genera(const Rangos& r, unsigned semilla, double zoom = 1.0,
                               int radio = 30) {
    aleatorio::Semilla(semilla);
    return std::make_unique<TGrafo>(r.cpuMin, r.cpuMax, r.tapiMin, r.tapiMax, r.ctMin, r.ctMax,
                                    r.aristasMin, r.aristasMax, r.ejecMin, r.ejecMax, r.comMin,
                                    r.comMax, zoom, radio);
}

// How many nodes or edges a range asks for. A reversed range returns before drawing and so leaves
// the sequence where it was; a valid range takes exactly one draw, even when it holds a single
// value.
std::int64_t CuentaSorteada(int minimo, int maximo) {
    if (minimo > maximo) return 0;
    // The width is taken in 64 bits because INT_MIN to INT_MAX holds 4294967296 values, which no
    // int can express. With the range -5 to -1 and the draw 41, 41 % 5 = 1 gives -4, which the
    // next line turns into 0.
    std::int64_t v = minimo + aleatorio::Siguiente() % (std::int64_t{maximo} - minimo + 1);
    return std::max<std::int64_t>(0, v);
}

// The value of a time or a cost. Unlike CuentaSorteada, it keeps negative results and answers a
// reversed range with its minimum: 20 to 10 gives 20 every time, without a draw.
int ValorSorteado(int minimo, int maximo) {
    if (minimo > maximo) return minimo;
    return static_cast<int>(minimo + aleatorio::Siguiente() % (std::int64_t{maximo} - minimo + 1));
}

// 64 bits, so that n * (n - 1) in Replay does not overflow for counts as large as an int allows.
struct Cuentas {
    std::int64_t cpu, tapi, ct, aristas;
};

// The counts as the first four draws of the seed give them.
Cuentas Replay(const Rangos& r, unsigned semilla) {
    aleatorio::Semilla(semilla);
    Cuentas c{};
    c.cpu = CuentaSorteada(r.cpuMin, r.cpuMax);
    c.tapi = CuentaSorteada(r.tapiMin, r.tapiMax);
    c.ct = CuentaSorteada(r.ctMin, r.ctMax);
    c.aristas = CuentaSorteada(r.aristasMin, r.aristasMax);
    // The three limits depend on each other in this order. A CPU/TAPI node needs one CPU and one
    // TAPI node, so its count is cut first; each one then brings two edges, which sets the least
    // number of edges.
    c.ct = std::min({c.ct, c.cpu, c.tapi});
    c.aristas = std::max(c.aristas, 2 * c.ct);
    const std::int64_t n = c.cpu + c.tapi + c.ct;
    // One edge at most for each pair of nodes: with 3 nodes, 1000 requested edges become 3. This
    // cut cannot undo the minimum above, since k CPU/TAPI nodes mean at least 3k nodes in all, and
    // their pairs outnumber 2k.
    c.aristas = std::min(c.aristas, n * (n - 1) / 2);
    return c;
}

// The same graph built step by step with the graph's own operations (Add, and
// the full Reducible and operator() tests before every edge): the reference
// for the constructor's own bookkeeping. Costs must not be negative (Add
// would ask for them).
std::unique_ptr<TGrafo> Referencia(const Rangos& r, unsigned semilla, long long fallosMaximos,
                                   int radio) {
    const Cuentas c = Replay(r, semilla);  // leaves the generator after the counts
    auto g = std::make_unique<TGrafo>();
    auto nodo = [&](const char* tipo, int interrumpible) {
        TNodo n;
        // One draw serves both times, and it is taken before the node is added. A second draw here
        // would shift all later ones and the result would no longer match the constructor's.
        n.valor.tmin = n.valor.tmax = ValorSorteado(r.ejecMin, r.ejecMax);
        n.valor.tipo = tipo;
        n.valor.interrumpible = interrumpible;
        g->Add(n, 1.0, radio);
    };
    auto une = [&](int o, int d) {
        TArista a(o, d);
        // The cost is drawn when its edge is added, so cost draws alternate with the draws of the
        // end points. Drawing the costs afterwards would give another graph for the same seed.
        g->Add(a, 1.0, ValorSorteado(r.comMin, r.comMax));
    };
    // The order of creation fixes the indices: CPU nodes are 0 to cpus - 1, TAPI nodes follow up
    // to cpus + tapis - 1, and CPU/TAPI nodes come last. The end points below are drawn by index
    // and rely on it.
    for (std::int64_t i = 0; i < c.cpu; ++i) nodo("CPU", 0);
    for (std::int64_t i = 0; i < c.tapi; ++i) nodo("TAPI", 0);
    const int cpus = static_cast<int>(c.cpu);
    const int tapis = static_cast<int>(c.tapi);
    // The remainders by cpus and tapis never divide by zero, because Replay cuts c.ct to the
    // smaller of both counts and the loop does not run when either is 0.
    for (std::int64_t i = 0; i < c.ct; ++i) {
        nodo("CPU/TAPI", 1);
        const int k = g->Nodos() - 1;
        int sale = 0;
        int entra = 0;
        // The parity of a draw picks the direction. An odd one gives TAPI -> k -> CPU, an even one
        // CPU -> k -> TAPI.
        if (aleatorio::Siguiente() % 2 != 0) {
            sale = aleatorio::Siguiente() % cpus;
            entra = cpus + aleatorio::Siguiente() % tapis;
        } else {
            sale = cpus + aleatorio::Siguiente() % tapis;
            entra = aleatorio::Siguiente() % cpus;
        }
        // The new node makes a path entra -> k -> sale. If sale already reaches entra, that path
        // would close a cycle, so the ends are exchanged and it runs along the existing one. The
        // node still lies between a CPU and a TAPI node.
        if (!g->Reducible(TArista(entra, sale))) std::swap(sale, entra);  // sale reaches entra
        une(k, sale);
        une(entra, k);
    }
    const int total = g->Nodos();
    // Not negative, since Replay raised the edges to at least 2 * ct. It is 0 for a graph without
    // nodes, so the remainders by total below are not reached when total is 0.
    std::int64_t faltan = c.aristas - 2 * c.ct;
    // A bound on failures in a row, as fallos returns to 0 with each edge added. With no bound
    // given, 15 nodes allow 64 * 15 + 1000 = 1960.
    const long long limite = fallosMaximos > 0 ? fallosMaximos : 64LL * total + 1000;
    for (long long fallos = 0; faltan > 0 && fallos < limite;) {
        // The destination is drawn before the origin. Exchanging these two lines would turn the
        // edges round and break the match with the constructor.
        const int d = aleatorio::Siguiente() % total;
        const int o = aleatorio::Siguiente() % total;
        if (g->Reducible(TArista(o, d)) && !(*g)(o, d)) {
            une(o, d);
            --faltan;
            fallos = 0;
        } else {
            ++fallos;
        }
    }
    if (faltan > 0) {
        // Random pairs rarely hit the last free ones in a dense graph, so the rest are found by a
        // walk. It costs a single draw, for the row to start from, apart from the costs of its
        // edges.
        const int inicio = aleatorio::Siguiente() % total;
        for (int i = 0; i < total && faltan > 0; ++i) {
            const int u = (inicio + i) % total;
            // Taking only v > u visits each pair once. With 3 nodes and inicio 2 the rows are 2,
            // 0, 1 and the pairs 0-1, 0-2, 1-2. The cut to n * (n - 1) / 2 ensures that there are
            // enough free pairs to bring faltan to 0.
            for (int v = u + 1; v < total && faltan > 0; ++v) {
                if ((*g)(u, v) || (*g)(v, u)) continue;
                // In a graph without cycles at most one direction of a pair is blocked by an
                // existing path. When u -> v is refused, v -> u can be added without another test.
                if (g->Reducible(TArista(u, v)))
                    une(u, v);
                else
                    une(v, u);
                --faltan;
            }
        }
    }
    g->ReordenaVertical();
    return g;
}

::testing::AssertionResult Iguales(const TGrafo& a, const TGrafo& b) {
    // The counts are compared before the loops, so that the indices of a are valid in b. Nodes and
    // edges are compared by position: the same edges added in another order count as a difference.
    if (a.ordenacion != b.ordenacion) return ::testing::AssertionFailure() << "ordenacion";
    if (a.Nodos() != b.Nodos())
        return ::testing::AssertionFailure() << a.Nodos() << " nodos frente a " << b.Nodos();
    if (a.Aristas() != b.Aristas())
        return ::testing::AssertionFailure() << a.Aristas() << " aristas frente a " << b.Aristas();
    for (int i = 0; i < a.Nodos(); ++i) {
        const TNodo& x = a.Nodo(i);
        const TNodo& y = b.Nodo(i);
        if (x.punto != y.punto || x.radio != y.radio || x.numero != y.numero ||
            x.nivel != y.nivel || x.color != y.color || x.seleccion != y.seleccion ||
            x.valor != y.valor)
            return ::testing::AssertionFailure() << "nodo " << i;
    }
    for (int k = 0; k < a.Aristas(); ++k) {
        const TArista& x = a.Arista(k);
        const TArista& y = b.Arista(k);
        if (x.origen != y.origen || x.destino != y.destino || x.coste != y.coste ||
            x.seleccion != y.seleccion)
            return ::testing::AssertionFailure()
                   << "arista " << k << ": " << x.origen << "->" << x.destino << " (" << x.coste
                   << ") frente a " << y.origen << "->" << y.destino << " (" << y.coste << ")";
    }
    return ::testing::AssertionSuccess();
}

// What every random graph must be, whatever the draws.
void Comprueba(const TGrafo& g, const Rangos& r, const Cuentas& c, int radio) {
    // A failed ASSERT leaves only this function. Callers must look at HasFatalFailure before they
    // go on.
    ASSERT_EQ(g.Incoherencia(), "");
    ASSERT_EQ(g.ordenacion, 1);
    std::array<std::int64_t, 3> tipos{};
    for (int i = 0; i < g.Nodos(); ++i) {
        const TNodo& n = g.Nodo(i);
        const auto& d = n.valor;
        if (d.tipo == "CPU") ++tipos[0];
        if (d.tipo == "TAPI") ++tipos[1];
        if (d.tipo == "CPU/TAPI") ++tipos[2];
        ASSERT_EQ(d.interrumpible, d.tipo == "CPU/TAPI" ? 1 : 0) << i;
        ASSERT_EQ(d.tmin, d.tmax) << i;
        // Follows ValorSorteado: within the range when it is valid, exactly the minimum when it is
        // reversed. The edge costs below are held to the same rule.
        if (r.ejecMin <= r.ejecMax) {
            ASSERT_GE(d.tmin, r.ejecMin) << i;
            ASSERT_LE(d.tmin, r.ejecMax) << i;
        } else {
            ASSERT_EQ(d.tmin, r.ejecMin) << i;
        }
        ASSERT_EQ(d.nombre, "");
        ASSERT_EQ(d.funcion.DimX(), 0);
        ASSERT_EQ(n.radio, radio) << i;
        ASSERT_EQ(n.numero, i);
    }
    ASSERT_EQ(tipos[0], c.cpu);
    ASSERT_EQ(tipos[1], c.tapi);
    ASSERT_EQ(tipos[2], c.ct);
    ASSERT_EQ(g.Aristas(), c.aristas);

    std::set<Par> vistas;
    for (int k = 0; k < g.Aristas(); ++k) {
        const TArista& a = g.Arista(k);
        ASSERT_TRUE(vistas.insert({a.origen, a.destino}).second) << "duplicada " << k;
        if (r.comMin <= r.comMax) {
            ASSERT_GE(a.coste, r.comMin) << k;
            ASSERT_LE(a.coste, r.comMax) << k;
        } else {
            ASSERT_EQ(a.coste, r.comMin) << k;
        }
    }
    // Every CPU/TAPI node between a CPU node and a TAPI node, either way.
    enum { kCpuEntra = 1, kCpuSale = 2, kTapiEntra = 4, kTapiSale = 8 };
    // One set of bits for each node, telling which kinds of neighbour enter and leave it. CPU -> k
    // -> TAPI gives k the bits 1 + 8 = 9, and TAPI -> k -> CPU gives 4 + 2 = 6.
    std::vector<int> vecinos(static_cast<std::size_t>(g.Nodos()), 0);
    auto tipo = [&g](int i) -> const std::string& { return g.Datos(i).tipo; };
    for (int k = 0; k < g.Aristas(); ++k) {
        const TArista& a = g.Arista(k);
        if (tipo(a.origen) == "CPU") vecinos[static_cast<std::size_t>(a.destino)] |= kCpuEntra;
        if (tipo(a.destino) == "CPU") vecinos[static_cast<std::size_t>(a.origen)] |= kCpuSale;
        if (tipo(a.origen) == "TAPI") vecinos[static_cast<std::size_t>(a.destino)] |= kTapiEntra;
        if (tipo(a.destino) == "TAPI") vecinos[static_cast<std::size_t>(a.origen)] |= kTapiSale;
    }
    for (int x = 0; x < g.Nodos(); ++x) {
        if (tipo(x) != "CPU/TAPI") continue;
        const int v = vecinos[static_cast<std::size_t>(x)];
        // Tested by bits and not by equality with 9 or 6, because the random edges added later can
        // set further bits.
        ASSERT_TRUE(((v & kCpuEntra) && (v & kTapiSale)) || ((v & kCpuSale) && (v & kTapiEntra)))
            << "nodo " << x;
    }
    // Laid out vertically and renumbered: doing it again changes nothing.
    TGrafo otra(g);
    otra.ReordenaVertical();
    ASSERT_TRUE(Iguales(g, otra));
}

struct CasoAleatorio {
    const char* nombre;
    Rangos r;
    unsigned semillas;
    long long fallosMaximos;  // 0: the generator's own bound
    bool referencia;          // also compared with the step-by-step build
};

// Found by GoogleTest through the argument's type. Without it a failure would show the raw bytes
// of the struct.
void PrintTo(const CasoAleatorio& c, std::ostream* os) {
    *os << c.nombre;
}

class GrafoAleatorio : public ::testing::TestWithParam<CasoAleatorio> {
  protected:
    // The bound on failures outlives the test that sets it, so it goes back to 0 for the tests
    // that follow.
    ~GrafoAleatorio() override { aleatorio::FallosMaximos(0); }
    plat::ScriptedUi ui;
    // Declared after ui because it is built from it, and so destroyed first, while ui still
    // exists.
    plat::ScopedUi instalada{ui};
};

TEST_P(GrafoAleatorio, InvariantesYReferencia) {
    const auto& c = GetParam();
    for (unsigned s = 0; s < c.semillas; ++s) {
        SCOPED_TRACE("semilla " + std::to_string(s));
        aleatorio::FallosMaximos(c.fallosMaximos);
        // Referencia adds its nodes with zoom 1.0 and this call uses 2.0, so Iguales also requires
        // that the zoom leaves the compared fields alone.
        auto g = Genera(c.r, s, 2.0, 25);
        // Replay seeds the generator again, which does no harm here as the graph is already built.
        Comprueba(*g, c.r, Replay(c.r, s), 25);
        if (::testing::Test::HasFatalFailure()) break;
        if (c.referencia) {
            auto ref = Referencia(c.r, s, c.fallosMaximos, 25);
            ASSERT_TRUE(Iguales(*g, *ref));
        }
        // The generator has been reseeded and advanced since the first build, so equality shows
        // that the seed alone decides the graph.
        auto otra = Genera(c.r, s, 2.0, 25);
        ASSERT_TRUE(Iguales(*g, *otra));
        if (::testing::Test::HasFailure()) break;  // one seed tells enough
    }
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_TRUE(ui.dialogs.empty());
}

// The extreme ranges exercise the 64-bit arithmetic. In sin_nodos_extremos a CPU count is at most
// INT_MIN + 32767, still negative, so it becomes 0. That case also allows negative costs, which
// Referencia cannot take. In completo the edge request far exceeds the pairs: 3 CPU, 3 TAPI and 1
// CPU/TAPI nodes end with 21 edges.
INSTANTIATE_TEST_SUITE_P(
    Tabla, GrafoAleatorio,
    ::testing::Values(
        CasoAleatorio{"inicial", {5, 5, 5, 5, 5, 5, 10, 10, 10, 10, 0, 0}, 300, 0, true},
        CasoAleatorio{"variado", {1, 8, 1, 8, 0, 6, 0, 60, 1, 50, 0, 20}, 300, 0, true},
        CasoAleatorio{"casi_completo", {2, 4, 1, 3, 0, 2, 20, 40, 1, 9, 0, 3}, 300, 0, true},
        // A bound of one failure makes the walk over the free pairs run often.
        CasoAleatorio{"recorrido", {2, 4, 1, 3, 0, 2, 20, 40, 1, 9, 0, 3}, 300, 1, true},
        CasoAleatorio{"recorrido_variado", {1, 8, 1, 8, 0, 6, 0, 60, 1, 50, 0, 20}, 300, 3, true},
        CasoAleatorio{
            "completo", {3, 6, 3, 6, 1, 3, INT_MAX - 1, INT_MAX, 1, 5, 0, 5}, 60, 0, true},
        CasoAleatorio{"tres_nodos", {1, 1, 1, 1, 1, 1, 1000, 1000, 1, 1, 0, 0}, 100, 0, true},
        CasoAleatorio{"sin_cputapi", {1, 5, 1, 5, 0, 0, 0, 20, 1, 3, 0, 2}, 100, 0, true},
        // Empty ranges: no nodes of that kind, times and costs at the minimum.
        CasoAleatorio{"invertidos", {5, 3, 1, 4, 1, 3, 1, 10, 20, 10, 9, 1}, 100, 0, true},
        CasoAleatorio{"vacio", {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}, 5, 0, true},
        CasoAleatorio{"negativos", {-5, -1, -3, 3, -2, 2, -10, 10, -5, 5, 0, 3}, 100, 0, true},
        CasoAleatorio{"extremos",
                      {1, 3, 1, 3, 1, 3, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MAX - 5, INT_MAX},
                      100,
                      0,
                      true},
        CasoAleatorio{"sin_nodos_extremos",
                      {INT_MIN, INT_MAX, INT_MIN, -1, INT_MIN, INT_MAX, INT_MIN, INT_MAX, INT_MIN,
                       INT_MIN, INT_MIN, INT_MAX},
                      20,
                      0,
                      false},
        CasoAleatorio{"grande",
                      {4000, 4000, 4000, 4000, 2000, 2000, 50000, 50000, 1, 1000, 0, 100},
                      1,
                      0,
                      false}),
    prueba::PorNombre());

TEST(GrafoAleatorioEjemplos, ValoresIniciales) {
    for (unsigned s : {1u, 2u, 12345u}) {
        auto g = Genera({5, 5, 5, 5, 5, 5, 10, 10, 10, 10, 0, 0}, s);
        EXPECT_EQ(g->Nodos(), 15);
        // The 10 edges requested are just the two that each of the 5 CPU/TAPI nodes needs, so no
        // other edge is added.
        ASSERT_EQ(g->Aristas(), 10);
        for (int k = 0; k < g->Aristas(); ++k) EXPECT_EQ(g->Arista(k).coste, 0);
        for (int i = 0; i < g->Nodos(); ++i) EXPECT_EQ(g->Datos(i).tmax, 10);
    }
}

TEST(GrafoAleatorioEjemplos, CuentasLimitadas) {
    struct Caso {
        Rangos r;
        int nodos, cputapi, aristas;
    };
    const Caso casos[] = {
        {{2, 2, 5, 5, 5, 5, 1, 1, 1, 1, 0, 0}, 9, 2, 4},        // CPU/TAPI limited by CPU
        {{6, 6, 1, 1, 5, 5, 1, 1, 1, 1, 0, 0}, 8, 1, 2},        // ... and by TAPI
        {{1, 1, 1, 1, 1, 1, 1000, 1000, 1, 1, 0, 0}, 3, 1, 3},  // 3*2/2
        {{1, 1, 0, 0, 0, 0, 5, 5, 1, 1, 0, 0}, 1, 0, 0},        // one node, no edge
    };
    // In the first case the 5 CPU/TAPI nodes are cut to 2, giving 2 + 5 + 2 = 9 nodes, and the
    // single edge requested is raised to 2 * 2 = 4.
    for (const Caso& c : casos) {
        auto g = Genera(c.r, 7);
        EXPECT_EQ(g->Nodos(), c.nodos);
        int ct = 0;
        for (int i = 0; i < g->Nodos(); ++i) ct += g->Datos(i).tipo == "CPU/TAPI";
        EXPECT_EQ(ct, c.cputapi);
        EXPECT_EQ(g->Aristas(), c.aristas);
    }
}

// The draws of the counts come first, in the order CPU, TAPI, CPU/TAPI, edges.
TEST(GrafoAleatorioEjemplos, OrdenDeLosSorteos) {
    aleatorio::Semilla(1);  // 41, 18467, 6334, 26500, ...
    auto g = std::make_unique<TGrafo>(1, 100, 1, 100, 0, 0, 0, 0, 1, 1, 0, 0, 1.0, 30);
    int cpu = 0;
    int tapi = 0;
    for (int i = 0; i < g->Nodos(); ++i) {
        cpu += g->Datos(i).tipo == "CPU";
        tapi += g->Datos(i).tipo == "TAPI";
    }
    // 42 CPU and 68 TAPI nodes. If the two counts were drawn in the other order, the numbers would
    // be exchanged.
    EXPECT_EQ(cpu, 1 + 41 % 100);
    EXPECT_EQ(tapi, 1 + 18467 % 100);
    EXPECT_EQ(g->Aristas(), 0);
}

// Dialog.

class Dialogo : public ::testing::Test {
  protected:
    plat::ScriptedUi ui;
    plat::ScopedUi instalada{ui};
};

TEST_F(Dialogo, ValoresIniciales) {
    DialogoAleatorio d;
    EXPECT_EQ(d.DialogId(), "DialogoAleatorio");
    EXPECT_STREQ(DialogoAleatorio::kTitulo, "Datos para la generación aleatoria de un grafo.");
    // Listed in the order of Grupos(), where 1012 to 1015 come before 1006. The control numbers
    // are not ascending, and Validacion reports the first failure in this same order.
    const std::vector<std::pair<int, int>> esperados{{1004, 5},  {1005, 5},  {1012, 5},  {1013, 5},
                                                     {1014, 5},  {1015, 5},  {1006, 10}, {1007, 10},
                                                     {1008, 10}, {1009, 10}, {1010, 0},  {1011, 0}};
    std::vector<std::pair<int, int>> vistos;
    for (const auto& g : DialogoAleatorio::Grupos()) {
        vistos.emplace_back(g.minimo, *d.Campo(g.minimo));
        vistos.emplace_back(g.maximo, *d.Campo(g.maximo));
    }
    EXPECT_EQ(vistos, esperados);
    EXPECT_EQ(d.Campo(1003), nullptr);
    EXPECT_EQ(d.Validacion(), "");
    EXPECT_TRUE(d.OnOK());
    EXPECT_TRUE(ui.messages.empty());
    EXPECT_STREQ(DialogoAleatorio::Grupos()[0].etiqueta, "Número de Nodos:");
    EXPECT_STREQ(DialogoAleatorio::Grupos()[2].tipo, "Tipo cpu/tapi:");
    EXPECT_STREQ(DialogoAleatorio::Grupos()[5].etiqueta, "Coste de Comunicación:");
}

struct CasoRango {
    const char* nombre;
    std::vector<std::pair<int, int>> valores;  // control, value
    std::string mensaje;                       // "" when accepted
    int control;                               // the one that fails
};

class DialogoRango : public Dialogo, public ::testing::WithParamInterface<CasoRango> {};

TEST_P(DialogoRango, PrimerFalloEnOrden) {
    const auto& c = GetParam();
    DialogoAleatorio d;
    // Campo gives access to the field itself. Controls not listed keep their initial values, so
    // setting only 1005 to 4 fails against the initial CPU minimum of 5.
    for (auto [id, v] : c.valores) *d.Campo(id) = v;
    // Starts at a value that no case expects: an accepted dialog must write 0 here, not leave the
    // variable as it was.
    int control = -1;
    EXPECT_EQ(d.Validacion(&control), c.mensaje);
    EXPECT_EQ(control, c.control);
    EXPECT_EQ(d.OnOK(), c.mensaje.empty());
    if (c.mensaje.empty()) {
        EXPECT_TRUE(ui.messages.empty());
    } else {
        // One message after both calls: Validacion only returns its text, and OnOK is what shows
        // it and moves the focus.
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.mensaje);
        EXPECT_EQ(ui.messages[0].buttons, plat::Buttons::Ok);
        EXPECT_EQ(d.foco, c.control);
    }
}

const std::string k1a1000 = "Escriba un número entero entre 1 y 1000.";

// A maximum is checked against the minimum currently in its group, which is why the lower number
// in the text varies. With 1012 at 7, a 6 in 1013 asks for 7 to 1000. Minimums start at 1, except
// the communication cost, which may be 0.
INSTANTIATE_TEST_SUITE_P(
    Tabla, DialogoRango,
    ::testing::Values(
        CasoRango{"cpu_min_cero", {{1004, 0}}, k1a1000, 1004},
        CasoRango{"cpu_min_grande", {{1004, 1001}}, k1a1000, 1004},
        CasoRango{"cpu_max_bajo", {{1005, 4}}, "Escriba un número entero entre 5 y 1000.", 1005},
        CasoRango{
            "cpu_max_grande", {{1005, 1001}}, "Escriba un número entero entre 5 y 1000.", 1005},
        CasoRango{"tapi_min", {{1012, 0}}, k1a1000, 1012},
        CasoRango{
            "tapi_max", {{1012, 7}, {1013, 6}}, "Escriba un número entero entre 7 y 1000.", 1013},
        CasoRango{"ct_min", {{1014, -1}}, k1a1000, 1014},
        CasoRango{"ct_max", {{1015, 1001}}, "Escriba un número entero entre 5 y 1000.", 1015},
        CasoRango{"aristas_min", {{1006, 0}}, k1a1000, 1006},
        CasoRango{"aristas_max", {{1007, 9}}, "Escriba un número entero entre 10 y 1000.", 1007},
        CasoRango{"ejec_min", {{1008, 0}}, k1a1000, 1008},
        CasoRango{"ejec_max", {{1009, 9}}, "Escriba un número entero entre 10 y 1000.", 1009},
        CasoRango{"com_min", {{1010, -1}}, "Escriba un número entero entre 0 y 1000.", 1010},
        CasoRango{
            "com_max", {{1010, 3}, {1011, 2}}, "Escriba un número entero entre 3 y 1000.", 1011},
        // The first field of the table's order wins.
        CasoRango{"primero_gana",
                  {{1010, -1}, {1005, 4}, {1012, 0}},
                  "Escriba un número entero entre 5 y 1000.",
                  1005},
        CasoRango{"tapi_antes_que_aristas",
                  {{1006, 0}, {1013, 0}},
                  "Escriba un número entero entre 5 y 1000.",
                  1013},
        CasoRango{"ct_antes_que_aristas", {{1006, 0}, {1014, 0}}, k1a1000, 1014},
        CasoRango{"minimo_antes_que_maximo", {{1008, 1001}, {1009, 5}}, k1a1000, 1008},
        CasoRango{"bordes", {{1004, 1000}, {1005, 1000}, {1010, 0}, {1011, 1000}}, "", 0},
        CasoRango{"maximo_igual", {{1006, 1}, {1007, 1}}, "", 0}),
    prueba::PorNombre());

TEST_F(Dialogo, CancelarNoSortea) {
    aleatorio::Semilla(77);
    // Notes the first draw of the seed and then seeds again. If a cancelled dialog took any draw,
    // the comparison at the end would see a later number of the sequence.
    const int primero = aleatorio::Siguiente();
    aleatorio::Semilla(77);
    EXPECT_EQ(GeneraGrafoAleatorio(1.0, 30), nullptr);
    EXPECT_EQ(ui.dialogs, std::vector<std::string>{"DialogoAleatorio"});
    EXPECT_EQ(aleatorio::Siguiente(), primero);
}

TEST_F(Dialogo, AceptarConstruyeConLosCampos) {
    // Fields not set here keep their initial values: tapiMin 5, ctMax 5 and comMin 0, as they
    // appear in the ranges of esperado.
    ui.OnDialog("DialogoAleatorio", [](plat::DialogModel& m) {
        auto& d = dynamic_cast<DialogoAleatorio&>(m);
        d.cpuMin = 2;
        d.cpuMax = 6;
        d.tapiMax = 8;
        d.ctMin = 1;
        d.aristasMin = 3;
        d.aristasMax = 30;
        d.ejecMin = 4;
        d.ejecMax = 40;
        d.comMax = 9;
        return d.OnOK() ? plat::Answer::Ok : plat::Answer::Cancel;
    });
    // Genera seeds with the same 5, so both graphs start from the same draw. GeneraGrafoAleatorio
    // does not seed by itself here; the test must do it first.
    aleatorio::Semilla(5);
    auto g = GeneraGrafoAleatorio(2.0, 700);
    ASSERT_NE(g, nullptr);
    auto esperado = Genera({2, 6, 5, 8, 1, 5, 3, 30, 4, 40, 0, 9}, 5, 2.0, 700);
    EXPECT_TRUE(Iguales(*g, *esperado));
    EXPECT_EQ(g->Nodo(0).radio, 700);
    EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
