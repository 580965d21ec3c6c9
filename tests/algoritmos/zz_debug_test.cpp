/*
 * Searches random task graphs for runs of the communications algorithm that do not finish. Each
 * case is derived from n alone and run with a small limit on calls to the choice step. If that
 * limit trips, the same graph is run again with a limit a thousand times larger. The overridden
 * choice step counts its calls and throws to leave the run, and the loop tallies the cases that
 * passed the first limit and those that passed both.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include <random>
#include "algoritmo1_comun.h"
#include "espacio_temporal_comun.h"
#include "algoritmos/algorithms/comunicaciones.h"
#include "algoritmos/framework/fabrica.h"
using namespace prueba;
struct Tope : CAlgoritmoComunicaciones {
    using CAlgoritmoComunicaciones::CAlgoritmoComunicaciones;
    void EligeTareaYProcesadores(int* a, int* b, int* c, int* d, int* e) override {
        // Counted before the base call: with limite 2000, call 2001 throws without choosing
        // anything.
        if (++n > limite) throw SinFin{};
        CAlgoritmoComunicaciones::EligeTareaYProcesadores(a, b, c, d, e);
    }
    long n = 0, limite = 2000;
};
TEST(ZZ, Busca) {
    int largos = 0, sinfin = 0, shown = 0;
    for (unsigned n = 0; n < 1000; ++n) {
        unsigned semilla = n * 12u + 10u + 1u;
        std::mt19937 rng(semilla * 2654435761u);
        auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
        static const int kT[] = {4, 9, 9, 16, 30, 60};
        int maximo = std::min(30, kT[n % 6]);
        CasoET c = CasoAleatorioET(semilla, maximo, static_cast<int>(n % 2), n % 5 != 3);
        std::vector<int> costes; for (size_t k = 0; k < c.aristas.size(); ++k) costes.push_back(uno(0, 4));
        int opcion = static_cast<int>((n / 2) % 2); int cpus = uno(1, 4); int tapis = uno(1, 4);
        auto g = CreaGrafo(c); for (int k = 0; k < g->Aristas(); ++k) g->CosteArista(k, costes[k]);
        Tope a(opcion, g.get()); a.CPU(cpus); a.TAPI(tapis); a.CrearTabla();
        try { a.Ejecuta(); } catch (SinFin&) {
            ++largos;
            Tope b(opcion, g.get()); b.limite = 2000000; b.CPU(cpus); b.TAPI(tapis); b.CrearTabla();
            try { b.Ejecuta(); printf("n=%u ends after %ld choices\n", n, b.n); } catch (SinFin&) {
                ++sinfin;
                if (shown++ < 1) printf("n=%u tasks=%zu cpus=%d tapis=%d opcion=%d NEVER ENDS\n", n, c.tareas.size(), cpus, tapis, opcion);
            }
        }
    }
    printf("largos %d sinfin %d\n", largos, sinfin);
}
