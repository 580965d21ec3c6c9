// Differential test: every algorithm against its former implementation (the
// classes of referencia/), on a seeded corpus of random graphs. The schedule
// files must agree byte for byte in both forms, and so must the totals and the
// messages. VEBRIN_CORPUS graphs per algorithm type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algoritmos/catalogo/fabrica.h"
#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/test_dinamico.h"
#include "espacio_temporal_comun.h"
#include "plataforma/archive.h"
#include "plataforma/ui.h"
#include "referencia/base.h"
#include "referencia/comunicaciones.h"
#include "referencia/test_dinamico.h"

#ifndef VEBRIN_CORPUS
#define VEBRIN_CORPUS 20
#endif
// Names the tests of each corpus apart.
#ifndef VEBRIN_PREFIJO
#define VEBRIN_PREFIJO Corto
#endif

namespace {

// A matrix member as a caller reads it (-1 x -1: none).
struct Matriz {
    int filas = -1;
    int columnas = -1;
    std::vector<std::int32_t> datos;
    bool operator==(const Matriz&) const = default;
};

template <class M>
Matriz Lee(const M* m) {
    if (m == nullptr) return {};
    return {m->DimX(), m->DimY(), {m->datos.begin(), m->datos.end()}};
}

// What a run leaves for a caller to see.
struct Resultado {
    int ejecuta = 0;
    int tiempo = 0;
    int nTareas = 0;
    int costeInterrupcion = 0;
    int previo = 0;  // time of the starting schedule of a spatial one
    std::vector<std::uint8_t> texto;
    std::vector<std::uint8_t> binario;
    std::vector<std::string> mensajes;
    int nInterrupciones = 0;
    int nComunicaciones = 0;
    // matriz, cierre, nPredecesores, nSucesores.
    std::vector<Matriz> matrices;
    int nodos = 0;
    bool diferidas = false;  // matriz and cierre were still to be made
};

// One case of the corpus.
struct Caso {
    int tipo = 0;
    int opcion = 1;
    int cpus = 1;
    int tapis = 1;
    int previo = kCaminoCritico;  // the spatial ones start from it, on 1 CPU and 1 TAPI
    unsigned semilla = 1;
    prueba::CasoET grafo;
    std::vector<int> costes;            // one per edge
    std::unique_ptr<TMatrizInt> tabla;  // null: that of CrearTabla
};

Caso CreaCaso(int tipo, unsigned n) {
    Caso c;
    c.tipo = tipo;
    c.semilla = n * 12u + static_cast<unsigned>(tipo) + 1u;
    std::mt19937 rng(c.semilla * 2654435761u);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    static const int kTamanos[] = {4, 9, 9, 16, 30, 60};
    // A communications run that does not end costs much more on a large graph.
    const int maximo =
        tipo == kEspTempComunicaciones ? std::min(30, kTamanos[n % 6]) : kTamanos[n % 6];
    c.grafo = prueba::CasoAleatorioET(c.semilla, maximo, static_cast<int>(n % 2), n % 5 != 3);
    for (std::size_t k = 0; k < c.grafo.aristas.size(); ++k) c.costes.push_back(uno(0, 4));
    c.opcion = static_cast<int>((n / 2) % 2);
    c.cpus = uno(1, 4);
    c.tapis = uno(1, 4);
    c.previo = uno(0, 2) == 0 ? kEspacioTemporal : kCaminoCritico;
    // The ones that read the table as processor numbers get one, half of the time.
    const bool numerada = tipo == kCaminoCritico || tipo == kPREC1Multiprocesador;
    if (numerada && uno(0, 1) == 0) {
        const int filas = static_cast<int>(c.grafo.tareas.size());
        c.tabla = std::make_unique<TMatrizInt>(filas, 2);
        for (int i = 0; i < filas; ++i) {
            const std::string& t = c.grafo.tareas[static_cast<std::size_t>(i)].tipo;
            (*c.tabla)(i, 0) = t == "TAPI" ? -1 : uno(1, c.cpus);
            (*c.tabla)(i, 1) = t == "CPU" ? -1 : uno(1, c.tapis);
        }
    } else if (numerada) {
        c.cpus = 1;
        c.tapis = 1;
    }
    return c;
}

// Edges between the neighbouring levels of `ancho` tasks of g, from minimo to
// 2 into each task past the first level, each once; the numbers shuffled
// when `baraja`.
void UneCapas(prueba::CasoET& g, int ancho, bool baraja, int minimo, std::mt19937& rng) {
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    const int tareas = static_cast<int>(g.tareas.size());
    std::vector<int> nombre(static_cast<std::size_t>(tareas));
    for (int i = 0; i < tareas; ++i) nombre[static_cast<std::size_t>(i)] = i;
    if (baraja) std::shuffle(nombre.begin(), nombre.end(), rng);
    for (int i = ancho; i < tareas; ++i) {
        const int arriba = (i / ancho - 1) * ancho;
        for (int k = uno(minimo, 2); k > 0; --k) {
            const int a = arriba + uno(0, ancho - 1);
            g.aristas.emplace_back(nombre[static_cast<std::size_t>(a)],
                                   nombre[static_cast<std::size_t>(i)]);
        }
    }
    std::sort(g.aristas.begin(), g.aristas.end());
    g.aristas.erase(std::unique(g.aristas.begin(), g.aristas.end()), g.aristas.end());
}

// A wide layered graph: many tasks ready at once, most of them waiting for
// the same processors and with equal chains, so that the choice among them
// and its ties decide the schedule. Edges only between neighbouring levels;
// numbered level by level, or shuffled.
Caso CreaCasoAncho(int tipo, unsigned n) {
    Caso c;
    c.tipo = tipo;
    c.semilla = 900001u + n * 12u + static_cast<unsigned>(tipo);
    std::mt19937 rng(c.semilla * 2654435761u);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    // The former communications scheduler is slow on large graphs.
    const int tareas = tipo == kEspTempComunicaciones ? uno(20, 70) : uno(60, 260);
    const int ancho = uno(4, 24);
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    for (int i = 0; i < tareas; ++i) {
        prueba::TareaET t;
        t.tipo = tipos[uno(0, 2)];
        t.tmax = uno(0, 3);
        t.tmin = uno(0, t.tmax);
        t.interrumpible = uno(0, 2) == 0 ? 0 : 1;
        t.escritura = uno(0, 1);
        t.lectura = static_cast<float>(uno(0, 2));
        if (uno(0, 4) == 0) t.funcion.push_back({0, 10000, uno(0, 2), uno(0, 1)});
        c.grafo.tareas.push_back(t);
    }
    UneCapas(c.grafo, ancho, n % 3 == 2, 0, rng);
    for (std::size_t k = 0; k < c.grafo.aristas.size(); ++k) c.costes.push_back(uno(0, 3));
    c.opcion = static_cast<int>(n % 2);
    c.cpus = uno(1, 4);
    c.tapis = uno(1, 4);
    c.previo = uno(0, 2) == 0 ? kEspacioTemporal : kCaminoCritico;
    if (tipo == kCaminoCritico || tipo == kPREC1Multiprocesador) {
        // The table of CrearTabla numbers processors from 1 only.
        c.cpus = 1;
        c.tapis = 1;
        if (uno(0, 1) == 0) {
            c.cpus = uno(1, 4);
            c.tapis = uno(1, 4);
            c.tabla = std::make_unique<TMatrizInt>(tareas, 2);
            for (int i = 0; i < tareas; ++i) {
                const std::string& t = c.grafo.tareas[static_cast<std::size_t>(i)].tipo;
                (*c.tabla)(i, 0) = t == "TAPI" ? -1 : uno(1, c.cpus);
                (*c.tabla)(i, 1) = t == "CPU" ? -1 : uno(1, c.tapis);
            }
        }
    }
    return c;
}

std::unique_ptr<TGrafo> Grafo(const Caso& c) {
    auto g = prueba::CreaGrafo(c.grafo);
    for (int k = 0; k < g->Aristas(); ++k) g->CosteArista(k, c.costes[static_cast<std::size_t>(k)]);
    return g;
}

void FijaSemilla(CAlgoritmo& a, unsigned semilla) {
    if (auto* d = dynamic_cast<CAlgoritmoTestDinamico*>(&a)) d->FijaSemilla(semilla);
    if (auto* d = dynamic_cast<referencia::CAlgoritmoTestDinamico*>(&a)) d->FijaSemilla(semilla);
}

Resultado Corre(const Caso& c, bool antiguo) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    auto crea = antiguo ? &referencia::CreaAlgoritmo : &::CreaAlgoritmo;
    auto creaDesde = antiguo ? &referencia::CreaAlgoritmoDesde : &::CreaAlgoritmoDesde;
    auto g = Grafo(c);
    Resultado r;
    std::unique_ptr<CAlgoritmo> previo;
    std::unique_ptr<CAlgoritmo> alg;
    if (RequierePrevio(c.tipo)) {
        previo = crea(c.previo, c.opcion, g.get(), 1, 1);
        previo->CrearTabla();
        r.previo = previo->Ejecuta() == 1 ? previo->Tiempo() : -2;
        alg = creaDesde(c.tipo, *previo, c.cpus, c.tapis);
    } else if (c.tipo == kEspTempComunicaciones) {
        if (antiguo) {
            alg = std::make_unique<
                prueba::ComunicacionesConTope<referencia::CAlgoritmoComunicaciones>>(c.opcion,
                                                                                     g.get());
        } else {
            alg = std::make_unique<prueba::ComunicacionesConTope<CAlgoritmoComunicaciones>>(
                c.opcion, g.get());
        }
        alg->CPU(c.cpus);
        alg->TAPI(c.tapis);
        alg->CrearTabla();
    } else {
        alg = crea(c.tipo, c.opcion, g.get(), c.cpus, c.tapis);
        FijaSemilla(*alg, c.semilla);
        alg->CrearTabla();
        if (c.tabla) alg->Tabla(*c.tabla);
    }
    try {
        r.ejecuta = alg->Ejecuta();
    } catch (const prueba::SinFin&) {
        r.ejecuta = -1;
    }
    r.tiempo = alg->tiempo;
    r.nTareas = alg->nTareas;
    r.costeInterrupcion = alg->costeInterrupcion;
    {
        plat::Archive ar(r.texto, plat::Archive::Mode::Store, "plan.txt");
        alg->Serialize(ar);
    }
    {
        plat::Archive ar(r.binario, plat::Archive::Mode::Store, "plan.vpl");
        alg->Serialize(ar);
    }
    // The counters of the chart's general line first, while the matrices may
    // still wait to be made; then the matrices, made.
    r.nodos = g->Nodos();
    r.diferidas = alg->matriz.Diferida() && alg->cierre.Diferida();
    alg->CuentaInterrupciones();
    r.nInterrupciones = alg->nInterrupciones;
    r.nComunicaciones = alg->nComunicaciones;
    r.matrices = {Lee(alg->matriz.get()), Lee(alg->cierre.get()), Lee(alg->nPredecesores.get()),
                  Lee(alg->nSucesores.get())};
    for (const auto& m : ui.messages) r.mensajes.push_back(m.text);
    return r;
}

class Diferencial : public ::testing::TestWithParam<int> {};

// Both corpora: the small dense graphs, and a tenth as many wide ones.
TEST_P(Diferencial, MismosFicheros) {
    const int tipo = GetParam();
    int planes = 0;
    constexpr unsigned kAnchos = VEBRIN_CORPUS / 10;
    for (unsigned n = 0; n < VEBRIN_CORPUS + kAnchos; ++n) {
        const Caso c =
            n < VEBRIN_CORPUS ? CreaCaso(tipo, n) : CreaCasoAncho(tipo, n - VEBRIN_CORPUS);
        const Resultado antes = Corre(c, true);
        const Resultado ahora = Corre(c, false);
        const std::string donde = "tipo " + std::to_string(tipo) + " caso " + std::to_string(n) +
                                  (n < VEBRIN_CORPUS ? "" : " (ancho)");
        EXPECT_EQ(antes.ejecuta, ahora.ejecuta) << donde;
        EXPECT_EQ(antes.previo, ahora.previo) << donde;
        EXPECT_EQ(antes.tiempo, ahora.tiempo) << donde;
        EXPECT_EQ(antes.nTareas, ahora.nTareas) << donde;
        EXPECT_EQ(antes.costeInterrupcion, ahora.costeInterrupcion) << donde;
        EXPECT_EQ(antes.mensajes, ahora.mensajes) << donde;
        EXPECT_TRUE(antes.texto == ahora.texto)
            << donde << "\nantes:\n"
            << std::string(antes.texto.begin(), antes.texto.end()) << "\nahora:\n"
            << std::string(ahora.texto.begin(), ahora.texto.end());
        EXPECT_TRUE(antes.binario == ahora.binario) << donde;
        EXPECT_EQ(antes.nInterrupciones, ahora.nInterrupciones) << donde;
        EXPECT_EQ(antes.nComunicaciones, ahora.nComunicaciones) << donde;
        for (std::size_t k = 0; k < antes.matrices.size(); ++k)
            EXPECT_TRUE(antes.matrices[k] == ahora.matrices[k]) << donde << " matriz " << k;
        // Without a cycle (no task reaches itself) and with no task added, a
        // run leaves its dense matrices to be made when read.
        const Matriz& cierre = antes.matrices[1];
        bool aciclico = cierre.filas == antes.nodos && cierre.columnas == antes.nodos;
        for (int i = 0; aciclico && i < cierre.filas; ++i)
            aciclico = cierre.datos[static_cast<std::size_t>(i) * (cierre.filas + 1)] == 0;
        if (aciclico) {
            EXPECT_TRUE(ahora.diferidas) << donde;
        }
        if (::testing::Test::HasFailure()) return;
        planes += antes.ejecuta == 1 ? 1 : 0;
    }
    // Most of the corpus gives a schedule (not only refusals).
    EXPECT_GT(planes, static_cast<int>(VEBRIN_CORPUS) / 2);
}

INSTANTIATE_TEST_SUITE_P(VEBRIN_PREFIJO, Diferencial, ::testing::Range(0, 12));

#if VEBRIN_CORPUS >= 1000
// A layered graph of more than 4,096 tasks, for the sets and heaps whose
// levels grow with the number of tasks; shuffled numbers.
Caso CreaCasoGrande(int tipo) {
    Caso c;
    c.tipo = tipo;
    c.semilla = 77u + static_cast<unsigned>(tipo);
    std::mt19937 rng(c.semilla);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    constexpr int kTareas = 4500;
    constexpr int kAncho = 70;
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    for (int i = 0; i < kTareas; ++i) {
        prueba::TareaET t;
        t.tipo = tipos[uno(0, 2)];
        t.tmax = uno(0, 40);
        t.tmin = uno(0, t.tmax);
        c.grafo.tareas.push_back(t);
    }
    UneCapas(c.grafo, kAncho, true, 1, rng);
    c.costes.assign(c.grafo.aristas.size(), 1);
    return c;
}

// The quick ones on one large graph (the former ones take seconds on it).
TEST(DiferencialGrande, PREC1) {
    for (const int tipo : {kPREC1, kPREC1Multiprocesador}) {
        const Caso c = CreaCasoGrande(tipo);
        const Resultado antes = Corre(c, true);
        const Resultado ahora = Corre(c, false);
        EXPECT_EQ(antes.ejecuta, 1) << tipo;
        EXPECT_EQ(antes.tiempo, ahora.tiempo) << tipo;
        EXPECT_EQ(antes.mensajes, ahora.mensajes) << tipo;
        EXPECT_TRUE(antes.texto == ahora.texto) << tipo;
    }
}
#endif

// The spatial ones from starting schedules made by hand on one CPU and one
// TAPI, which need not keep the precedences: the tasks in a random order,
// some in two pieces, some of no time, so that a piece may come before those
// of its ancestors.
std::unique_ptr<CAlgoritmo> PlanAMano(TGrafo& g, std::mt19937& rng) {
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    auto plan = std::make_unique<CAlgoritmo>(&g);
    plan->CrearTabla();
    std::vector<int> tareas(static_cast<std::size_t>(g.Nodos()));
    for (std::size_t i = 0; i < tareas.size(); ++i) tareas[i] = static_cast<int>(i);
    std::shuffle(tareas.begin(), tareas.end(), rng);
    int libreC = 0;
    int libreT = 0;
    auto pieza = [&](int t) {
        const std::string& tipo = g.Datos(t).tipo;
        const int d = uno(0, 3);
        const int inicio = tipo == "CPU"    ? libreC
                           : tipo == "TAPI" ? libreT
                                            : std::max(libreC, libreT);
        if (tipo != "TAPI") {
            plan->ProcesadorCPU(0).Comienza(t, inicio, 0, tipo == "CPU" ? 0 : 1);
            plan->ProcesadorCPU(0).Termina(inicio + d);
            libreC = inicio + d;
        }
        if (tipo != "CPU") {
            plan->ProcesadorTAPI(0).Comienza(t, inicio, 0, tipo == "TAPI" ? 2 : 1);
            plan->ProcesadorTAPI(0).Termina(inicio + d);
            libreT = inicio + d;
        }
    };
    for (const int t : tareas) {
        pieza(t);
        if (uno(0, 4) == 0) pieza(t);
    }
    plan->tiempo = std::max(libreC, libreT);
    return plan;
}

TEST(DiferencialEspaciales, DesdePlanesAMano) {
    for (unsigned n = 0; n < VEBRIN_CORPUS; ++n) {
        std::mt19937 rng(n * 7919u + 3u);
        auto g = prueba::CreaGrafo(prueba::CasoAleatorioET(n + 101u, 30, 0, n % 2 == 0));
        auto plan = PlanAMano(*g, rng);
        for (const int tipo : {kEspacialConHuecos, kEspacialSinHuecos, kEspacialConLimite}) {
            std::vector<std::uint8_t> archivos[2];
            std::vector<std::string> mensajes[2];
            int ejecuta[2] = {};
            for (const bool antiguo : {true, false}) {
                plat::ScriptedUi ui;
                plat::ScopedUi instalada(ui);
                auto alg = antiguo ? referencia::CreaAlgoritmoDesde(tipo, *plan, 2, 2)
                                   : ::CreaAlgoritmoDesde(tipo, *plan, 2, 2);
                ejecuta[antiguo ? 0 : 1] = alg->Ejecuta();
                plat::Archive ar(archivos[antiguo ? 0 : 1], plat::Archive::Mode::Store, "plan.txt");
                alg->Serialize(ar);
                for (const auto& m : ui.messages) mensajes[antiguo ? 0 : 1].push_back(m.text);
            }
            EXPECT_EQ(ejecuta[0], ejecuta[1]) << "caso " << n << " tipo " << tipo;
            EXPECT_TRUE(archivos[0] == archivos[1]) << "caso " << n << " tipo " << tipo;
            EXPECT_EQ(mensajes[0], mensajes[1]) << "caso " << n << " tipo " << tipo;
        }
    }
}

}  // namespace
