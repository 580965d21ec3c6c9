// Schedules of small graphs, worked out by hand from the scheduling rules.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "algoritmo1_comun.h"
#include "algoritmos/planificadores/algoritmo1.h"

namespace {

using prueba::Caso;
using prueba::Tarea;

Tarea Cpu(int t, int interrumpible = 0, int cpu = 1) {
    return {"CPU", t, interrumpible, cpu, -1};
}
Tarea Tapi(int t, int interrumpible = 0, int tapi = 1) {
    return {"TAPI", t, interrumpible, -1, tapi};
}
Tarea CpuTapi(int t, int interrumpible = 0, int cpu = 1, int tapi = 1) {
    return {"CPU/TAPI", t, interrumpible, cpu, tapi};
}

struct Fila {
    const char* nombre;
    Caso caso;
    const char* plan;
    int tiempo;
};

void PrintTo(const Fila& f, std::ostream* os) {
    *os << f.nombre;
}

class PlanesDeMano : public ::testing::TestWithParam<Fila> {};

TEST_P(PlanesDeMano, DaElPlanCalculado) {
    const Fila& f = GetParam();
    auto g = prueba::CreaGrafo(f.caso);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, f.caso);
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(alg), f.plan);
    EXPECT_EQ(alg.Tiempo(), f.tiempo);
    EXPECT_EQ(alg.nTareas, static_cast<int>(f.caso.tareas.size()));
    EXPECT_TRUE(prueba::Faltas(*g, alg, true).empty());
}

// Times as tmax; one CPU and one TAPI unless the case says otherwise.
const Fila kFilas[] = {
    {"Cadena", {{Cpu(3), Cpu(2), Cpu(4)}, {{0, 1}, {1, 2}}}, "C1: 0-3:0 3-5:1 5-9:2 | T1:", 9},
    {"BifurcacionDosCpu",
     {{Cpu(2), Cpu(3), Cpu(4, 0, 2)}, {{0, 1}, {0, 2}}, 2},
     "C1: 0-2:0 2-5:1 | C2: 2-6:2 | T1:",
     6},
    // The longer branch first.
    {"BifurcacionUnaCpu",
     {{Cpu(2), Cpu(3), Cpu(5)}, {{0, 1}, {0, 2}}},
     "C1: 0-2:0 2-7:2 7-10:1 | T1:",
     10},
    // Ready exit tasks alike: the last of them.
    {"EmpateEntreSalidas",
     {{Cpu(2), Cpu(3), Cpu(3)}, {{0, 1}, {0, 2}}},
     "C1: 0-2:0 2-5:2 5-8:1 | T1:",
     8},
    // Ancestors of the critical exit alike: the first of them.
    {"EmpateEntreAntecesoras",
     {{Cpu(3), Cpu(3), Cpu(1)}, {{0, 2}, {1, 2}}},
     "C1: 0-3:0 3-6:1 6-7:2 | T1:",
     7},
    {"ColaMasLarga",
     {{Cpu(3), Cpu(4), Cpu(1)}, {{0, 2}, {1, 2}}},
     "C1: 0-4:1 4-7:0 7-8:2 | T1:",
     8},
    {"UnionDosCpu",
     {{Cpu(2), Cpu(5, 0, 2), Cpu(1)}, {{0, 2}, {1, 2}}, 2},
     "C1: 0-2:0 5-6:2 | C2: 0-5:1 | T1:",
     6},
    {"CpuTapi",
     {{Cpu(2), CpuTapi(3), Tapi(1)}, {{0, 1}, {1, 2}}},
     "C1: 0-2:0 2-5:1 | T1: 2-5:1 5-6:2",
     6},
    // Equal CPU chains: the one with less TAPI work left goes first.
    {"DesempatePorTapi",
     {{CpuTapi(2), Cpu(2), Cpu(3)}, {{0, 2}, {1, 2}}},
     "C1: 0-2:1 2-4:0 4-7:2 | T1: 2-4:0",
     7},
    {"DesempatePorCpu",
     {{CpuTapi(2), Tapi(2), Tapi(3)}, {{0, 2}, {1, 2}}},
     "C1: 2-4:0 | T1: 0-2:1 2-4:0 4-7:2",
     7},
    {"Interrupcion",
     {{Cpu(6, 1), Tapi(2), Cpu(8)}, {{1, 2}}},
     "C1: 0-2:0 2-10:2 10-14:0 | T1: 0-2:1",
     14},
    {"EsperaAUnaNoInterrumpible",
     {{Cpu(6, 0), Tapi(2), Cpu(8)}, {{1, 2}}},
     "C1: 0-6:0 6-14:2 | T1: 0-2:1",
     14},
    // Task 0 started at 0 and is not interrupted at 0: task 1 waits all of it.
    {"SinInterrupcionEnElMismoInstante", {{Cpu(5, 1), Cpu(3)}, {}}, "C1: 0-5:0 5-8:1 | T1:", 8},
    {"CpuTapiNoInterrumpeLaTapi",
     {{Tapi(6, 1), Cpu(1), CpuTapi(8)}, {{1, 2}}},
     "C1: 0-1:1 6-14:2 | T1: 0-6:0 6-14:2",
     14},
    {"TapiInterrumpeLaTapi",
     {{Tapi(6, 1), Cpu(1), Tapi(8)}, {{1, 2}}},
     "C1: 0-1:1 | T1: 0-1:0 1-9:2 9-14:0",
     14},
    {"CpuTapiInterrumpeLaCpuConTapiLibre",
     {{Cpu(6, 1), Tapi(1), CpuTapi(8)}, {{1, 2}}},
     "C1: 0-1:0 1-9:2 9-14:0 | T1: 0-1:1 1-9:2",
     14},
    // Interrupted on one processor, a CPU/TAPI task leaves both.
    {"CpuTapiInterrumpidaEnSuCpu",
     {{CpuTapi(6, 1), Cpu(1, 0, 2), Cpu(8)}, {{1, 2}}, 2},
     "C1: 0-1:0 1-9:2 9-14:0 | C2: 0-1:1 | T1: 0-1:0 9-14:0",
     14},
    {"CpuTapiInterrumpidaEnSuTapi",
     {{CpuTapi(6, 1), Cpu(1, 0, 2), Tapi(8)}, {{1, 2}}, 2},
     "C1: 0-1:0 9-14:0 | C2: 0-1:1 | T1: 0-1:0 1-9:2 9-14:0",
     14},
    // Task 1 is left ready at 3 with its CPU idle: it waits nothing and
    // starts at 3.
    {"SobranteConSuProcesadorLibre",
     {{Tapi(5, 1), Cpu(1, 1), Cpu(3), Tapi(1)}, {{2, 3}}},
     "C1: 0-3:2 3-4:1 | T1: 0-5:0 5-6:3",
     6},
    // Task 1 precedes task 0: task 0 waits for it although its CPU is idle.
    {"NumeracionNoTopologica",
     {{Cpu(2, 0, 2), Cpu(3)}, {{1, 0}}, 2},
     "C1: 0-3:1 | C2: 3-5:0 | T1:",
     5},
    {"SinTareas", {{}, {}}, "C1: | T1:", 0},
};

INSTANTIATE_TEST_SUITE_P(CAlgoritmo1, PlanesDeMano, ::testing::ValuesIn(kFilas),
                         [](const auto& fila) { return std::string(fila.param.nombre); });

TEST(CAlgoritmo1Plan, TiemposMinimosOMaximos) {
    Caso c{{Cpu(5), Cpu(4)}, {{0, 1}}};
    c.tareas[0].tmin = 2;
    c.tareas[1].tmin = 1;
    auto g = prueba::CreaGrafo(c);
    struct {
        int tmax;
        const char* nombre;
        const char* plan;
        int tiempo;
    } const filas[] = {{1, "Cordalio (tmax)", "C1: 0-5:0 5-9:1 | T1:", 9},
                       {0, "Cordalio (tmin)", "C1: 0-2:0 2-3:1 | T1:", 3}};
    for (const auto& f : filas) {
        CAlgoritmo1 alg(f.tmax, g.get());
        prueba::Prepara(alg, *g, c);
        ASSERT_EQ(alg.Ejecuta(), 1);
        EXPECT_EQ(alg.Nombre(), f.nombre);
        EXPECT_EQ(prueba::Plan(alg), f.plan);
        EXPECT_EQ(alg.Tiempo(), f.tiempo);
        EXPECT_TRUE(prueba::Faltas(*g, alg, f.tmax != 0).empty());
    }
}

TEST(CAlgoritmo1Plan, TiposDeIntervalo) {
    const Caso c{{Cpu(2), CpuTapi(3), Tapi(1)}, {{0, 1}, {1, 2}}};
    auto g = prueba::CreaGrafo(c);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, c);
    ASSERT_EQ(alg.Ejecuta(), 1);
    const CProcesador& cpu = alg.ProcesadorCPU(0);
    const CProcesador& tapi = alg.ProcesadorTAPI(0);
    ASSERT_EQ(cpu.NIntervalos(), 2);
    ASSERT_EQ(tapi.NIntervalos(), 2);
    for (const CProcesador* p : {&cpu, &tapi}) {
        for (int i = 0; i < p->NIntervalos(); ++i) {
            const CIntervalo& iv = *p->Intervalo(i);
            EXPECT_EQ(iv.tipo, iv.proceso) << "tarea " << iv.proceso;  // 0 CPU, 1 CPU/TAPI, 2 TAPI
        }
    }
}

// A CPU/TAPI task interrupted on its CPU keeps no interval open on its TAPI:
// the interval there ends at the same instant.
TEST(CAlgoritmo1Plan, InterrumpeCpuCierraLaTapiDeUnaCpuTapi) {
    const Caso c{{CpuTapi(6, 1), Cpu(8)}, {}};
    auto g = prueba::CreaGrafo(c);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, c);
    alg.Inicializa();
    alg.ProcesadorCPU(0).Comienza(0, 0, 1, 1);
    alg.ProcesadorTAPI(0).Comienza(0, 0, 1, 1);
    alg.pendiente(0, 0) = 0;
    alg.tiempo = 2;
    ASSERT_EQ(alg.InterrumpeCPU(1, 0), 1);
    EXPECT_EQ(alg.ProcesadorTAPI(0).ProcesoActual(), -1);
    ASSERT_EQ(alg.ProcesadorTAPI(0).NIntervalos(), 1);
    EXPECT_EQ(alg.ProcesadorTAPI(0).Intervalo(0)->fin, 2);
    EXPECT_EQ(alg.duracionRestante(0, 0), 4);
    EXPECT_EQ(alg.retraso(0, 0), 2);
    EXPECT_EQ(alg.pendiente(0, 0), 1);
    EXPECT_EQ(alg.preparada(0, 0), 1);
    // At the instant it started again it is not interrupted: the newcomer waits.
    alg.ProcesadorCPU(0).Comienza(0, 2, 1, 1);
    EXPECT_EQ(alg.InterrumpeCPU(1, 0), 0);
    EXPECT_EQ(alg.retraso(1, 0), 4);
    EXPECT_EQ(alg.preparada(1, 0), 0);
    EXPECT_EQ(alg.ProcesadorCPU(0).ProcesoActual(), 0);
}

}  // namespace
