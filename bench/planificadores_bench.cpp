// The schedulers on random layered graphs of 100 and 1,000 tasks: the three
// types mixed, mean degree about 3, both interrupt flags, interruption costs,
// some cost functions and communication costs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "algoritmos/algorithms/test_dinamico.h"
#include "algoritmos/framework/fabrica.h"
#include "grafo/grafo.h"

namespace {

// n tasks in levels of about sqrt(n); every task past the first level gets
// one or two edges from tasks of the level above (1.5 edges per task).
TGrafo Capas(int n, unsigned semilla) {
    // The standard fixes mt19937's output, so one seed draws the same graph everywhere. Moving,
    // adding or removing a draw below shifts the later ones and changes the benchmark's input.
    std::mt19937 rng(semilla);
    // Draws from a to b, both included: uno(0, 2) gives 0, 1 or 2. It needs b >= a, since b = a -
    // 1 would divide by zero. The plain remainder avoids uniform_int_distribution, whose results
    // differ between standard libraries.
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    // The square root is truncated: 100 tasks give levels of 10, 1,000 give levels of 31. The
    // floor of 1 keeps the division by ancho below valid.
    const int ancho = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    std::vector<TNodo> nodos;
    for (int i = 0; i < n; ++i) {
        TNodo::TData d;
        d.tipo = tipos[uno(0, 2)];
        d.tmax = uno(1, 20);
        // Drawn after tmax, which bounds it, so 1 <= tmin <= tmax holds for each task.
        d.tmin = uno(1, d.tmax);
        d.interrumpible = uno(0, 1);
        d.tinterrupcion = uno(0, 2);
        d.lectura = static_cast<float>(uno(0, 2));
        // About one task in four gets a two-row cost function. The rows meet at corte: with corte
        // 5 they cover 0 to 5 and 5 to 10000, leaving no gap inside the task's time.
        if (uno(0, 3) == 0) {
            d.funcion.Crear(2, 4);
            const int corte = uno(1, d.tmax);
            const int fila[2][4] = {{0, corte, 0, 1}, {corte, 10000, uno(0, 3), uno(0, 3)}};
            for (int f = 0; f < 2; ++f)
                for (int k = 0; k < 4; ++k) d.funcion(f, k) = fila[f][k];
        }
        nodos.emplace_back(d);
    }
    std::vector<TArista> aristas;
    for (int i = ancho; i < n; ++i) {
        // First task of the level above. With ancho 10, task 57 is in level 5, so arriba is (5 -
        // 1) * 10 = 40 and its origins are 40 to 49. That level is full even when the last one is
        // not, and origins are lower than i, so no cycle can form.
        const int arriba = (i / ancho - 1) * ancho;
        const int a = arriba + uno(0, ancho - 1);
        aristas.emplace_back(a, i);
        if (uno(0, 1) == 0) {
            const int b = arriba + uno(0, ancho - 1);
            // A second draw of the same origin is dropped, as it would repeat the edge; the mean
            // is therefore slightly under 1.5.
            if (b != a) aristas.emplace_back(b, i);
        }
    }
    for (TArista& a : aristas) a.coste = uno(0, 5);
    TGrafo g;
    g.Reemplaza(std::move(nodos), std::move(aristas));
    return g;
}

// Builds the graph and the algorithm once, outside the timed loop, so only CrearTabla and Ejecuta
// are measured. The algorithm receives a pointer to g, which is declared first and so is destroyed
// after it.
void Planifica(benchmark::State& state, int tipo) {
    const int n = static_cast<int>(state.range(0));
    TGrafo g = Capas(n, 7);
    std::unique_ptr<CAlgoritmo> alg = CreaAlgoritmo(tipo, 1, &g, 4, 2);
    // Only the dynamic algorithm takes a seed. It is set once before the loop, not again for each
    // iteration.
    if (auto* d = dynamic_cast<CAlgoritmoTestDinamico*>(alg.get())) d->FijaSemilla(7);
    for (auto _ : state) {
        alg->CrearTabla();
        if (alg->Ejecuta() != 1) state.SkipWithError("no planificado");
        benchmark::DoNotOptimize(alg->Tiempo());
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["tiempo"] = alg->Tiempo();
}

// A spatial algorithm spreads the critical-path schedule on one CPU and one
// TAPI, computed once.
struct Previo {
    // Declared before plan so that it is destroyed after it: plan was created with a pointer to
    // this graph.
    TGrafo grafo;
    std::unique_ptr<CAlgoritmo> plan;
};

// Shared by the three spatial benchmarks: the critical-path run of 1,000
// tasks alone takes minutes.
CAlgoritmo& PlanPrevio(int n) {
    // Map elements keep their address when others are inserted, so the graph pointer given to a
    // plan and the reference returned here stay valid for later sizes.
    static std::map<int, Previo> previos;
    auto [it, nuevo] = previos.try_emplace(n);
    if (nuevo) {
        it->second.grafo = Capas(n, 7);
        it->second.plan = CreaAlgoritmo(kCaminoCritico, 1, &it->second.grafo, 1, 1);
        it->second.plan->CrearTabla();
        it->second.plan->Ejecuta();
    }
    return *it->second.plan;
}

void Reparte(benchmark::State& state, int tipo) {
    const int n = static_cast<int>(state.range(0));
    CAlgoritmo& previo = PlanPrevio(n);
    // An error raised before the loop makes it run no iteration, so tiempo stays 0. This is where
    // a failed run in PlanPrevio shows up, since its Ejecuta result is not tested there.
    if (previo.Tiempo() < 0) state.SkipWithError("no planificado");
    int tiempo = 0;
    for (auto _ : state) {
        // Each iteration starts again from the finished plan with a new algorithm, so creating and
        // destroying it counts in the measured time.
        std::unique_ptr<CAlgoritmo> alg = CreaAlgoritmoDesde(tipo, previo, 4, 2);
        if (alg->Ejecuta() != 1) state.SkipWithError("no repartido");
        tiempo = alg->Tiempo();
        benchmark::DoNotOptimize(tiempo);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["tiempo"] = tiempo;
}

void BM_Cordalio(benchmark::State& s) {
    Planifica(s, kCaminoCritico);
}
void BM_PREC1(benchmark::State& s) {
    Planifica(s, kPREC1);
}
void BM_PREC1Multi(benchmark::State& s) {
    Planifica(s, kPREC1Multiprocesador);
}
// The three spatial benchmarks go through Reparte because they start from a finished schedule; the
// first to run at a given size pays for that schedule, outside its timed loop.
void BM_Espacial1(benchmark::State& s) {
    Reparte(s, kEspacialConHuecos);
}
void BM_Espacial2(benchmark::State& s) {
    Reparte(s, kEspacialSinHuecos);
}
void BM_Espacial3(benchmark::State& s) {
    Reparte(s, kEspacialConLimite);
}
void BM_Comunicaciones(benchmark::State& s) {
    Planifica(s, kEspTempComunicaciones);
}
void BM_EspacioTemporal(benchmark::State& s) {
    Planifica(s, kEspacioTemporal);
}
void BM_EspacioTemporalLimite(benchmark::State& s) {
    Planifica(s, kEspacioTemporalConLimite);
}
void BM_Dinamico(benchmark::State& s) {
    Planifica(s, kEspacioTemporalDinamico);
}
void BM_Interrupciones(benchmark::State& s) {
    Planifica(s, kEspTempInterrupciones);
}
void BM_FuncionCoste(benchmark::State& s) {
    Planifica(s, kEspTempFuncionCoste);
}
BENCHMARK(BM_Cordalio)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PREC1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PREC1Multi)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Espacial1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Espacial2)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Espacial3)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Comunicaciones)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EspacioTemporal)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EspacioTemporalLimite)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Dinamico)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Interrupciones)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FuncionCoste)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
