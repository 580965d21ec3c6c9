// Every run of the five space-time classes ends and keeps the rules of a
// schedule, on random graphs of every kind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "algoritmo1_comun.h"
#include "espacio_temporal_comun.h"

namespace {

using prueba::Clase;

struct Barrido {
    int minimo;       // shortest task time
    bool topologico;  // edges from lower to higher numbers
};

class FamiliaAleatoria : public ::testing::TestWithParam<Clase> {};

// Builds each random graph, runs it with options 1 and 0, checks the schedule and runs it again. A
// failed ASSERT ends the whole test for that class, while ADD_FAILURE and EXPECT let the sweep go
// on.
TEST_P(FamiliaAleatoria, TerminanYCumplen) {
    const Clase clase = GetParam();
    int ejecuciones = 0;
    for (const Barrido b : {Barrido{1, true}, Barrido{0, true}, Barrido{0, false}}) {
        for (unsigned semilla = 1; semilla <= 300; ++semilla) {
            const prueba::CasoET c = prueba::CasoAleatorioET(semilla, 9, b.minimo, b.topologico);
            auto g = prueba::CreaGrafo(c);
            // The two counts step through all nine pairs from 1 to 3 every nine seeds: seed 5
            // gives 3 CPUs and 2 TAPIs.
            const int cpus = 1 + static_cast<int>(semilla % 3);
            const int tapis = 1 + static_cast<int>((semilla / 3) % 3);
            for (int opcion : {1, 0}) {
                auto alg = prueba::Crea(clase, opcion, g.get(), cpus, tapis, semilla);
                const std::string donde =
                    std::string(prueba::NombreClase(clase)) + " semilla " +
                    std::to_string(semilla) + " opción " + std::to_string(opcion) + " mínimo " +
                    std::to_string(b.minimo) + (b.topologico ? "" : " desordenado");
                try {
                    ASSERT_EQ(alg->Ejecuta(), 1) << donde;
                } catch (const prueba::SinFin&) {
                    ADD_FAILURE() << donde << ": no termina";
                    // Skips the count below, so a run that does not end also fails the final
                    // total.
                    continue;
                }
                ++ejecuciones;
                for (const std::string& f :
                     VerificaPlan(*g, *alg, prueba::Opciones(clase, opcion, *alg))) {
                    ADD_FAILURE() << donde << ": " << f;
                }
                // The table keeps the processors chosen: from a new one, a
                // second run gives the same schedule.
                const std::string plan = prueba::Plan(*alg);
                alg->CrearTabla();
                // The pick counter of alg is not reset between runs, so both share a single limit.
                ASSERT_EQ(alg->Ejecuta(), 1) << donde;
                EXPECT_EQ(prueba::Plan(*alg), plan) << donde << ": la segunda ejecución difiere";
            }
        }
    }
    // Three sweeps of 300 seeds with two options make 1800 runs, which shows that none was
    // skipped.
    EXPECT_EQ(ejecuciones, 3 * 300 * 2);
}

INSTANTIATE_TEST_SUITE_P(Clases, FamiliaAleatoria, ::testing::ValuesIn(prueba::kClases),
                         [](const auto& caso) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "funcion-coste" becomes "funcion_coste".
                             std::string n = prueba::NombreClase(caso.param);
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
