// PREC1, the spatial algorithms and the communications scheduler: names,
// hand-computed schedules, refusals, and the communications run that read
// literally never ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/catalogo/fabrica.h"
#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/espacial1.h"
#include "algoritmos/planificadores/espacial2.h"
#include "algoritmos/planificadores/espacial3.h"
#include "algoritmos/planificadores/prec1.h"
#include "espacio_temporal_comun.h"
#include "plataforma/ui.h"

namespace {

using prueba::CasoET;

std::unique_ptr<TGrafo> Grafo(const CasoET& c, const std::vector<int>& costes = {}) {
    auto g = prueba::CreaGrafo(c);
    for (std::size_t k = 0; k < costes.size(); ++k) g->CosteArista(static_cast<int>(k), costes[k]);
    return g;
}

TEST(Planificadores, NombresYClase) {
    TGrafo g;
    CAlgoritmo base(&g);
    struct {
        std::unique_ptr<CAlgoritmo> alg;
        const char* nombre;
    } const filas[] = {
        {std::make_unique<CAlgoritmoPREC1>(), "PREC1"},
        {std::make_unique<CAlgoritmoPREC1Multi>(), "PREC1 Multiprocesador"},
        {std::make_unique<CAlgoritmoEspacial1>(base), "Algoritmo Espacial 1"},
        {std::make_unique<CAlgoritmoEspacial2>(base), "Algoritmo Espacial 2"},
        {std::make_unique<CAlgoritmoEspacial3>(base), "Algoritmo Espacial 3"},
        {std::make_unique<CAlgoritmoComunicaciones>(1), "Esp-Temp Comunicaciones (tmax)"},
        {std::make_unique<CAlgoritmoComunicaciones>(0), "Esp-Temp Comunicaciones (tmin)"},
    };
    for (const auto& f : filas) {
        EXPECT_EQ(f.alg->Nombre(), f.nombre);
        EXPECT_EQ(f.alg->GetRuntimeClass(), &CAlgoritmo::StaticClass()) << f.nombre;
    }
    // The spatial ones keep the counts they copied; the third takes limits.
    CAlgoritmoEspacial1 e1(base);
    EXPECT_EQ(e1.CPU(4), 1);
    EXPECT_EQ(e1.nCPU, 1);
    CAlgoritmoEspacial3 e3(base);
    EXPECT_EQ(e3.CPU(-1), 2147483647);
    EXPECT_EQ(e3.CPU(2), 2);
    EXPECT_EQ(e3.TAPI(0), 0);
    EXPECT_EQ(e3.nCPU, 1);
}

struct Caso {
    const char* que;
    int tipo;
    CasoET caso;
    std::vector<int> costes;
    int cpus;
    int tapis;
    const char* plan;
    int tiempo;
};

// Schedules worked out by hand from the steps (the spatial ones start from
// the critical-path schedule on one CPU and one TAPI; for them cpus and
// tapis are the limits of Spatial 3).
const Caso kCasos[] = {
    // The backward pass takes task 0 (due 10, latest start 8) and lowers the
    // due time of task 1 to 8 (latest start 5).
    {"PREC1 fechas",
     kPREC1,
     {{{"CPU", 10, 0, 2}, {"CPU", 9, 0, 3}}, {}},
     {},
     1,
     1,
     "C1: 0-3:1 3-5:0 | T1:",
     5},
    {"PREC1 fecha no rebajada",
     kPREC1,
     {{{"CPU", 10, 0, 2}, {"CPU", 8, 0, 3}}, {}},
     {},
     1,
     1,
     "C1: 0-3:1 3-5:0 | T1:",
     5},
    {"PREC1 cadena",
     kPREC1,
     {{{"CPU", 10, 0, 2}, {"CPU", 10, 0, 3}}, {{0, 1}}},
     {},
     1,
     1,
     "C1: 0-2:0 2-5:1 | T1:",
     5},
    {"PREC1 todo en la primera CPU",
     kPREC1,
     {{{"CPU/TAPI", 4}, {"TAPI", 3}, {"CPU", 2}}, {}},
     {},
     2,
     2,
     "C1: 0-3:1 3-5:2 5-9:0 | C2: | T1: | T2:",
     9},
    {"PREC1 multiprocesador",
     kPREC1Multiprocesador,
     {{{"CPU/TAPI", 4}, {"TAPI", 3}, {"CPU", 2}}, {}},
     {},
     1,
     1,
     "C1: 0-2:2 3-7:0 | T1: 0-3:1 3-7:0",
     7},
    // A chain stays on one CPU; independent tasks run at once on their own.
    {"espacial cadena",
     kEspacialConHuecos,
     {{{"CPU", 2}, {"CPU", 3}, {"CPU", 1}}, {{0, 1}, {1, 2}}},
     {},
     9,
     9,
     "C1: 0-2:0 2-5:1 5-6:2 | T1:",
     6},
    {"espacial independientes",
     kEspacialConHuecos,
     {{{"CPU", 2}, {"CPU", 3}, {"CPU", 1}}, {}},
     {},
     9,
     9,
     "C1: 0-3:1 | C2: 0-2:0 | C3: 0-1:2 | T1:",
     3},
    // Task 3 waits for task 1 on TAPI 2 and leaves a gap on TAPI 1 after task
    // 0: Spatial 1 gives task 2 a new TAPI, Spatial 2 puts it in the gap.
    {"espacial con huecos",
     kEspacialConHuecos,
     {{{"TAPI", 2}, {"TAPI", 6}, {"TAPI", 1}, {"CPU/TAPI", 4}, {"CPU/TAPI", 3}, {"CPU", 6}},
      {{0, 3}, {1, 3}, {1, 4}, {3, 4}, {4, 5}}},
     {},
     9,
     9,
     "C1: 6-10:3 10-13:4 13-19:5 | T1: 0-2:0 6-10:3 10-13:4 | T2: 0-6:1 | T3: 0-1:2",
     19},
    {"espacial sin huecos",
     kEspacialSinHuecos,
     {{{"TAPI", 2}, {"TAPI", 6}, {"TAPI", 1}, {"CPU/TAPI", 4}, {"CPU/TAPI", 3}, {"CPU", 6}},
      {{0, 3}, {1, 3}, {1, 4}, {3, 4}, {4, 5}}},
     {},
     9,
     9,
     "C1: 6-10:3 10-13:4 13-19:5 | T1: 0-2:0 2-3:2 6-10:3 10-13:4 | T2: 0-6:1",
     19},
    {"espacial límite 1",
     kEspacialConLimite,
     {{{"CPU", 2}, {"CPU", 3}, {"CPU", 1}}, {}},
     {},
     1,
     1,
     "C1: 0-3:1 3-5:0 5-6:2 | T1:",
     6},
    {"comunicaciones sin cambio de CPU",
     kEspTempComunicaciones,
     {{{"CPU", 5}, {"CPU", 3}}, {{0, 1}}},
     {5},
     2,
     1,
     "C1: | C2: 0-5:0 5-8:1 | T1:",
     8},
    // Task 2 goes where task 1 (cost 10) ended, after a communication of 5
    // from task 0's CPU that holds both CPUs.
    {"comunicación entre dos CPU",
     kEspTempComunicaciones,
     {{{"CPU", 2}, {"CPU", 2}, {"CPU", 3}}, {{0, 2}, {1, 2}}},
     {5, 10},
     2,
     1,
     "C1: 0-2:1 2-7:3 7-10:2 | C2: 0-2:0 2-7:3 | T1:",
     10},
    {"coste cero",
     kEspTempComunicaciones,
     {{{"CPU", 2}, {"CPU", 2}, {"CPU", 3}}, {{0, 2}, {1, 2}}},
     {0, 0},
     2,
     1,
     "C1: 0-2:1 | C2: 0-2:0 2-5:2 | T1:",
     5},
    // On the CPU and the TAPI of its predecessors, and never a communication.
    {"CPU/TAPI en los de sus predecesoras",
     kEspTempComunicaciones,
     {{{"CPU", 2}, {"TAPI", 3}, {"CPU/TAPI", 2}}, {{0, 2}, {1, 2}}},
     {4, 4},
     2,
     2,
     "C1: | C2: 0-2:0 3-5:2 | T1: | T2: 0-3:1 3-5:2",
     5},
    // From a TAPI to a CPU: one interval on both, then the task.
    {"comunicación de TAPI a CPU",
     kEspTempComunicaciones,
     {{{"TAPI", 2}, {"CPU", 3}}, {{0, 1}}},
     {4},
     1,
     1,
     "C1: 2-6:2 6-9:1 | T1: 0-2:0 2-6:2",
     9},
    // Interrupted at 2 on C1, task 0 resumes there at 5, although C2 is free
    // from 4.
    {"reanuda en su procesador",
     kEspTempComunicaciones,
     {{{"CPU", 6, 1}, {"TAPI", 2}, {"CPU", 3}, {"CPU", 4}}, {{1, 2}}},
     {0},
     2,
     1,
     "C1: 0-2:0 2-5:2 5-9:0 | C2: 0-4:3 | T1: 0-2:1",
     9},
};

class PlanesDeNueve : public ::testing::TestWithParam<Caso> {};

TEST_P(PlanesDeNueve, Planificacion) {
    const Caso& c = GetParam();
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    auto g = Grafo(c.caso, c.costes);
    std::unique_ptr<CAlgoritmo> previo;
    std::unique_ptr<CAlgoritmo> alg;
    if (RequierePrevio(c.tipo)) {
        previo = CreaAlgoritmo(kCaminoCritico, 1, g.get(), 1, 1);
        previo->CrearTabla();
        ASSERT_EQ(previo->Ejecuta(), 1);
        alg = CreaAlgoritmoDesde(c.tipo, *previo, c.cpus, c.tapis);
    } else {
        alg = CreaAlgoritmo(c.tipo, 1, g.get(), c.cpus, c.tapis);
        alg->CrearTabla();
    }
    ASSERT_EQ(alg->Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(*alg), c.plan);
    EXPECT_EQ(alg->Tiempo(), c.tiempo);
    // A run reads the lists and bit rows of the acyclic graph: its dense
    // matrices are left to be made when read (unless communications joined it).
    if (alg->nTareas == g->Nodos()) {
        EXPECT_TRUE(alg->matriz.Diferida());
        EXPECT_TRUE(alg->cierre.Diferida());
    }
    for (const std::string& f : VerificaPlan(*g, *alg, Desviaciones(c.tipo, 1, *alg))) {
        ADD_FAILURE() << f;
    }
    EXPECT_TRUE(ui.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Casos, PlanesDeNueve, ::testing::ValuesIn(kCasos), [](const auto& caso) {
    std::string n;
    for (const char* p = caso.param.que; *p != '\0'; ++p) {
        const auto u = static_cast<unsigned char>(*p);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')) {
            n += *p;
        } else if (*p == ' ' || *p == '/') {
            n += '_';
        }
    }
    return n;
});

TEST(Planificadores, GrafoVacio) {
    for (const int tipo : {kPREC1, kPREC1Multiprocesador, kEspTempComunicaciones}) {
        TGrafo g;
        auto alg = CreaAlgoritmo(tipo, 1, &g, 1, 1);
        alg->CrearTabla();
        ASSERT_EQ(alg->Ejecuta(), 1) << tipo;
        EXPECT_EQ(alg->Tiempo(), 0) << tipo;
    }
    // A spatial algorithm over an empty schedule gives one of time 0.
    TGrafo g;
    CAlgoritmo vacio(&g);
    CAlgoritmoEspacial2 e(vacio);
    ASSERT_EQ(e.Ejecuta(), 1);
    EXPECT_EQ(e.Tiempo(), 0);
}

TEST(Planificadores, PREC1Rechazos) {
    const CasoET c{{{"CPU", 3}, {"TAPI", 2}}, {}};
    auto g = Grafo(c);
    struct {
        int cpu;
        int tapi;
        const char* mensaje;
    } const filas[] = {
        {0, -1, "Error, Proceso sin asignar procesador."},
        {3, -1, "La tabla de distribución asigna la tarea 1 a un procesador que no existe."},
    };
    for (const auto& f : filas) {
        plat::ScriptedUi ui;
        plat::ScopedUi instalada(ui);
        CAlgoritmoPREC1Multi alg(g.get());
        alg.CPU(2);
        alg.CrearTabla();
        (*alg.Tabla())(0, 0) = f.cpu;
        (*alg.Tabla())(0, 1) = f.tapi;
        EXPECT_EQ(alg.Ejecuta(), 0) << f.mensaje;
        ASSERT_EQ(ui.messages.size(), 1u) << f.mensaje;
        EXPECT_EQ(ui.messages[0].text, f.mensaje);
    }
}

// A starting schedule made by hand: CPU intervals, TAPI intervals.
struct Tramo {
    int tarea;
    int inicio;
    int fin;
    int tipo;
};

std::unique_ptr<CAlgoritmo> Partida(TGrafo& g, const std::vector<Tramo>& cpu,
                                    const std::vector<Tramo>& tapi) {
    auto a = std::make_unique<CAlgoritmo>(&g);
    for (const Tramo& t : cpu) {
        a->procCPU[0].Comienza(t.tarea, t.inicio, 0, t.tipo);
        a->procCPU[0].Termina(t.fin);
    }
    for (const Tramo& t : tapi) {
        a->procTAPI[0].Comienza(t.tarea, t.inicio, 0, t.tipo);
        a->procTAPI[0].Termina(t.fin);
    }
    return a;
}

TEST(Planificadores, EspacialesDesdeUnaPlanificacionHecha) {
    {
        // Task 0 interrupted at 2 by task 2: its second piece starts when the
        // first ends, on a CPU of its own.
        auto g = Grafo({{{"CPU", 5, 1}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}});
        auto p = Partida(*g, {{0, 0, 2, 0}, {2, 2, 8, 0}, {0, 8, 11, 0}}, {{1, 0, 2, 2}});
        CAlgoritmoEspacial1 e(*p);
        ASSERT_EQ(e.Ejecuta(), 1);
        EXPECT_EQ(prueba::Plan(e), "C1: 0-2:0 2-8:2 | C2: 2-5:0 | T1: 0-2:1");
        EXPECT_EQ(e.Tiempo(), 8);
        EXPECT_TRUE(VerificaPlan(*g, e).empty());
    }
    const CasoET c{{{"CPU/TAPI", 3}, {"CPU", 2}, {"TAPI", 2}}, {}};
    auto g = Grafo(c);
    {
        // More than one CPU: nothing changes.
        CAlgoritmo dos(g.get());
        dos.CPU(2);
        dos.procCPU[1].Comienza(1, 0, 0, 0);
        dos.procCPU[1].Termina(2);
        CAlgoritmoEspacial1 e(dos);
        EXPECT_EQ(e.Ejecuta(), 0);
        EXPECT_EQ(prueba::Plan(e), "C1: | C2: 0-2:1 | T1:");
    }
    {
        // A CPU/TAPI piece with no TAPI piece left goes alone.
        auto p = Partida(*g, {{0, 0, 3, 1}, {1, 3, 5, 0}}, {});
        CAlgoritmoEspacial1 e(*p);
        ASSERT_EQ(e.Ejecuta(), 1);
        EXPECT_EQ(prueba::Plan(e), "C1: 0-3:0 | C2: 0-2:1 | T1:");
    }
    {
        // The TAPI piece that comes next is another task's: said, and paired.
        plat::ScriptedUi ui;
        plat::ScopedUi instalada(ui);
        auto p = Partida(*g, {{0, 0, 3, 1}}, {{2, 0, 2, 2}});
        CAlgoritmoEspacial1 e(*p);
        ASSERT_EQ(e.Ejecuta(), 1);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "La ordenación de las tarea no es correcta.");
    }
    {
        plat::ScriptedUi ui;
        plat::ScopedUi instalada(ui);
        auto p = Partida(*g, {{1, 0, 2, 0}}, {});
        CAlgoritmoEspacial3 e(*p);
        e.CPU(0);
        EXPECT_EQ(e.Ejecuta(), 0);
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, "El límite de procesadores debe ser al menos 1.");
    }
}

// Read literally, a task that holds two processors and is interrupted on one
// of them for a communication keeps the other, and later waits for itself.
class ComunicacionesLiteral : public CAlgoritmoComunicaciones {
  public:
    using CAlgoritmoComunicaciones::CAlgoritmoComunicaciones;
    int Desaloja(int p) override {
        const int r = tareaProcesador(p, 0);
        std::vector<int> otros;
        for (int q = 0; q < limiteCPU + limiteTAPI; ++q) {
            if (q != p && tareaProcesador(q, 0) == r) otros.push_back(q);
        }
        const int hecho = CAlgoritmoComunicaciones::Desaloja(p);
        if (hecho == 1 && !otros.empty()) {
            ++parejas;
            for (const int q : otros) tareaProcesador(q, 0) = r;
        }
        return hecho;
    }
    void EligeTareaYProcesadores(int* t, int* c, int* tp, int* c2, int* t2) override {
        if (++elecciones_ > 100000) throw prueba::SinFin{};
        CAlgoritmoComunicaciones::EligeTareaYProcesadores(t, c, tp, c2, t2);
    }
    int parejas = 0;

  protected:
    // Every choice is counted, so every choice is to be seen.
    bool VeCadaEleccion() const override { return true; }

  private:
    long elecciones_ = 0;
};

TEST(Planificadores, ComunicacionesQueSeEsperabaASiMisma) {
    const CasoET c{{{"CPU/TAPI", 5, 1},
                    {"CPU/TAPI", 6, 1},
                    {"TAPI", 2, 1},
                    {"TAPI", 6, 1},
                    {"CPU", 6, 1},
                    {"TAPI", 2, 1}},
                   {{3, 5}}};
    auto g = Grafo(c, {1});
    ComunicacionesLiteral literal(1, g.get());
    literal.CPU(2);
    literal.TAPI(2);
    literal.CrearTabla();
    EXPECT_THROW(literal.Ejecuta(), prueba::SinFin);

    CAlgoritmoComunicaciones alg(1, g.get());
    alg.CPU(2);
    alg.TAPI(2);
    alg.CrearTabla();
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_TRUE(VerificaPlan(*g, alg, Desviaciones(kEspTempComunicaciones, 1, alg)).empty());
}

// Where the literal steps end without splitting such a task, the schedules
// are the same.
TEST(Planificadores, ComunicacionesIgualQueLosPasosLiterales) {
    int iguales = 0;
    for (unsigned semilla = 1; semilla <= 400; ++semilla) {
        auto g = Grafo(prueba::CasoAleatorioET(semilla, 7, 1, true));
        std::mt19937 rng(semilla * 7919u);
        for (int k = 0; k < g->Aristas(); ++k) g->CosteArista(k, static_cast<int>(rng() % 5));
        ComunicacionesLiteral literal(1, g.get());
        literal.CPU(2);
        literal.TAPI(2);
        literal.CrearTabla();
        try {
            ASSERT_EQ(literal.Ejecuta(), 1);
        } catch (const prueba::SinFin&) {
            continue;
        }
        if (literal.parejas > 0) continue;
        CAlgoritmoComunicaciones alg(1, g.get());
        alg.CPU(2);
        alg.TAPI(2);
        alg.CrearTabla();
        ASSERT_EQ(alg.Ejecuta(), 1);
        EXPECT_EQ(prueba::Plan(alg), prueba::Plan(literal)) << semilla;
        ++iguales;
    }
    EXPECT_GT(iguales, 300);
}

}  // namespace

namespace {

// Displaced by a task that needed its sender's processor, a communication
// could resume only on one of the two processors it needs (the others carry
// the penalty of the displaced), and waited for ever. These graphs of up to
// 30 tasks, with the first two that never ended, now end and keep the rules.
class ComunicacionesConTope : public CAlgoritmoComunicaciones {
  public:
    using CAlgoritmoComunicaciones::CAlgoritmoComunicaciones;
    void EligeTareaYProcesadores(int* t, int* c, int* tp, int* c2, int* t2) override {
        if (++elecciones_ > 200000) throw prueba::SinFin{};
        CAlgoritmoComunicaciones::EligeTareaYProcesadores(t, c, tp, c2, t2);
    }

  protected:
    // Every choice is counted, so every choice is to be seen.
    bool VeCadaEleccion() const override { return true; }

  private:
    long elecciones_ = 0;
};

TEST(Planificadores, ComunicacionesQueNoSeDesplazan) {
    for (unsigned n = 0; n < 120; ++n) {
        const unsigned semilla = n * 12u + 11u;
        std::mt19937 rng(semilla * 2654435761u);
        auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
        static const int kTamanos[] = {4, 9, 9, 16, 30, 30};
        const prueba::CasoET c =
            prueba::CasoAleatorioET(semilla, kTamanos[n % 6], static_cast<int>(n % 2), n % 5 != 3);
        std::vector<int> costes;
        for (std::size_t k = 0; k < c.aristas.size(); ++k) costes.push_back(uno(0, 4));
        const int opcion = static_cast<int>((n / 2) % 2);
        const int cpus = uno(1, 4);
        const int tapis = uno(1, 4);
        auto g = Grafo(c, costes);
        ComunicacionesConTope alg(opcion, g.get());
        alg.CPU(cpus);
        alg.TAPI(tapis);
        alg.CrearTabla();
        const bool conocido = n == 22 || n == 41;
        try {
            ASSERT_EQ(alg.Ejecuta(), 1) << n;
        } catch (const prueba::SinFin&) {
            ADD_FAILURE() << "grafo " << n << (conocido ? " (uno de los que no terminaban)" : "")
                          << ": no termina";
            continue;
        }
        for (const std::string& f :
             VerificaPlan(*g, alg, Desviaciones(kEspTempComunicaciones, opcion, alg))) {
            ADD_FAILURE() << "grafo " << n << ": " << f;
        }
    }
}

}  // namespace

namespace {

// The gaps' bounds after gaps are added and lengthened or shortened at
// random (those of a run only shorten): the longest of each processor, the
// list of those that last and their latest ends, against the gaps themselves.
TEST(HuecosEspaciales, CotasTrasCadaCambio) {
    std::mt19937 rng(11);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    HuecosEspaciales h;
    constexpr std::size_t kProcesadores = 3;
    h.inicio.assign(kProcesadores, {});
    h.longitud.assign(kProcesadores, {});
    h.mayor.assign(kProcesadores, 0);
    h.vivos.assign(kProcesadores, {});
    h.finVivos.assign(kProcesadores, {});
    for (int paso = 0; paso < 400; ++paso) {
        const auto p = static_cast<std::size_t>(uno(0, kProcesadores - 1));
        if (h.longitud[p].empty() || uno(0, 2) == 0) {
            h.Agrega(p, uno(0, 100), uno(0, 3));
        } else {
            h.Acorta(p,
                     static_cast<std::size_t>(uno(0, static_cast<int>(h.longitud[p].size()) - 1)),
                     uno(0, 3));
        }
        const std::vector<int>& l = h.longitud[p];
        std::vector<int> vivos;
        std::vector<int> fines;
        for (std::size_t k = 0; k < l.size(); ++k) {
            if (l[k] < 1) continue;
            vivos.push_back(static_cast<int>(k));
            const int fin = h.inicio[p][k] + l[k];
            fines.push_back(fines.empty() ? fin : std::max(fines.back(), fin));
        }
        ASSERT_EQ(h.vivos[p], vivos) << "paso " << paso;
        ASSERT_EQ(h.finVivos[p], fines) << "paso " << paso;
        ASSERT_EQ(h.mayor[p], *std::max_element(l.begin(), l.end())) << "paso " << paso;
    }
}

}  // namespace
