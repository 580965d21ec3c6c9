// The twelve algorithm types on random graphs with communication costs:
// every run ends and keeps the rules of a schedule, with the deviations each
// algorithm has on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/catalogo/fabrica.h"
#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/test_dinamico.h"
#include "espacio_temporal_comun.h"
#include "plataforma/ui.h"

namespace {

// Stops a communications run that does not end.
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

std::unique_ptr<TGrafo> GrafoConCostes(unsigned semilla, int minimo, bool topologico) {
    const prueba::CasoET c = prueba::CasoAleatorioET(semilla, 9, minimo, topologico);
    auto g = prueba::CreaGrafo(c);
    std::mt19937 rng(semilla * 7919u);
    for (int k = 0; k < g->Aristas(); ++k) g->CosteArista(k, static_cast<int>(rng() % 5));
    return g;
}

struct Ejecucion {
    std::unique_ptr<CAlgoritmo> previo;
    std::unique_ptr<CAlgoritmo> alg;
};

// Builds and runs type `tipo`; the spatial ones start from a critical-path
// schedule on one CPU and one TAPI.
Ejecucion Ejecuta(int tipo, int opcion, TGrafo* g, int cpus, int tapis, unsigned semilla) {
    Ejecucion e;
    if (RequierePrevio(tipo)) {
        e.previo = CreaAlgoritmo(kCaminoCritico, opcion, g, 1, 1);
        e.previo->CrearTabla();
        EXPECT_EQ(e.previo->Ejecuta(), 1);
        e.alg = CreaAlgoritmoDesde(tipo, *e.previo, cpus, tapis);
    } else if (tipo == kEspTempComunicaciones) {
        e.alg = std::make_unique<ComunicacionesConTope>(opcion, g);
        e.alg->CPU(cpus);
        e.alg->TAPI(tapis);
        e.alg->CrearTabla();
    } else {
        e.alg = CreaAlgoritmo(tipo, opcion, g, cpus, tapis);
        if (auto* d = dynamic_cast<CAlgoritmoTestDinamico*>(e.alg.get())) d->FijaSemilla(semilla);
        e.alg->CrearTabla();
    }
    return e;
}

class DoceAleatorios : public ::testing::TestWithParam<int> {};

TEST_P(DoceAleatorios, TerminanYCumplen) {
    const int tipo = GetParam();
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    int ejecuciones = 0;
    for (unsigned semilla = 1; semilla <= 300; ++semilla) {
        const int minimo = static_cast<int>(semilla % 2);
        auto g = GrafoConCostes(semilla, minimo, semilla % 5 != 0);
        // cordalio needs a processor of each number it is given; a CPU and a
        // TAPI fit the table of CrearTabla.
        const bool fijos = tipo == kCaminoCritico || tipo == kPREC1Multiprocesador;
        const int cpus = fijos ? 1 : 1 + static_cast<int>(semilla % 3);
        const int tapis = fijos ? 1 : 1 + static_cast<int>((semilla / 3) % 3);
        for (const int opcion : {1, 0}) {
            const std::string donde = "tipo " + std::to_string(tipo) + " semilla " +
                                      std::to_string(semilla) + " opción " + std::to_string(opcion);
            Ejecucion e = Ejecuta(tipo, opcion, g.get(), cpus, tapis, semilla);
            try {
                ASSERT_EQ(e.alg->Ejecuta(), 1) << donde;
            } catch (const prueba::SinFin&) {
                ADD_FAILURE() << donde << ": no termina";
                continue;
            }
            ++ejecuciones;
            for (const std::string& f :
                 VerificaPlan(*g, *e.alg, Desviaciones(tipo, opcion, *e.alg))) {
                ADD_FAILURE() << donde << ": " << f;
            }
        }
    }
    EXPECT_EQ(ejecuciones, 600);
    // Only the spatial ones may speak, for a schedule whose CPU/TAPI pieces
    // are not in order.
    if (!RequierePrevio(tipo)) {
        EXPECT_TRUE(ui.messages.empty());
    }
}

// The communications of the general line, counted as they were counted
// first: for every task on a processor, its predecessors in matriz (every
// earlier task read through the matrix) that are not on that processor.
int ComunicacionesLlanas(const CAlgoritmo& a) {
    const int n = std::max(0, a.nTareas);
    std::vector<int> total(static_cast<std::size_t>(n), -1);
    std::vector<int> propia(static_cast<std::size_t>(n), -1);
    auto interrumpible = [&a](int t) {
        return a.grafo != nullptr &&
               static_cast<const TGrafo*>(a.grafo)->Datos(t).interrumpible != 0;
    };
    int com = 0;
    auto cuenta = [&](const CProcesador& p) {
        for (int i = 0; i < p.NIntervalos(); ++i) {
            const int t = p.Intervalo(i)->proceso;
            if (t < 0 || t >= n) continue;
            ++total[static_cast<std::size_t>(t)];
            ++propia[static_cast<std::size_t>(t)];
        }
        for (int j = 0; j < n; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            if (propia[uj] < 0) continue;
            if (propia[uj] != total[uj] && interrumpible(j)) {
                ++com;
            } else if (a.matriz) {
                for (int m = 0; m < j; ++m) {
                    if ((*a.matriz)(j, m) == 1 && propia[static_cast<std::size_t>(m)] < 0 &&
                        interrumpible(j) && interrumpible(m))
                        ++com;
                }
            }
        }
        std::fill(propia.begin(), propia.end(), -1);
    };
    for (const auto& p : a.procCPU) cuenta(p);
    for (const auto& p : a.procTAPI) cuenta(p);
    return com;
}

// Over every type, with the communication tasks a run adds to matriz, on
// graphs of 9 and 40 tasks (a block of the matrix and its remainder alike).
TEST_P(DoceAleatorios, ComunicacionesDeLaLineaGeneral) {
    const int tipo = GetParam();
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    for (unsigned semilla = 1; semilla <= 60; ++semilla) {
        const prueba::CasoET c = prueba::CasoAleatorioET(
            semilla, semilla % 2 == 0 ? 40 : 9, static_cast<int>(semilla % 2), semilla % 5 != 0);
        auto g = prueba::CreaGrafo(c);
        std::mt19937 rng(semilla);
        for (int k = 0; k < g->Aristas(); ++k) g->CosteArista(k, static_cast<int>(rng() % 5));
        for (int t = 0; t < g->Nodos(); ++t) {
            TNodo::TData d = g->Datos(t);
            d.interrumpible = static_cast<int>((semilla + static_cast<unsigned>(t)) % 3 != 0);
            g->DatosNuevos(t, d);
        }
        const bool fijos = tipo == kCaminoCritico || tipo == kPREC1Multiprocesador;
        const int cpus = fijos ? 1 : 1 + static_cast<int>(semilla % 3);
        const int tapis = fijos ? 1 : 1 + static_cast<int>((semilla / 3) % 3);
        Ejecucion e = Ejecuta(tipo, 1, g.get(), cpus, tapis, semilla);
        try {
            if (e.alg->Ejecuta() != 1) continue;
        } catch (const prueba::SinFin&) {
            continue;
        }
        e.alg->CuentaInterrupciones();
        EXPECT_EQ(e.alg->nComunicaciones, ComunicacionesLlanas(*e.alg))
            << "tipo " << tipo << " semilla " << semilla;
    }
}

INSTANTIATE_TEST_SUITE_P(Tipos, DoceAleatorios, ::testing::Range(0, 12));

}  // namespace
