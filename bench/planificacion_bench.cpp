// Every scheduler on random layered graphs of 100, 1,000, 5,000 and 20,000
// tasks (the three types mixed, mean degree about 3), and its former
// implementation (the reference of the differential test) at 100 and 500
// tasks in the same run, so that the speed-up is a ratio of one run. The
// counter pico_MB is the peak resident memory of the process so far: the
// sizes run in increasing order, one algorithm after another.
//   bench_planificacion --benchmark_filter='/5000'    one size
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/catalogo/catalogo.h"
#include "algoritmos/catalogo/fabrica.h"
#include "grafo/grafo.h"
#include "referencia/base.h"
#include "referencia/test_dinamico.h"

namespace {

// n tasks in levels of about sqrt(n); every task past the first level gets
// one or two edges from tasks of the level above (1.5 edges per task).
TGrafo Capas(int n, unsigned semilla) {
    std::mt19937 rng(semilla);
    auto uno = [&rng](int a, int b) { return a + static_cast<int>(rng() % (b - a + 1)); };
    const int ancho = std::max(1, static_cast<int>(std::sqrt(static_cast<double>(n))));
    static const char* const tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    std::vector<TNodo> nodos;
    for (int i = 0; i < n; ++i) {
        TNodo::TData d;
        d.tipo = tipos[uno(0, 2)];
        d.tmax = uno(1, 20);
        d.tmin = uno(1, d.tmax);
        d.interrumpible = uno(0, 1);
        d.tinterrupcion = uno(0, 2);
        d.lectura = static_cast<float>(uno(0, 2));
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
        const int arriba = (i / ancho - 1) * ancho;
        const int a = arriba + uno(0, ancho - 1);
        aristas.emplace_back(a, i);
        if (uno(0, 1) == 0) {
            const int b = arriba + uno(0, ancho - 1);
            if (b != a) aristas.emplace_back(b, i);
        }
    }
    for (TArista& a : aristas) a.coste = uno(0, 5);
    TGrafo g;
    g.Reemplaza(std::move(nodos), std::move(aristas));
    return g;
}

double PicoMB() {
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_maxrss) / 1024.0;
}

// The former dynamic test, seeded as the catalogue seeds the present one.
void FijaSemilla(CAlgoritmo& a) {
    if (auto* d = dynamic_cast<referencia::CAlgoritmoTestDinamico*>(&a)) d->FijaSemilla(7);
}

std::unique_ptr<CAlgoritmo> Crea(int tipo, TGrafo& g) {
    std::unique_ptr<CAlgoritmo> a = PlanificadorDeTipo(tipo)->crea(1, &g, 7u);
    a->CPU(4);
    a->TAPI(2);
    return a;
}

// One run of type `tipo` (the spatial ones spread a critical-path schedule on
// one CPU and one TAPI, not timed), by the present classes or the former ones.
void Planifica(benchmark::State& state, int tipo, bool antiguo) {
    const int n = static_cast<int>(state.range(0));
    TGrafo g = Capas(n, 7);
    auto crea = antiguo ? &referencia::CreaAlgoritmo : &::CreaAlgoritmo;
    auto creaDesde = antiguo ? &referencia::CreaAlgoritmoDesde : &::CreaAlgoritmoDesde;
    std::unique_ptr<CAlgoritmo> previo;
    if (RequierePrevio(tipo)) {
        previo = crea(kCaminoCritico, 1, &g, 1, 1);
        previo->CrearTabla();
        if (previo->Ejecuta() != 1) state.SkipWithError("no planificado");
        // As vebrin-cli does: the copies read the graph, not these.
        previo->matriz.reset();
        previo->cierre.reset();
    }
    int tiempo = 0;
    for (auto _ : state) {
        std::unique_ptr<CAlgoritmo> alg;
        if (previo) {
            alg = creaDesde(tipo, *previo, 4, 2);
        } else {
            alg = antiguo ? crea(tipo, 1, &g, 4, 2) : Crea(tipo, g);
            FijaSemilla(*alg);
            alg->CrearTabla();
        }
        if (alg->Ejecuta() != 1) state.SkipWithError("no planificado");
        tiempo = alg->Tiempo();
        benchmark::DoNotOptimize(tiempo);
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["tiempo"] = tiempo;
    state.counters["pico_MB"] = PicoMB();
}

// Reference first, then the present classes, each from the smallest size.
const bool kRegistrados = [] {
    for (const Planificador& t : Catalogo()) {
        benchmark::RegisterBenchmark(
            (std::string("referencia/") + t.nombre).c_str(),
            [tipo = t.tipo](benchmark::State& s) { Planifica(s, tipo, true); })
            ->Arg(100)
            ->Arg(500)
            ->Unit(benchmark::kMillisecond);
    }
    for (const Planificador& t : Catalogo()) {
        auto* b = benchmark::RegisterBenchmark(
            (std::string("nuevo/") + t.nombre).c_str(),
            [tipo = t.tipo](benchmark::State& s) { Planifica(s, tipo, false); });
        b->Arg(100)->Arg(500)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
