// Random graphs, layout by levels and the cycle test of edge insertion on large graphs.
#include <benchmark/benchmark.h>

#include <vector>

#include "grafo/aleatorio.h"
#include "grafo/grafo.h"

namespace {

// n nodes in levels of `ancho`, each node joined to two nodes of the level
// above (the first level has none), and one node without edges (index n).
TGrafo Capas(int n, int ancho) {
    std::vector<TNodo> nodos(static_cast<std::size_t>(n) + 1);
    std::vector<TArista> aristas;
    for (int i = ancho; i < n; ++i) {
        int arriba = (i / ancho - 1) * ancho;
        aristas.emplace_back(arriba + (i * 7) % ancho, i);
        aristas.emplace_back(arriba + (i * 13 + 1) % ancho, i);
    }
    for (std::size_t k = 1; k < aristas.size(); ++k)
        if (aristas[k] == aristas[k - 1]) aristas[k].origen = (aristas[k].origen + 1) % ancho;
    TGrafo g;
    g.Reemplaza(std::move(nodos), std::move(aristas));
    return g;
}

void BM_ReordenaVertical(benchmark::State& state) {
    TGrafo g = Capas(static_cast<int>(state.range(0)), 100);
    for (auto _ : state) {
        g.ReordenaVertical();
        benchmark::DoNotOptimize(g.Nodo(0).punto);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReordenaVertical)->Arg(100000)->Unit(benchmark::kMillisecond);

// An edge from the lone node to node 0 is accepted after searching everything
// node 0 reaches; the edge from the last layered node to node 0 closes a cycle.
void Ciclo(benchmark::State& state, bool aceptada) {
    TGrafo g = Capas(10000, 100);
    TArista a(aceptada ? 10000 : 9999, 0);
    if (g.Reducible(a) != (aceptada ? 1 : 0)) state.SkipWithError("grafo inesperado");
    for (auto _ : state) benchmark::DoNotOptimize(g.Reducible(a));
}
void BM_CicloAceptada(benchmark::State& state) {
    Ciclo(state, true);
}
BENCHMARK(BM_CicloAceptada)->Unit(benchmark::kMicrosecond);
void BM_CicloRechazada(benchmark::State& state) {
    Ciclo(state, false);
}
BENCHMARK(BM_CicloRechazada)->Unit(benchmark::kMicrosecond);

// Add (cycle and duplicate tests, levels) of an accepted edge, then its removal.
void BM_AddArista(benchmark::State& state) {
    TGrafo g = Capas(10000, 100);
    for (auto _ : state) {
        TArista a(10000, 0);
        g.Add(a, 1.0, 0);
        g.Borrar(a);
    }
}
BENCHMARK(BM_AddArista)->Unit(benchmark::kMicrosecond);

// 10,000 nodes and 50,000 edges drawn at random.
void BM_GrafoAleatorio(benchmark::State& state) {
    aleatorio::Semilla(5);
    for (auto _ : state) {
        TGrafo g(3334, 3334, 3333, 3333, 3333, 3333, 50000, 50000, 1, 100, 0, 10, 1.0, 750);
        benchmark::DoNotOptimize(g.Aristas());
    }
}
BENCHMARK(BM_GrafoAleatorio)->Unit(benchmark::kMillisecond);

}  // namespace
