// Every run ends: the graph that used to make the scheduler wait forever, and
// random small graphs, checked against the schedule rules and against the
// steps read literally wherever those end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/planificadores/algoritmo1.h"

namespace {

using prueba::Caso;

bool EsCpuTapi(const CAlgoritmo& alg, int tarea) {
    const TMatrizInt& t = *alg.Tabla();
    return t(tarea, 0) > 0 && t(tarea, 1) > 0;
}

// Counts the interruptions of CPU/TAPI tasks; schedules as CAlgoritmo1.
class CAlgoritmo1Contado : public CAlgoritmo1 {
  public:
    using CAlgoritmo1::CAlgoritmo1;
    int Interrumpe(int tarea, CProcesador* procesadores, int procesador) override {
        const int r = procesadores[procesador].ProcesoActual();
        const int hecho = CAlgoritmo1::Interrumpe(tarea, procesadores, procesador);
        if (hecho != 0 && EsCpuTapi(*this, r)) ++cpuTapiInterrumpidas;
        return hecho;
    }
    int cpuTapiInterrumpidas = 0;
};

// The steps read literally: an interrupted CPU/TAPI task leaves only the
// processor it was interrupted on. Such a run may never end, so this variant
// gives up (throws) after `limite` choices.
class CAlgoritmo1Literal : public CAlgoritmo1Contado {
  public:
    struct SinFin {};
    using CAlgoritmo1Contado::CAlgoritmo1Contado;
    int InterrumpeCPU(int tarea, int procesador) override {
        return Interrumpe(tarea, procCPU.data(), procesador);
    }
    int InterrumpeTAPI(int tarea, int procesador) override {
        return Interrumpe(tarea, procTAPI.data(), procesador);
    }
    int EligeTarea() override {
        if (++elecciones > limite) throw SinFin{};
        return CAlgoritmo1Contado::EligeTarea();
    }
    long elecciones = 0;
    long limite = 20000;
};

// Task 5, a CPU/TAPI task interrupted on its CPU at 15 by task 1, kept its
// TAPI interval open and then waited, with no time left, for itself.
TEST(CAlgoritmo1Fin, GrafoQueEsperabaASiMismo) {
    const Caso c{{{"CPU/TAPI", 5, 0},
                  {"CPU", 2, 0},
                  {"CPU/TAPI", 5, 1},
                  {"TAPI", 4, 1},
                  {"CPU", 5, 1},
                  {"CPU/TAPI", 2, 1}},
                 {{0, 3}, {0, 4}, {0, 5}, {2, 5}}};
    auto g = prueba::CreaGrafo(c);
    CAlgoritmo1 alg(1, g.get());
    alg.CrearTabla();
    ASSERT_EQ(*alg.Tabla(), prueba::CreaTabla(c));
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(alg),
              "C1: 0-5:0 5-10:2 10-14:4 14-15:5 15-17:1 17-18:5 18-19:4 | "
              "T1: 0-5:0 5-10:2 10-14:3 14-15:5 17-18:5");
    EXPECT_EQ(alg.Tiempo(), 19);
    EXPECT_TRUE(prueba::Faltas(*g, alg, true).empty());

    CAlgoritmo1Literal literal(1, g.get());
    literal.CrearTabla();
    EXPECT_THROW(literal.Ejecuta(), CAlgoritmo1Literal::SinFin);
}

constexpr unsigned kGrafos = 400;

// Random graphs with positive times: every run ends, keeps every rule of a
// schedule with either option, and gives the same schedule when run again.
TEST(CAlgoritmo1Fin, GrafosAleatoriosTerminanYCumplen) {
    int cpuTapiInterrumpidas = 0;
    for (unsigned semilla = 1; semilla <= kGrafos; ++semilla) {
        const Caso c = prueba::CasoAleatorio(semilla, 8, 1, true);
        auto g = prueba::CreaGrafo(c);
        for (int tmax : {1, 0}) {
            CAlgoritmo1Contado alg(tmax, g.get());
            prueba::Prepara(alg, *g, c);
            ASSERT_EQ(alg.Ejecuta(), 1) << "semilla " << semilla;
            for (const std::string& f : prueba::Faltas(*g, alg, tmax != 0)) {
                ADD_FAILURE() << "semilla " << semilla << " tmax " << tmax << ": " << f;
            }
            cpuTapiInterrumpidas += alg.cpuTapiInterrumpidas;
            const std::string plan = prueba::Plan(alg);
            ASSERT_EQ(alg.Ejecuta(), 1);
            EXPECT_EQ(prueba::Plan(alg), plan) << "semilla " << semilla;
        }
    }
    EXPECT_GT(cpuTapiInterrumpidas, 0);  // the mended path is exercised
}

// Where the literal steps end without interrupting a CPU/TAPI task (the only
// place where the two differ), the schedules are the same.
TEST(CAlgoritmo1Fin, IgualQueLosPasosLiteralesDondeTerminan) {
    int iguales = 0;
    int sinFin = 0;
    for (unsigned semilla = 1; semilla <= kGrafos; ++semilla) {
        const Caso c = prueba::CasoAleatorio(semilla, 8, 1, true);
        auto g = prueba::CreaGrafo(c);
        CAlgoritmo1Literal literal(1, g.get());
        prueba::Prepara(literal, *g, c);
        try {
            ASSERT_EQ(literal.Ejecuta(), 1);
        } catch (const CAlgoritmo1Literal::SinFin&) {
            EXPECT_GT(literal.cpuTapiInterrumpidas, 0) << "semilla " << semilla;
            ++sinFin;
            continue;
        }
        if (literal.cpuTapiInterrumpidas > 0) continue;
        CAlgoritmo1 alg(1, g.get());
        prueba::Prepara(alg, *g, c);
        ASSERT_EQ(alg.Ejecuta(), 1);
        EXPECT_EQ(prueba::Plan(alg), prueba::Plan(literal)) << "semilla " << semilla;
        EXPECT_EQ(alg.Tiempo(), literal.Tiempo()) << "semilla " << semilla;
        ++iguales;
    }
    EXPECT_GT(sinFin, 0);
    EXPECT_GT(iguales, static_cast<int>(kGrafos) / 2);
}

// Tasks of no time: a ready task whose whole descent lasts 0 is still chosen.
TEST(CAlgoritmo1Fin, TareasSinTiempo) {
    for (unsigned semilla = 1; semilla <= kGrafos; ++semilla) {
        const Caso c = prueba::CasoAleatorio(semilla, 8, 0, true);
        auto g = prueba::CreaGrafo(c);
        CAlgoritmo1 alg(0, g.get());
        prueba::Prepara(alg, *g, c);
        ASSERT_EQ(alg.Ejecuta(), 1) << "semilla " << semilla;
        for (const std::string& f : prueba::Faltas(*g, alg, false)) {
            ADD_FAILURE() << "semilla " << semilla << ": " << f;
        }
    }
    const Caso cadena{{{"CPU", 0}, {"CPU", 0}, {"CPU", 3}}, {{0, 1}}};
    auto g = prueba::CreaGrafo(cadena);
    CAlgoritmo1 alg(1, g.get());
    prueba::Prepara(alg, *g, cadena);
    ASSERT_EQ(alg.Ejecuta(), 1);
    EXPECT_EQ(prueba::Plan(alg), "C1: 0-3:2 | T1:");
    EXPECT_EQ(alg.Tiempo(), 3);
}

// Numbered in any order, the graphs are scheduled as well: the priorities
// follow a topological order of the tasks.
TEST(CAlgoritmo1Fin, NumeracionNoTopologica) {
    for (unsigned semilla = 1; semilla <= kGrafos; ++semilla) {
        const Caso c = prueba::CasoAleatorio(semilla, 14, 0, false);
        auto g = prueba::CreaGrafo(c);
        CAlgoritmo1 alg(1, g.get());
        prueba::Prepara(alg, *g, c);
        ASSERT_EQ(alg.Ejecuta(), 1) << "semilla " << semilla;
        for (const std::string& f : prueba::Faltas(*g, alg, true)) {
            ADD_FAILURE() << "semilla " << semilla << ": " << f;
        }
    }
}

}  // namespace
