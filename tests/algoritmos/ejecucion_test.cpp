// The run layer: every scheduler by its name, the options it refuses, the
// messages of the algorithms, progress and cancellation.
#include "algoritmos/ejecucion/ejecucion.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/verificador.h"
#include "algoritmos/ejecucion/cota.h"
#include "algoritmos/planificadores/test_dinamico.h"
#include "base_comun.h"
#include "plataforma/archive.h"
#include "plataforma/ui.h"

namespace {

using prueba::Tarea;

// Tasks of the three kinds, with different maximum and minimum times.
std::unique_ptr<TGrafo> GrafoPequeno() {
    // Each task gives its type, then its least and greatest time. The edges count tasks from 0,
    // but the tables and messages in these tests count them from 1: the TAPI task at index 1 is
    // "la tarea 2".
    return prueba::Grafo(
        {{"CPU", 2, 4}, {"TAPI", 1, 3}, {"CPU/TAPI", 2, 2}, {"CPU", 1, 5}, {"TAPI", 3, 4}},
        {{0, 1}, {0, 2}, {1, 3}, {2, 3}, {2, 4}});
}

// `capas` layers of `ancho` tasks; each task past the first layer hangs from
// one to three tasks of the layer above. The same graph for a given seed.
std::unique_ptr<TGrafo> GrafoPorCapas(int capas, int ancho, unsigned semilla) {
    // The numbers come from the raw generator with %, not from a library distribution, so a seed
    // gives the same graph with any standard library.
    std::mt19937 rng(semilla);
    const char* tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    std::vector<Tarea> tareas;
    std::vector<std::pair<int, int>> aristas;
    for (int c = 0; c < capas; ++c) {
        for (int k = 0; k < ancho; ++k) {
            const int tmin = static_cast<int>(rng() % 5) + 1;
            // The elements of a braced list are evaluated from left to right, so the type is drawn
            // before the extra time; tmin has to be drawn earlier because it is used twice.
            tareas.push_back({tipos[rng() % 3], tmin, tmin + static_cast<int>(rng() % 6)});
            if (c == 0) continue;
            // Tasks are numbered layer by layer. With ancho 20, the task k = 3 of layer 2 is 43
            // and its parents are drawn from 20 to 39. Edges thus go from a lower to a higher
            // number, and no cycle can form.
            const int yo = c * ancho + k;
            const int padres = static_cast<int>(rng() % 3) + 1;
            for (int p = 0; p < padres; ++p) {
                const int padre = (c - 1) * ancho + static_cast<int>(rng() % ancho);
                // A parent drawn twice is dropped and not drawn again, so a task may end with
                // fewer than `padres` edges. It keeps at least one, since its first draw cannot
                // repeat an edge.
                bool repetida = false;
                for (const auto& a : aristas) repetida = repetida || a == std::pair(padre, yo);
                if (!repetida) aristas.emplace_back(padre, yo);
            }
        }
    }
    return prueba::Grafo(tareas, aristas);
}

// Options to run an algorithm by name, the rest left at their defaults. The seed is set only where
// the catalogue says the algorithm draws, because the others refuse one. An unknown name finds no
// entry and simply gets no seed.
OpcionesEjecucion Opciones(const std::string& algoritmo) {
    OpcionesEjecucion op;
    op.algoritmo = algoritmo;
    if (const Planificador* p = BuscaPlanificador(algoritmo); p != nullptr && p->sorteo) {
        op.haySemilla = true;
        op.semilla = 7;
    }
    return op;
}

// The schedule file of a run, in its text form.
std::string Texto(CAlgoritmo& alg) {
    // The buffer outlives the archive that writes into it, and is read only once the archive has
    // been closed and destroyed.
    std::vector<std::uint8_t> bytes;
    {
        plat::Archive ar(bytes, plat::Archive::Mode::Store, "plan.txt");
        alg.Serialize(ar);
        ar.Close();
    }
    return std::string(bytes.begin(), bytes.end());
}

// Every name of the catalogue runs on a small graph and its schedule passes
// the checker, with both values of its option.
class EjecutaCadaAlgoritmo : public ::testing::TestWithParam<const char*> {};

// Runs the algorithm with both values of its time option, and a spatial one over three temporal
// ones as well. The parameter comes from the catalogue itself, so the lookup is dereferenced
// without a test.
TEST_P(EjecutaCadaAlgoritmo, PlanificaYElPlanPasaElVerificador) {
    const Planificador& p = *BuscaPlanificador(GetParam());
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    // The spatial ones spread a schedule of one CPU and one TAPI.
    const std::vector<std::string> previos =
        p.reparte ? std::vector<std::string>{"cordalio", "prec1-multi", "dinamico"}
                  : std::vector<std::string>{""};
    // An algorithm that is not spatial goes round this loop once, with an empty name that is never
    // looked up.
    for (const std::string& previo : previos) {
        for (bool segunda : {false, true}) {
            OpcionesEjecucion op = Opciones(p.nombre);
            // The entry whose time option counts: the temporal algorithm for a spatial one,
            // otherwise the algorithm itself.
            const Planificador& t = p.reparte ? *BuscaPlanificador(previo) : p;
            if (p.reparte) {
                op.previo = previo;
                op.previoDado = true;
                // Opciones looked only at the spatial name, which draws nothing, so the seed has
                // to be switched on here when the starting schedule comes from dinamico.
                if (t.sorteo) op.haySemilla = true;
            } else {
                // Only the algorithms that do not spread a schedule get two processors of each
                // kind; the spatial ones leave these options at their defaults, as their temporal
                // run is made on one of each.
                op.cpu = 2;
                op.tapi = 2;
            }
            // The value and the mark that it was given change together: the first turn leaves the
            // option out, the second gives the minimum times. An algorithm without this option is
            // left alone, since it would refuse it.
            if (t.tiempos == OpcionTiempos::kTiempos) op.tmin = op.tiempoDado = segunda;
            if (t.tiempos == OpcionTiempos::kIntervalo) op.variacion = op.intervaloDado = segunda;
            SCOPED_TRACE(std::string(p.nombre) + " " + previo + (segunda ? " segunda opción" : ""));
            ResultadoEjecucion r = Ejecuta(GrafoPequeno(), op);
            ASSERT_TRUE(r) << r.error->mensaje;
            const Planificacion& plan = r.plan;
            EXPECT_EQ(plan.algoritmo, &p);
            EXPECT_EQ(plan.temporal, &t);
            // The option number goes against the flag: the first turn is option 1, the second
            // option 0. An algorithm with no time option stays at 1 in both turns.
            const int opcion = t.tiempos == OpcionTiempos::kNinguna ? 1 : segunda ? 0 : 1;
            EXPECT_EQ(plan.opcion, opcion);
            ASSERT_NE(plan.grafo, nullptr);
            ASSERT_NE(plan.alg, nullptr);
            EXPECT_EQ(plan.previo != nullptr, p.reparte);
            if (plan.previo) {
                // The starting schedule is kept in the result and must bear the name of the
                // temporal algorithm with the option asked for, which shows that the option
                // reached it and not just the spatial one.
                EXPECT_EQ(plan.previo->Nombre(), t.Nombre(opcion));
            }
            EXPECT_EQ(plan.alg->Nombre(), p.Nombre(opcion));
            EXPECT_GT(plan.alg->Tiempo(), 0);
            EXPECT_FALSE(plan.tablaDada);
            // The checker returns a list of the faults it finds, so comparing it with an empty
            // list makes a failure print them.
            EXPECT_EQ(VerificaPlan(*plan.grafo, *plan.alg, VerificacionDe(plan)),
                      std::vector<std::string>{});
            EXPECT_TRUE(r.mensajes.empty());
            // The bound holds for the schedule (communications left out).
            EXPECT_GT(CotaDe(plan), 0);
            EXPECT_LE(CotaDe(plan), plan.alg->Tiempo());
        }
    }
    // One interface serves every turn of both loops, so this last look covers the messages of all
    // the runs.
    EXPECT_TRUE(ui.messages.empty());
}

// The vector keeps the catalogue's own name pointers, not copies of the text, so those names must
// last as long as the tests.
std::vector<const char*> NombresDelCatalogo() {
    std::vector<const char*> v;
    for (const Planificador& p : Catalogo()) v.push_back(p.nombre);
    return v;
}

// GoogleTest does not accept hyphens in the name of a case, and catalogue names such as
// prec1-multi have them, so the name goes through NombreDeCaso.
std::string NombreDeAlgoritmo(const ::testing::TestParamInfo<const char*>& i) {
    return prueba::NombreDeCaso(i.param);
}

// An instantiation covers every TEST_P of its suite wherever it is written, so the cancellation
// test of this suite further down runs over the whole catalogue too.
INSTANTIATE_TEST_SUITE_P(Catalogo, EjecutaCadaAlgoritmo, ::testing::ValuesIn(NombresDelCatalogo()),
                         NombreDeAlgoritmo);

// The processor limits of espacial-limite, and a table the host gives.
TEST(Ejecuta, LimitesDeEspacialYTablaDada) {
    // Only the CPU limit is given. The TAPI limit stays at its default, and the schedule is
    // expected to have 2 CPUs and 1 TAPI.
    OpcionesEjecucion op = Opciones("espacial-limite");
    op.limiteCpu = 2;
    op.limiteCpuDado = true;
    ResultadoEjecucion r = Ejecuta(GrafoPequeno(), op);
    ASSERT_TRUE(r) << r.error->mensaje;
    EXPECT_EQ(r.plan.alg->CPU(-1), 2);
    EXPECT_EQ(r.plan.alg->TAPI(-1), 1);
    EXPECT_EQ(VerificaPlan(*r.plan.grafo, *r.plan.alg, VerificacionDe(r.plan)),
              std::vector<std::string>{});

    // Task 4 to the second CPU, task 5 to the second TAPI.
    op = Opciones("cordalio");
    op.cpu = op.tapi = 2;
    // One row per task, with its CPU in column 0 and its TAPI in column 1. Processors count from 1
    // and -1 means none, so each row must fit the type of its task in GrafoPequeno.
    TMatrizInt tabla(5, 2);
    const int filas[5][2] = {{1, -1}, {-1, 1}, {1, 1}, {2, -1}, {-1, 2}};
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 2; ++j) tabla(i, j) = filas[i][j];
    op.tabla = tabla;
    r = Ejecuta(GrafoPequeno(), op);
    ASSERT_TRUE(r) << r.error->mensaje;
    EXPECT_TRUE(r.plan.tablaDada);
    EXPECT_EQ(VerificaPlan(*r.plan.grafo, *r.plan.alg, VerificacionDe(r.plan)),
              std::vector<std::string>{});
    // Processors count from 0 here, so the CPU 2 of the table is ProcesadorCPU(1). It holds only
    // task 4, whose greatest time is 5, and the second TAPI holds only task 5, with 4: the default
    // option takes the greatest times.
    EXPECT_EQ(r.plan.alg->ProcesadorCPU(1).Ocupacion(), 5);
    EXPECT_EQ(r.plan.alg->ProcesadorTAPI(1).Ocupacion(), 4);
}

// A bad option, value, table or graph: its class and its message.
struct CasoMalo {
    std::string nombre;
    // Changes the default options or the small graph before the run. As a plain function pointer,
    // it takes only lambdas that capture nothing.
    void (*prepara)(OpcionesEjecucion&, std::unique_ptr<TGrafo>&);
    ClaseFallo clase;
    // Looked for anywhere in the message, so it may be just the part that tells this refusal from
    // the others.
    std::string fragmento;
    bool conGrafo;  // found only with the graph
    // Shown by its name when a case fails.
    friend void PrintTo(const CasoMalo& c, std::ostream* os) { *os << c.nombre; }
};

// Builds a distribution table from (CPU, TAPI) pairs, the first pair for task 1.
TMatrizInt TablaDe(std::vector<std::pair<int, int>> filas) {
    TMatrizInt t(static_cast<int>(filas.size()), 2);
    for (std::size_t i = 0; i < filas.size(); ++i) {
        t(static_cast<int>(i), 0) = filas[i].first;
        t(static_cast<int>(i), 1) = filas[i].second;
    }
    return t;
}

// Each entry sets only what departs from the defaults. Misused options are of class kUso; bad
// limits, tables and graphs are of class kEntrada.
const CasoMalo kMalos[] = {
    {"desconocido", [](OpcionesEjecucion& o, auto&) { o.algoritmo = "voraz"; }, ClaseFallo::kUso,
     "algoritmo desconocido «voraz» (disponibles: cordalio, prec1", false},
    {"previo_en_temporal",
     [](OpcionesEjecucion& o, auto&) {
         o.previo = "cordalio";
         o.previoDado = true;
     },
     ClaseFallo::kUso, "--previo solo vale para los algoritmos espaciales", false},
    {"limite_en_espacial_huecos",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "espacial-huecos";
         // The mark that the limit was given is enough to be refused; its value is left at the
         // default.
         o.limiteTapiDado = true;
     },
     ClaseFallo::kUso, "--limite-cpu y --limite-tapi solo valen para espacial-limite", false},
    {"limite_en_temporal",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "espacio-temporal-limite";
         o.limiteCpuDado = true;
     },
     ClaseFallo::kUso, "solo valen para espacial-limite", false},
    {"tmin_en_dinamico",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "dinamico";
         o.tmin = o.tiempoDado = true;
     },
     ClaseFallo::kUso, "dinamico no toma --tmax ni --tmin", false},
    {"tmin_en_prec1",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "prec1";
         o.tmin = o.tiempoDado = true;
     },
     ClaseFallo::kUso, "prec1 no toma --tmax ni --tmin", false},
    {"tmin_en_espacial_sobre_prec1",
     [](OpcionesEjecucion& o, auto&) {
         // The time option of a spatial algorithm belongs to the temporal one it starts from, so
         // the message names prec1 and not espacial-sin-huecos.
         o.algoritmo = "espacial-sin-huecos";
         o.previo = "prec1";
         o.tiempoDado = true;
     },
     ClaseFallo::kUso, "prec1 no toma --tmax ni --tmin", false},
    {"semilla_en_cordalio",
     [](OpcionesEjecucion& o, auto&) {
         o.haySemilla = true;
         o.semilla = 3;
     },
     ClaseFallo::kUso, "--semilla solo valen para dinamico", false},
    {"variacion_en_espacio_temporal",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "espacio-temporal";
         o.variacion = o.intervaloDado = true;
     },
     ClaseFallo::kUso, "--semilla solo valen para dinamico", false},
    {"cpu_0_en_cordalio", [](OpcionesEjecucion& o, auto&) { o.cpu = 0; }, ClaseFallo::kUso,
     "uso incorrecto: --cpu y --tapi van de 1 a 4096", false},
    {"tapi_4097_en_comunicaciones",
     [](OpcionesEjecucion& o, auto&) {
         // One past the top of the range, 4096.
         o.algoritmo = "comunicaciones";
         o.tapi = 4097;
     },
     ClaseFallo::kUso, "--cpu y --tapi van de 1 a 4096", false},
    {"cpu_negativa_en_limite",
     [](OpcionesEjecucion& o, auto&) {
         // Here --cpu is a limit, for which 0 is a proper value, so the first bad number below the
         // range is -1. The class is kEntrada, unlike the kUso that a bad processor count gets in
         // cordalio.
         o.algoritmo = "espacio-temporal-limite";
         o.cpu = -1;
     },
     ClaseFallo::kEntrada,
     "el límite --cpu -1 no vale: los límites de procesadores van de 0 a 4096.", false},
    {"tapi_grande_en_interrupciones",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "interrupciones";
         o.tapi = 5000;
     },
     ClaseFallo::kEntrada, "el límite --tapi 5000 no vale", false},
    {"limite_cpu_negativo",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "espacial-limite";
         o.limiteCpu = -1;
         o.limiteCpuDado = true;
     },
     ClaseFallo::kEntrada, "el límite --limite-cpu -1 no vale", false},
    {"previo_espacial",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "espacial-limite";
         o.previo = "espacial-huecos";
         o.previoDado = true;
     },
     ClaseFallo::kUso,
     "--previo «espacial-huecos» no es un algoritmo temporal (disponibles: "
     "cordalio, prec1, prec1-multi, espacio-temporal,",
     false},
    {"previo_desconocido",
     [](OpcionesEjecucion& o, auto&) {
         o.algoritmo = "espacial-huecos";
         // previoDado stays unset on purpose: for a spatial algorithm the name is looked up
         // whether or not it is marked as given.
         o.previo = "nada";
     },
     ClaseFallo::kUso, "--previo «nada» no es un algoritmo temporal", false},
    {"tabla_de_otras_dimensiones",
     [](OpcionesEjecucion& o, auto&) {
         // The columns are right and the rows are not: 2 against the 5 tasks of the graph. That
         // cannot be known from the options alone, hence conGrafo.
         o.algoritmo = "espacio-temporal";
         o.tabla = TablaDe({{1, -1}, {-1, 1}});
     },
     ClaseFallo::kEntrada,
     "la tabla de distribución tiene 2 filas y 2 columnas; el grafo tiene 5 tareas", true},
    {"tabla_de_una_columna",
     [](OpcionesEjecucion& o, auto&) {
         // The opposite case: a row for each of the 5 tasks, but no column for the TAPI.
         TMatrizInt t(5, 1);
         o.tabla = t;
     },
     ClaseFallo::kEntrada, "tiene 5 filas y 1 columnas", true},
    {"tabla_con_cpu_que_no_existe",
     [](OpcionesEjecucion& o, auto&) {
         // The fourth row asks for CPU 2 while the options keep the default single CPU.
         o.tabla = TablaDe({{1, -1}, {-1, 1}, {1, 1}, {2, -1}, {-1, 1}});
     },
     ClaseFallo::kEntrada, "la tarea 4 va a la CPU 2 y a la TAPI -1, pero solo hay 1 CPU y 1 TAPI.",
     true},
    {"tabla_sin_procesador",
     [](OpcionesEjecucion& o, auto&) {
         // The second row holds 0 in both columns, which names no processor of either kind.
         o.algoritmo = "prec1-multi";
         o.tabla = TablaDe({{1, -1}, {0, 0}, {1, 1}, {1, -1}, {-1, 1}});
     },
     ClaseFallo::kEntrada, "la tarea 2 no tiene procesador en la tabla de distribución.", true},
    {"grafo_con_ciclo",
     [](OpcionesEjecucion&, std::unique_ptr<TGrafo>& g) {
         // Edges 0-1 and 1-2 are fine until 2-1 closes a cycle. Task 0 leads into it but is not
         // part of it, so the message counts 2 tasks.
         g = prueba::Grafo({{"CPU", 1, 1}, {"TAPI", 1, 1}, {"CPU", 1, 1}}, {{0, 1}, {1, 2}});
         prueba::AristaDeFichero(*g, 2, 1);
     },
     ClaseFallo::kEntrada, "el grafo no se puede planificar: Las aristas forman un ciclo: 2 tareas",
     true},
    {"sin_grafo", [](OpcionesEjecucion&, std::unique_ptr<TGrafo>& g) { g.reset(); },
     ClaseFallo::kEntrada, "no hay grafo que planificar.", true},
};

class EjecutaMal : public ::testing::TestWithParam<CasoMalo> {};

// Checks one refusal twice: through Ejecuta with the graph, and through CompruebaOpciones with the
// options alone.
TEST_P(EjecutaMal, DaSuClaseYSuMensaje) {
    const CasoMalo& c = GetParam();
    OpcionesEjecucion op;
    std::unique_ptr<TGrafo> g = GrafoPequeno();
    // This has to come before the run, which takes the graph away. The options are only lent to
    // it, so the same ones serve for the second check below.
    c.prepara(op, g);
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    ResultadoEjecucion r = Ejecuta(std::move(g), op);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->clase, c.clase);
    EXPECT_NE(r.error->mensaje.find(c.fragmento), std::string::npos) << r.error->mensaje;
    // A refused run must not hand back half a result: no schedule, no starting schedule and no
    // message outside the error itself.
    EXPECT_EQ(r.plan.alg, nullptr);
    EXPECT_EQ(r.plan.previo, nullptr);
    EXPECT_TRUE(r.mensajes.empty());
    EXPECT_TRUE(ui.messages.empty());
    // The options alone: refused the same before any graph, or let through.
    const auto e = CompruebaOpciones(op);
    if (c.conGrafo) {
        EXPECT_FALSE(e) << e->mensaje;
    } else {
        // An assertion that stops the test, because the next lines read through e.
        ASSERT_TRUE(e);
        EXPECT_EQ(e->clase, r.error->clase);
        EXPECT_EQ(e->mensaje, r.error->mensaje);
    }
}

INSTANTIATE_TEST_SUITE_P(Opciones, EjecutaMal, ::testing::ValuesIn(kMalos), prueba::PorNombre());

// The algorithm's own message boxes come back with the result and are not
// shown through the installed interface.
TEST(Ejecuta, LosMensajesDelAlgoritmoVuelvenConElResultado) {
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    OpcionesEjecucion op = Opciones("espacio-temporal-limite");
    // A limit of 0 is within the range for this algorithm, so the options pass. It is the
    // algorithm that gives up, on the TAPI task at index 1, which makes the class kFallo and not
    // kEntrada.
    op.tapi = 0;
    ResultadoEjecucion r = Ejecuta(GrafoPequeno(), op);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->clase, ClaseFallo::kFallo);
    EXPECT_EQ(r.error->mensaje, "no se ha podido planificar el grafo.");
    EXPECT_EQ(r.mensajes,
              std::vector<std::string>{"La tarea 2 necesita una TAPI y el límite de TAPI es 0."});
    EXPECT_TRUE(ui.messages.empty());

    // A table that gives the CPU/TAPI task no TAPI runs on a limit of no TAPI.
    op.tabla = TablaDe({{1, -1}, {1, -1}, {1, -1}});
    r = Ejecuta(prueba::Grafo({{"CPU", 1, 1}, {"CPU", 2, 2}, {"CPU/TAPI", 1, 1}}, {{0, 2}}), op);
    ASSERT_TRUE(r) << r.error->mensaje;
    EXPECT_TRUE(r.mensajes.empty());
    EXPECT_TRUE(ui.messages.empty());
}

// The dynamic test draws the same durations, and so the same schedule, from
// the same seed.
TEST(Ejecuta, DinamicoConLaMismaSemillaDaElMismoPlan) {
    OpcionesEjecucion op = Opciones("dinamico");
    op.cpu = 2;
    op.semilla = 12345;
    // Ejecuta takes ownership of its graph, so each run gets a new one; the same layers, width and
    // seed make them equal. Only the seed in the options can then set the runs apart.
    ResultadoEjecucion a = Ejecuta(GrafoPorCapas(4, 5, 1), op);
    ResultadoEjecucion b = Ejecuta(GrafoPorCapas(4, 5, 1), op);
    op.semilla = 54321;
    ResultadoEjecucion c = Ejecuta(GrafoPorCapas(4, 5, 1), op);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a.plan.semilla, 12345u);
    // The drawn durations belong to the dynamic test's own class, so they are reached through a
    // cast. The assertion below stops the test if a result is of another class.
    const auto* da = dynamic_cast<const CAlgoritmoTestDinamico*>(a.plan.alg.get());
    const auto* db = dynamic_cast<const CAlgoritmoTestDinamico*>(b.plan.alg.get());
    const auto* dc = dynamic_cast<const CAlgoritmoTestDinamico*>(c.plan.alg.get());
    ASSERT_TRUE(da && db && dc);
    EXPECT_EQ(da->Sorteadas(), db->Sorteadas());
    EXPECT_NE(da->Sorteadas(), dc->Sorteadas());
    EXPECT_EQ(Texto(*a.plan.alg), Texto(*b.plan.alg));
    // A run without a seed gives back the one it took, which repeats it.
    op.haySemilla = false;
    // op.semilla still holds 54321 here, so the seed to repeat must be read from the plan and not
    // from the options.
    ResultadoEjecucion d = Ejecuta(GrafoPorCapas(4, 5, 1), op);
    ASSERT_TRUE(d);
    op.haySemilla = true;
    op.semilla = d.plan.semilla;
    ResultadoEjecucion e = Ejecuta(GrafoPorCapas(4, 5, 1), op);
    ASSERT_TRUE(e);
    EXPECT_EQ(Texto(*d.plan.alg), Texto(*e.plan.alg));
    EXPECT_EQ(VerificaPlan(*a.plan.grafo, *a.plan.alg, VerificacionDe(a.plan)),
              std::vector<std::string>{});
}

// No algorithm starts once the flag is set.
TEST_P(EjecutaCadaAlgoritmo, UnaBanderaYaPuestaCancelaLaEjecucion) {
    // The control takes a pointer to a constant flag, so a run can read it but not lower it. The
    // flag must outlive the run.
    const std::atomic<bool> cancelar{true};
    ControlEjecucion control;
    control.cancelar = &cancelar;
    ResultadoEjecucion r = Ejecuta(GrafoPequeno(), Opciones(GetParam()), control);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->clase, ClaseFallo::kCancelada);
    EXPECT_EQ(r.error->mensaje, "ejecución cancelada.");
    EXPECT_EQ(r.plan.alg, nullptr);
    EXPECT_EQ(r.plan.previo, nullptr);
}

// A flag raised at the last decision instant of the temporal run stops a
// spatial one before it spreads the schedule.
TEST(Ejecuta, UnaBanderaPuestaAlAcabarElTemporalNoDejaRepartir) {
    std::atomic<bool> cancelar{false};
    ControlEjecucion control;
    control.cancelar = &cancelar;
    // The count reaches the total when the temporal algorithm has placed its last task. Raising
    // the flag at that moment leaves only the spreading to be stopped.
    control.progreso = [&cancelar](int colocadas, int total) {
        if (colocadas == total) cancelar = true;
    };
    ResultadoEjecucion r = Ejecuta(GrafoPequeno(), Opciones("espacial-huecos"), control);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->clase, ClaseFallo::kCancelada);
    // Shows that the hook did see the full count, so the cancellation came from the flag it raised
    // after the temporal run.
    EXPECT_TRUE(cancelar);
}

// The algorithms that call the progress hook at each decision instant, and
// the spatial ones through the temporal run they spread (PREC1 and its
// multiprocessor form, a single fast pass, do not call it).
const char* const kCancelables[] = {"cordalio",       "espacio-temporal", "espacio-temporal-limite",
                                    "dinamico",       "interrupciones",   "comunicaciones",
                                    "funcion-coste",  "espacial-huecos",  "espacial-sin-huecos",
                                    "espacial-limite"};

class Cancelable : public ::testing::TestWithParam<const char*> {};

// Progress counts the tasks placed, never going back, up to the total; a
// hook that raises the flag half way stops the run there.
TEST_P(Cancelable, ProgresoCrecienteYCancelacionAMitad) {
    // 15 layers of 20 tasks make the 300 asserted below, enough for many reports before and after
    // the half. The graph is kept constant and copied for each run, as Ejecuta takes ownership of
    // what it receives.
    const auto grafo = GrafoPorCapas(15, 20, 2);
    const int total = grafo->Nodos();
    ASSERT_EQ(total, 300);
    OpcionesEjecucion op = Opciones(GetParam());
    // The communications scheduler chooses its processors itself.
    op.rotacion = std::string_view(GetParam()) != "comunicaciones";
    // The spatial ones keep the default processor options because their temporal run is made on
    // one CPU and one TAPI.
    if (!BuscaPlanificador(GetParam())->reparte) op.cpu = op.tapi = 3;

    std::vector<std::pair<int, int>> avances;
    ControlEjecucion control;
    control.progreso = [&avances](int colocadas, int de) { avances.emplace_back(colocadas, de); };
    ResultadoEjecucion r = Ejecuta(std::make_unique<TGrafo>(*grafo), op, control);
    ASSERT_TRUE(r) << r.error->mensaje << (r.mensajes.empty() ? "" : " " + r.mensajes[0]);
    ASSERT_FALSE(avances.empty());
    for (std::size_t k = 0; k < avances.size(); ++k) {
        EXPECT_EQ(avances[k].second, total);
        if (k > 0) {
            // Equal counts in a row are allowed; only going back is an error.
            EXPECT_GE(avances[k].first, avances[k - 1].first);
        }
    }
    // The first report must come while tasks are still to be placed, or a hook could not stop the
    // run in time; the last must give the full count.
    EXPECT_LT(avances.front().first, total);
    EXPECT_EQ(avances.back().first, total);

    std::atomic<bool> cancelar{false};
    // The second hook fills the same list, so the reports of the complete run have to go first.
    avances.clear();
    control.cancelar = &cancelar;
    control.progreso = [&](int colocadas, int de) {
        avances.emplace_back(colocadas, de);
        // Compares doubled counts to avoid rounding a half: of 300 tasks, 149 gives 298 and goes
        // on, 150 gives 300 and raises the flag.
        if (2 * colocadas >= de) cancelar = true;
    };
    r = Ejecuta(std::make_unique<TGrafo>(*grafo), op, control);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error->clase, ClaseFallo::kCancelada);
    ASSERT_FALSE(avances.empty());
    // Nothing is told once the flag is seen.
    EXPECT_GE(2 * avances.back().first, total);
    // The last report lies between 150 and 299: the flag was raised, and the run stopped short of
    // placing everything.
    EXPECT_LT(avances.back().first, total);
    // Every report but the last is below the half, so the hook was not called again after raising
    // the flag. Writing k + 1 < size() keeps the unsigned size from wrapping round, as size() - 1
    // would on an empty list.
    for (std::size_t k = 0; k + 1 < avances.size(); ++k) EXPECT_LT(2 * avances[k].first, total);
}

INSTANTIATE_TEST_SUITE_P(Ejecuta, Cancelable, ::testing::ValuesIn(kCancelables), NombreDeAlgoritmo);

TEST(LeeTablaDistribucion, UnaTablaDeTextoCualquieraQueSeaSuNombre) {
    std::string error;
    // VEBRIN_DATOS_CLI has to be defined as a string literal, since it is joined to the file name
    // by the compiler.
    const auto t = LeeTablaDistribucion(VEBRIN_DATOS_CLI "/dos_cpu.tabla", error);
    ASSERT_TRUE(t) << error;
    EXPECT_EQ(t->DimX(), 4);
    EXPECT_EQ(t->DimY(), 2);
    // Row 1 is task 2: it goes to CPU 2 and to no TAPI.
    EXPECT_EQ((*t)(1, 0), 2);
    EXPECT_EQ((*t)(1, 1), -1);
    EXPECT_FALSE(LeeTablaDistribucion(VEBRIN_DATOS_CLI "/no_existe.tabla", error));
    EXPECT_FALSE(error.empty());
    // Without this, the text left by the file that does not exist could be taken for the message
    // of the next one.
    error.clear();
    EXPECT_FALSE(LeeTablaDistribucion(VEBRIN_DATOS_CLI "/basura.txt", error));
    EXPECT_NE(error.find("no se puede interpretar"), std::string::npos) << error;
}

}  // namespace
