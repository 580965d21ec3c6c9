// The five space-time classes: names, processor counts, hand-computed
// schedules, refusals, and the runs that read literally would never end or
// would break a schedule.
#include "algoritmos/planificadores/espacio_temporal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "algoritmos/planificadores/funcion_coste.h"
#include "algoritmos/planificadores/interrupciones.h"
#include "algoritmos/planificadores/test_dinamico.h"
#include "espacio_temporal_comun.h"
#include "plataforma/archive.h"
#include "plataforma/ui.h"

namespace {

using prueba::CasoET;
using prueba::Clase;

TEST(FamiliaEspacioTemporal, Nombres) {
    struct {
        Clase clase;
        int opcion;
        const char* nombre;
    } const filas[] = {
        {Clase::kEspacioTemporal, 1, "Cordalio Espacio-Temporal (tmax)"},
        {Clase::kEspacioTemporal, 0, "Cordalio Espacio-Temporal (tmin)"},
        {Clase::kLimite, 1, "Cordalio Espacio-Temporal (límite, tmax)"},
        {Clase::kLimite, 0, "Cordalio Espacio-Temporal (límite, tmin)"},
        {Clase::kDinamico, 1, "Espacio-Temporal test dinamico"},
        {Clase::kDinamico, 0, "Espacio-Temporal test dinamico"},
        {Clase::kInterrupciones, 1, "Esp-Temp Interrupciones (tmax)"},
        {Clase::kInterrupciones, 0, "Esp-Temp Interrupciones (tmin)"},
        {Clase::kFuncionCoste, 1, "Esp-Temp Función de coste Interr (tmax)"},
        {Clase::kFuncionCoste, 0, "Esp-Temp Función de coste Interr (tmin)"},
    };
    for (const auto& f : filas) {
        auto alg = prueba::Crea(f.clase, f.opcion, nullptr, 1, 1);
        EXPECT_EQ(alg->Nombre(), f.nombre);
        // No class of their own: they report and store the record of CAlgoritmo1.
        EXPECT_EQ(alg->GetRuntimeClass(), &CAlgoritmo1::StaticClass()) << f.nombre;
        EXPECT_EQ(alg->tiempoMaximo, f.clase == Clase::kDinamico ? 1 : f.opcion) << f.nombre;
    }
    const CAlgoritmoTestDinamico variacion(0);
    EXPECT_EQ(variacion.usaIntervalo, 0);
}

// The counts a host hands over after construction: nothing for the open
// class, the limits for the others; both answer the present count.
TEST(FamiliaEspacioTemporal, CPUyTAPI) {
    CAlgoritmoEspacioTemporal abierto;
    EXPECT_EQ(abierto.CPU(3), 1);
    EXPECT_EQ(abierto.TAPI(5), 1);
    EXPECT_EQ(abierto.nCPU, 1);
    CAlgoritmoEspacioTemporalLimite limitado;
    EXPECT_EQ(limitado.CPU(3), 1);
    EXPECT_EQ(limitado.TAPI(0), 1);
    EXPECT_EQ(limitado.limiteCPU, 3);
    EXPECT_EQ(limitado.limiteTAPI, 0);
    EXPECT_EQ(limitado.CPU(-1), 1);
    EXPECT_EQ(limitado.limiteCPU, 3);
}

struct Planificacion {
    const char* que;
    Clase clase;
    int opcion;
    CasoET caso;
    int cpus;
    int tapis;
    const char* plan;
    int tiempo;
    int coste;
};

// Schedules worked out by hand from the steps.
const Planificacion kPlanes[] = {
    // Two CPU tasks at once: the second finds no idle CPU and opens one; the
    // number of TAPIs stays as it was.
    {"procesador abierto a demanda",
     Clase::kEspacioTemporal,
     1,
     {{{"CPU", 3}, {"CPU", 5}}, {}},
     1,
     1,
     "C1: 0-5:1 | C2: 0-3:0 | T1:",
     5,
     0},
    // The CPU/TAPI task takes the CPU of its last predecessor with one and
    // the TAPI of its neighbour.
    {"procesadores de los vecinos",
     Clase::kEspacioTemporal,
     1,
     {{{"CPU", 4}, {"CPU", 2}, {"CPU/TAPI", 3}, {"TAPI", 2}}, {{0, 2}, {1, 2}, {3, 2}}},
     1,
     1,
     "C1: 0-4:0 | C2: 0-2:1 4-7:2 | T1: 0-2:3 4-7:2",
     7,
     0},
    {"espera a que se libere la CPU",
     Clase::kLimite,
     1,
     {{{"CPU", 3}, {"CPU", 5}}, {}},
     1,
     1,
     "C1: 0-5:1 5-8:0 | T1:",
     8,
     0},
    // At 2 the running task is interrupted; the longer one takes the CPU.
    {"expropiación",
     Clase::kLimite,
     1,
     {{{"CPU", 5, 1}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     1,
     "C1: 0-2:0 2-8:2 8-11:0 | T1: 0-2:1",
     11,
     0},
    // Interrupted at 2 and chosen again at once: it goes on where it was.
    {"reanudada en el acto",
     Clase::kLimite,
     1,
     {{{"CPU", 6, 1}, {"TAPI", 2}, {"CPU", 3}}, {{1, 2}}},
     1,
     1,
     "C1: 0-6:0 6-9:2 | T1: 0-2:1",
     9,
     0},
    {"tiempos mínimos",
     Clase::kLimite,
     0,
     {{{"CPU", 5, 1, 1}, {"TAPI", 2, 0, 2}, {"CPU", 6, 0, 4}}, {{1, 2}}},
     1,
     1,
     "C1: 0-1:0 2-6:2 | T1: 0-2:1",
     6,
     0},
    {"límites sin usar",
     Clase::kLimite,
     1,
     {{{"CPU", 5}}, {}},
     3,
     2,
     "C1: 0-5:0 | C2: | C3: | T1: | T2:",
     5,
     0},
    // Interrupted after 2 units with write cost 1, it waits: 5 - 2 + 1 + 1
    // left, and both costs go to the total.
    {"interrupción que espera",
     Clase::kInterrupciones,
     1,
     {{{"CPU", 5, 1, -1, 1, 1.0f}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     1,
     "C1: 0-2:0 2-8:2 8-13:0 | T1: 0-2:1",
     13,
     2},
    // Resumed at once on its CPU: the costs are taken back.
    {"interrupción reanudada en el acto",
     Clase::kInterrupciones,
     1,
     {{{"CPU", 6, 1, -1, 1, 1.0f}, {"TAPI", 2}, {"CPU", 3}}, {{1, 2}}},
     1,
     1,
     "C1: 0-6:0 6-9:2 | T1: 0-2:1",
     9,
     0},
    // Run exactly its write cost: not worth interrupting.
    {"tiempo justo para la escritura",
     Clase::kInterrupciones,
     1,
     {{{"CPU", 5, 1, -1, 2, 0.0f}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     1,
     "C1: 0-5:0 5-11:2 | T1: 0-2:1",
     11,
     0},
    {"CPU/TAPI nunca interrumpida",
     Clase::kInterrupciones,
     1,
     {{{"CPU/TAPI", 5, 1}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     2,
     "C1: 0-5:0 5-11:2 | T1: 0-2:1 | T2: 0-5:0",
     11,
     0},
    {"costes negativos como ninguno",
     Clase::kInterrupciones,
     1,
     {{{"CPU", 5, 1, -1, -5, -3.0f}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     1,
     "C1: 0-2:0 2-8:2 8-11:0 | T1: 0-2:1",
     11,
     0},
    // Without a function the record's costs apply, and the interrupted
    // execution ends at the instant of the interruption.
    {"sin función de costes",
     Clase::kFuncionCoste,
     1,
     {{{"CPU", 5, 1, -1, 1, 1.0f}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     1,
     "C1: 0-2:0 2-8:2 8-13:0 | T1: 0-2:1",
     13,
     2},
    // At 2, one unit of work, no write and a read of 1 fit: the execution
    // ends at 1 and the CPU is idle up to 2.
    {"función de costes",
     Clase::kFuncionCoste,
     1,
     {{{"CPU", 5, 1, -1, 1, 1.0f, {{{0, 2, 0, 1}, {2, 10000, 2, 2}}}}, {"TAPI", 2}, {"CPU", 6}},
      {{1, 2}}},
     1,
     1,
     "C1: 0-1:0 2-8:2 8-13:0 | T1: 0-2:1",
     13,
     1},
    // Only a split with no work fits: no interruption.
    {"sin trabajo útil",
     Clase::kFuncionCoste,
     1,
     {{{"CPU", 5, 1, -1, 0, 0.0f, {{{0, 10000, 2, 0}}}}, {"TAPI", 2}, {"CPU", 6}}, {{1, 2}}},
     1,
     1,
     "C1: 0-5:0 5-11:2 | T1: 0-2:1",
     11,
     0},
    {"función reanudada en el acto",
     Clase::kFuncionCoste,
     1,
     {{{"CPU", 6, 1, -1, 1, 1.0f, {{{0, 2, 0, 1}, {2, 10000, 2, 2}}}}, {"TAPI", 2}, {"CPU", 3}},
      {{1, 2}}},
     1,
     1,
     "C1: 0-6:0 6-9:2 | T1: 0-2:1",
     9,
     0},
    // Seed 1 draws 41 and 18467 first. Task 0 takes 2 of its planned 6 and
    // frees its CPU at 2; its successor is still placed at the planned 6.
    {"dinámico más corto que lo previsto",
     Clase::kDinamico,
     1,
     {{{"CPU", 6, 0, 2}, {"CPU", 4}, {"CPU", 8}, {"CPU", 3}}, {{0, 1}}},
     2,
     1,
     "C1: 0-2:0 6-10:1 | C2: 0-8:2 8-11:3 | T1:",
     11,
     0},
    // Every processor idle at 2: the successor starts then, and the run
    // ends long before the plan.
    {"dinámico que acaba antes",
     Clase::kDinamico,
     1,
     {{{"CPU", 6, 0, 2}, {"CPU", 4}}, {{0, 1}}},
     1,
     1,
     "C1: 0-2:0 2-6:1 | T1:",
     6,
     0},
    // Task 1 draws 4 - 4 + 5 = 5 and runs past its planned 4: task 0 waits
    // until it actually ends.
    {"dinámico más largo que lo previsto",
     Clase::kDinamico,
     0,
     {{{"CPU", 1, 0, 0}, {"CPU", 4, 0, 4}}, {}},
     1,
     1,
     "C1: 0-5:1 5-6:0 | T1:",
     6,
     0},
};

class PlanesAMano : public ::testing::TestWithParam<Planificacion> {};

TEST_P(PlanesAMano, Planificacion) {
    const Planificacion& p = GetParam();
    auto g = prueba::CreaGrafo(p.caso);
    auto alg = prueba::Crea(p.clase, p.opcion, g.get(), p.cpus, p.tapis, 1);
    ASSERT_EQ(alg->Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(*alg), p.plan);
    EXPECT_EQ(alg->Tiempo(), p.tiempo);
    EXPECT_EQ(alg->costeInterrupcion, p.coste);
    EXPECT_EQ(alg->nTareas, static_cast<int>(p.caso.tareas.size()));
    for (const std::string& f : VerificaPlan(*g, *alg, prueba::Opciones(p.clase, p.opcion, *alg))) {
        ADD_FAILURE() << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Casos, PlanesAMano, ::testing::ValuesIn(kPlanes), [](const auto& caso) {
    std::string n;
    for (const char* c = caso.param.que; *c != '\0'; ++c) {
        const auto u = static_cast<unsigned char>(*c);
        if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')) {
            n += *c;
        } else if (*c == ' ' || *c == '/') {
            n += '_';
        }
    }
    return n;
});

// The open class keeps its choices in the table: the processors stay those
// of the first run, also when the table is used again as it is.
TEST(FamiliaEspacioTemporal, SegundaEjecucionConLaMismaTabla) {
    for (const Clase clase : prueba::kClases) {
        for (unsigned semilla = 1; semilla <= 150; ++semilla) {
            const CasoET c = prueba::CasoAleatorioET(semilla, 8, 1, true);
            auto g = prueba::CreaGrafo(c);
            auto alg = prueba::Crea(clase, 1, g.get(), 2, 2, semilla);
            ASSERT_EQ(alg->Ejecuta(), 1);
            const TMatrizInt elegida = *alg->Tabla();
            ASSERT_EQ(alg->Ejecuta(), 1) << prueba::NombreClase(clase) << " " << semilla;
            for (const std::string& f : VerificaPlan(*g, *alg, prueba::Opciones(clase, 1, *alg))) {
                ADD_FAILURE() << prueba::NombreClase(clase) << " semilla " << semilla << ": " << f;
            }
            if (clase == Clase::kEspacioTemporal) {
                EXPECT_EQ(*alg->Tabla(), elegida) << semilla;
            }
        }
    }
}

TEST(FamiliaEspacioTemporal, GrafoVacio) {
    for (const Clase clase : prueba::kClases) {
        TGrafo g;
        auto alg = prueba::Crea(clase, 1, &g, 2, 2);
        ASSERT_EQ(alg->Ejecuta(), 1) << prueba::NombreClase(clase);
        EXPECT_EQ(alg->Tiempo(), 0) << prueba::NombreClase(clase);
        EXPECT_EQ(alg->nTareas, 0);
    }
    CAlgoritmoEspacioTemporalLimite sinTabla;
    EXPECT_EQ(sinTabla.Ejecuta(), 0);
}

// The processor tables hold 100 entries at first and grow beyond.
TEST(FamiliaEspacioTemporal, MasDeCienProcesadores) {
    CasoET c;
    for (int i = 0; i < 150; ++i) c.tareas.push_back({"CPU", 2});
    auto g = prueba::CreaGrafo(c);
    auto alg = prueba::Crea(Clase::kEspacioTemporal, 1, g.get(), 1, 1);
    ASSERT_EQ(alg->Ejecuta(), 1);
    EXPECT_EQ(alg->nCPU, 150);
    EXPECT_EQ(alg->Tiempo(), 2);
    EXPECT_TRUE(VerificaPlan(*g, *alg).empty());
}

// Tables given by a host, read by the family's convention, including one
// that puts a task on a kind its type does not name: each execution is kept.
TEST(FamiliaEspacioTemporal, TablaDelAnfitrion) {
    const CasoET c{{{"CPU", 3}, {"TAPI", 2}, {"CPU", 4}, {"CPU/TAPI", 2}}, {{0, 3}, {1, 3}}};
    auto g = prueba::CreaGrafo(c);
    for (const Clase clase : {Clase::kEspacioTemporal, Clase::kLimite}) {
        auto alg = prueba::Crea(clase, 1, g.get(), 2, 2);
        TMatrizInt t(4, 2);
        const int filas[4][2] = {{3, -1}, {1, -1}, {-1, 1}, {2, 3}};
        for (int i = 0; i < 4; ++i) {
            t(i, 0) = filas[i][0];
            t(i, 1) = filas[i][1];
        }
        alg->Tabla(t);
        ASSERT_EQ(alg->Ejecuta(), 1);
        OpcionesVerificacion op;
        op.permiteCualquierProcesador = true;
        EXPECT_TRUE(VerificaPlan(*g, *alg, op).empty()) << prueba::Plan(*alg);
        EXPECT_EQ(prueba::Plan(*alg), "C1: 0-2:1 3-5:3 | C2: 0-3:0 | T1: 0-4:2 | T2: 3-5:3");
    }
}

TEST(FamiliaEspacioTemporal, Rechazos) {
    const CasoET c{{{"CPU", 3}, {"TAPI", 2}, {"CPU/TAPI", 2}}, {{0, 2}}};
    struct {
        Clase clase;
        int cpus;
        int tapis;
        int tarea;
        int cpu;
        int tapi;
        const char* mensaje;
    } const filas[] = {
        {Clase::kEspacioTemporal, 1, 1, 1, -1, 0,
         "La tabla de distribución no asigna ningún procesador a la tarea 2."},
        {Clase::kEspacioTemporal, 1, 1, 0, 4098, -1,
         "La tabla de distribución asigna la tarea 1 a un procesador que no existe."},
        {Clase::kLimite, 2, 1, 2, 4, 1,
         "La tabla de distribución asigna la tarea 3 a un procesador que no existe."},
        {Clase::kInterrupciones, 2, 0, 0, 1, -1,
         "La tarea 2 necesita una TAPI y el límite de TAPI es 0."},
        {Clase::kFuncionCoste, 0, 1, 1, -1, 1,
         "La tarea 1 necesita una CPU y el límite de CPU es 0."},
    };
    auto g = prueba::CreaGrafo(c);
    for (const auto& f : filas) {
        plat::ScriptedUi ui;
        plat::ScopedUi instalada(ui);
        auto alg = prueba::Crea(f.clase, 1, g.get(), f.cpus, f.tapis);
        (*alg->Tabla())(f.tarea, 0) = f.cpu;
        (*alg->Tabla())(f.tarea, 1) = f.tapi;
        EXPECT_EQ(alg->Ejecuta(), 0) << f.mensaje;
        EXPECT_EQ(alg->Tiempo(), -1);
        ASSERT_EQ(ui.messages.size(), 1u) << f.mensaje;
        EXPECT_EQ(ui.messages[0].text, f.mensaje);
    }
}

TEST(FamiliaEspacioTemporal, TiemposDemasiadoGrandes) {
    const CasoET tiempos{{{"CPU", 400000000}, {"CPU", 400000000}}, {}};
    // Each interruption may charge its costs again: they count too.
    const CasoET costes{{{"CPU", 1000, 1, -1, 1000000}}, {}};
    for (const Clase clase : prueba::kClases) {
        for (const CasoET* c : {&tiempos, &costes}) {
            const bool cuentaCostes =
                clase == Clase::kInterrupciones || clase == Clase::kFuncionCoste;
            if (c == &costes && !cuentaCostes) continue;
            plat::ScriptedUi ui;
            plat::ScopedUi instalada(ui);
            auto g = prueba::CreaGrafo(*c);
            auto alg = prueba::Crea(clase, 1, g.get(), 1, 1);
            EXPECT_EQ(alg->Ejecuta(), 0) << prueba::NombreClase(clase);
            ASSERT_EQ(ui.messages.size(), 1u) << prueba::NombreClase(clase);
            EXPECT_EQ(ui.messages[0].text,
                      "Los tiempos de las tareas son demasiado grandes para planificarlas.");
        }
    }
}

// A CPU/TAPI task interrupted on its CPU kept, read literally, its TAPI: it
// was later made to wait for itself with no time left, forever.
class EspacioTemporalLiteral : public CAlgoritmoEspacioTemporal {
  public:
    using CAlgoritmoEspacioTemporal::CAlgoritmoEspacioTemporal;
    void InterrumpePareja(int, int, TMatrizInt&, TMatrizInt&) override {}
    int EligeTarea() override {
        if (++elecciones_ > 100000) throw prueba::SinFin{};
        return CAlgoritmoEspacioTemporal::EligeTarea();
    }

  private:
    long elecciones_ = 0;
};

class CuentaParejas : public CAlgoritmoEspacioTemporal {
  public:
    using CAlgoritmoEspacioTemporal::CAlgoritmoEspacioTemporal;
    void InterrumpePareja(int tarea, int p, TMatrizInt& tareas, TMatrizInt& estados) override {
        ++parejas;
        CAlgoritmoEspacioTemporal::InterrumpePareja(tarea, p, tareas, estados);
    }
    int parejas = 0;
};

TEST(FamiliaEspacioTemporal, CPUTAPIQueSeEsperabaASiMisma) {
    const CasoET c{{{"CPU/TAPI", 2, 1},
                    {"TAPI", 3, 1},
                    {"TAPI", 6, 1},
                    {"CPU/TAPI", 2, 1},
                    {"CPU/TAPI", 4, 1},
                    {"CPU", 2, 1},
                    {"CPU/TAPI", 4, 1}},
                   {{0, 1}, {0, 2}, {0, 3}, {0, 5}, {1, 4}, {2, 3}, {4, 5}}};
    auto g = prueba::CreaGrafo(c);
    EspacioTemporalLiteral literal(1, g.get());
    literal.CrearTabla();
    EXPECT_THROW(literal.Ejecuta(), prueba::SinFin);

    CuentaParejas alg(1, g.get());
    alg.CrearTabla();
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_GT(alg.parejas, 0);
    EXPECT_TRUE(VerificaPlan(*g, alg).empty());
}

// Where the literal steps end, they give the same schedules.
TEST(FamiliaEspacioTemporal, IgualQueLosPasosLiteralesDondeTerminan) {
    int iguales = 0;
    for (unsigned semilla = 1; semilla <= 600; ++semilla) {
        const CasoET c = prueba::CasoAleatorioET(semilla, 8, 1, true);
        auto g = prueba::CreaGrafo(c);
        EspacioTemporalLiteral literal(1, g.get());
        literal.CrearTabla();
        try {
            ASSERT_EQ(literal.Ejecuta(), 1);
        } catch (const prueba::SinFin&) {
            continue;
        }
        CuentaParejas alg(1, g.get());
        alg.CrearTabla();
        ASSERT_EQ(alg.Ejecuta(), 1);
        if (alg.parejas > 0) continue;
        EXPECT_EQ(prueba::Plan(alg), prueba::Plan(literal)) << semilla;
        ++iguales;
    }
    EXPECT_GT(iguales, 500);
}

// The dynamic test read literally: a wait for a task that runs past its
// planned end lasts its planned time left, 0, and the same decision repeats
// at the same instant; and a running task's actual finish is computed from
// its predecessors' actual finish, not from its own start, so a task placed
// at its planned start may end the instant it starts.
class DinamicoEsperaLiteral : public CAlgoritmoTestDinamico {
  public:
    using CAlgoritmoTestDinamico::CAlgoritmoTestDinamico;
    int TiempoRestante(int tarea, TMatrizInt& reg) override {
        return CAlgoritmoEspacioTemporal::TiempoRestante(tarea, reg);
    }
    int EligeTarea() override {
        if (++elecciones_ > 100000) throw prueba::SinFin{};
        return CAlgoritmoTestDinamico::EligeTarea();
    }

  private:
    long elecciones_ = 0;
};

class DinamicoFinLiteral : public CAlgoritmoTestDinamico {
  public:
    using CAlgoritmoTestDinamico::CAlgoritmoTestDinamico;
    void CalculaPrioridades() override {
        CAlgoritmoEspacioTemporalLimite::CalculaPrioridades();
        const TMatrizInt& c = *cierre;
        for (const int i : orden_) {
            int d = 0;
            for (int j = 0; j < nTareas; ++j) {
                if (c(i, j) == 1 && Antes(j, i)) d = std::max(d, finReal(j, 0));
            }
            finReal(i, 0) = retraso(i, 0) + adicional(i, 0) + duracionReal(i, 0) + d;
        }
    }
};

TEST(FamiliaEspacioTemporal, DinamicoLiteral) {
    const CasoET tarde{{{"CPU", 1, 0, 0}, {"CPU", 4, 0, 4}}, {}};
    auto g = prueba::CreaGrafo(tarde);
    DinamicoEsperaLiteral espera(0, g.get());
    espera.FijaSemilla(1);
    espera.CrearTabla();
    EXPECT_THROW(espera.Ejecuta(), prueba::SinFin);

    const CasoET corto{{{"CPU", 6, 0, 2}, {"CPU", 4}, {"CPU", 8}, {"CPU", 3}}, {{0, 1}}};
    auto h = prueba::CreaGrafo(corto);
    DinamicoFinLiteral fin(1, h.get());
    fin.FijaSemilla(1);
    fin.CPU(2);
    fin.CrearTabla();
    ASSERT_EQ(fin.Ejecuta(), 1);
    // Task 1, placed at 6, ended at 6: 0 + 4 + task 0's actual 2.
    EXPECT_EQ(prueba::Plan(fin), "C1: 0-2:0 8-11:3 | C2: 0-8:2 | T1:");
    OpcionesVerificacion op;
    op.compruebaDuraciones = false;
    const auto faltas = VerificaPlan(*h, fin, op);
    EXPECT_NE(std::find(faltas.begin(), faltas.end(), "Tarea 2: no está planificada."),
              faltas.end());
}

// Graphs on which the dynamic test used to move its clock backwards and run
// two tasks on one processor at once (actual times past the plan).
TEST(FamiliaEspacioTemporal, DinamicoNoRetrocede) {
    for (const unsigned semilla : {38u, 180u, 182u, 264u}) {
        const CasoET c = prueba::CasoAleatorioET(semilla, 9, semilla == 182u ? 0 : 1, true);
        auto g = prueba::CreaGrafo(c);
        auto alg = prueba::Crea(Clase::kDinamico, 0, g.get(), 1 + static_cast<int>(semilla % 3),
                                1 + static_cast<int>((semilla / 3) % 3), semilla);
        ASSERT_EQ(alg->Ejecuta(), 1);
        for (const std::string& f :
             VerificaPlan(*g, *alg, prueba::Opciones(Clase::kDinamico, 0, *alg)))
            ADD_FAILURE() << semilla << ": " << f;
    }
}

std::vector<std::uint8_t> Fichero(CAlgoritmo& alg) {
    std::vector<std::uint8_t> bytes;
    plat::Archive ar(bytes, plat::Archive::Mode::Store, "plan.txt");
    alg.Serialize(ar);
    return bytes;
}

// With every minimum equal to its maximum (or no variation) the dynamic test
// is the limited class with maximum times; a seed repeats a run exactly.
TEST(FamiliaEspacioTemporal, DinamicoFrenteAlLimitado) {
    int distintos = 0;
    for (unsigned semilla = 1; semilla <= 300; ++semilla) {
        CasoET c = prueba::CasoAleatorioET(semilla, 9, 0, semilla % 3 != 0);
        for (const int intervalo : {1, 0}) {
            CasoET fijo = c;
            for (prueba::TareaET& t : fijo.tareas) t.tmin = intervalo == 1 ? t.tmax : 0;
            auto g = prueba::CreaGrafo(fijo);
            const int cpus = 1 + static_cast<int>(semilla % 3);
            auto dinamico = prueba::Crea(Clase::kDinamico, intervalo, g.get(), cpus, 2, semilla);
            auto limitado = prueba::Crea(Clase::kLimite, 1, g.get(), cpus, 2);
            ASSERT_EQ(dinamico->Ejecuta(), 1);
            ASSERT_EQ(limitado->Ejecuta(), 1);
            EXPECT_EQ(prueba::Plan(*dinamico), prueba::Plan(*limitado))
                << semilla << " " << intervalo;
            EXPECT_EQ(dinamico->Tiempo(), limitado->Tiempo()) << semilla << " " << intervalo;
        }
        auto g = prueba::CreaGrafo(c);
        auto a = prueba::Crea(Clase::kDinamico, 0, g.get(), 2, 2, semilla);
        auto b = prueba::Crea(Clase::kDinamico, 0, g.get(), 2, 2, semilla);
        auto otra = prueba::Crea(Clase::kDinamico, 0, g.get(), 2, 2, semilla + 1000);
        ASSERT_EQ(a->Ejecuta(), 1);
        ASSERT_EQ(b->Ejecuta(), 1);
        ASSERT_EQ(otra->Ejecuta(), 1);
        EXPECT_EQ(Fichero(*a), Fichero(*b)) << semilla;
        if (Fichero(*a) != Fichero(*otra)) ++distintos;
    }
    EXPECT_GT(distintos, 100);
}

}  // namespace

namespace {

// Every class stores the record of CAlgoritmo, in both forms, and a plain
// CAlgoritmo reads it back.
TEST(FamiliaEspacioTemporal, RegistroEnAmbasFormas) {
    const CasoET c = prueba::CasoAleatorioET(11, 8, 1, true);
    auto g = prueba::CreaGrafo(c);
    for (const Clase clase : prueba::kClases) {
        auto alg = prueba::Crea(clase, 1, g.get(), 2, 2, 3);
        ASSERT_EQ(alg->Ejecuta(), 1);
        for (const char* nombre : {"plan.txt", "plan.pln"}) {
            std::vector<std::uint8_t> bytes;
            {
                plat::Archive ar(bytes, plat::Archive::Mode::Store, nombre);
                alg->Serialize(ar);
            }
            CAlgoritmo leido;
            plat::Archive ar(bytes, plat::Archive::Mode::Load, nombre);
            leido.Serialize(ar);
            EXPECT_EQ(prueba::Plan(leido), prueba::Plan(*alg)) << prueba::NombreClase(clase);
            EXPECT_EQ(leido.Tiempo(), alg->Tiempo()) << prueba::NombreClase(clase);
            EXPECT_EQ(leido.costeInterrupcion, alg->costeInterrupcion);
        }
    }
}

}  // namespace
