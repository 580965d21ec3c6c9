// Composition of 1,000 operator instances from a database of 20 stored
// subgraphs of 50 tasks: InicializaGrafo, the AnadirSubGrafo calls, FinalizaGrafo.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "grafo/aleatorio.h"
#include "grafo/grafo.h"
#include "plataforma/ui.h"
#include "union/almacen.h"
#include "union/composicion.h"
#include "union/lectura_grafo.h"

namespace {

constexpr int kSubgrafos = 20;
constexpr int kInstancias = 1000;

// A folder holding the database, removed at exit.
struct Base {
    std::string dir;
    std::string bd;
    bool bien = true;
    Base() {
        std::string plantilla =
            (std::filesystem::temp_directory_path() / "vebrin_bench_XXXXXX").string();
        dir = mkdtemp(plantilla.data());
        bd = dir + "/ejemplo.db";
        bien = CLecturaGrafo::Crea(bd).empty();
        aleatorio::Semilla(11);
        for (int k = 0; k < kSubgrafos && bien; ++k) {
            // 20 CPU, 20 TAPI, 10 CPU/TAPI tasks and 80 edges; half of them divisible.
            TGrafo g(20, 20, 20, 20, 10, 10, 80, 80, 5, 50, 0, 20, 1.0, 750);
            bien = g.Nodos() == 50 &&
                   GuardaGrafo(&g, bd, "", k / 5 + 1, k % 5 + 1, 1000, k % 2 == 0, "bench") == 1;
        }
    }
    ~Base() { std::filesystem::remove_all(dir); }
};

void BM_Composicion(benchmark::State& state) {
    static Base base;
    plat::ScriptedUi ui;
    plat::ScopedUi instalada(ui);
    if (!base.bien) {
        state.SkipWithError("no se pudo preparar la base de datos");
        return;
    }
    const std::string destino = base.dir + "/compuesto.vbn";
    int tareas = 0, aristas = 0;
    for (auto _ : state) {
        if (!InicializaGrafo(base.bd, "", 75, 75, 1, 1, 1, 1000)) {
            state.SkipWithError("InicializaGrafo");
            return;
        }
        for (int i = 0; i < kInstancias; ++i) {
            const int k = i % kSubgrafos;
            // Each instance feeds the next two; sizes of 1 to 4 parts.
            int lista[] = {2, i + 2, 0, i + 3, 0};
            int* hijos[] = {lista};
            const unsigned long tamano = 500 + static_cast<unsigned long>((i * 37) % 4) * 1000;
            if (!AnadirSubGrafo(i + 1, k / 5 + 1, k % 5 + 1, tamano, hijos, 1, "OP")) {
                state.SkipWithError("AnadirSubGrafo");
                return;
            }
        }
        tareas = GrafoResultado()->Nodos();
        aristas = GrafoResultado()->Aristas();
        // Argument 0: the instances only; 1: with the layout and the file.
        if (state.range(0) == 0) {
            Abortar();
        } else if (!FinalizaGrafo(destino)) {
            state.SkipWithError("FinalizaGrafo");
            return;
        }
    }
    if (!ui.messages.empty()) state.SkipWithError(ui.messages.front().text.c_str());
    state.counters["tareas"] = tareas;
    state.counters["aristas"] = aristas;
    state.SetItemsProcessed(state.iterations() * kInstancias);
}
BENCHMARK(BM_Composicion)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
