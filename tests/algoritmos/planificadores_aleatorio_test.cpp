// The twelve algorithm types on random graphs with communication costs:
// every run ends and keeps the rules of a schedule, with the deviations each
// algorithm has on purpose.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "algoritmos/algorithms/comunicaciones.h"
#include "algoritmos/algorithms/test_dinamico.h"
#include "algoritmos/framework/fabrica.h"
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

INSTANTIATE_TEST_SUITE_P(Tipos, DoceAleatorios, ::testing::Range(0, 12));

}  // namespace
