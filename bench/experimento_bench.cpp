// vebrin-cli experimento on 1 to 8 threads: the same program, real time of
// the whole run, and the speed-up over one thread. The speed-up can reach N
// only with N free cores.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Random graphs of about 300 tasks, algorithms of every family, three
// processor counts: 1,152 runs of a few milliseconds each, about 4 s on one
// thread, so that starting the process and reading the program weigh little.
const char kPrograma[] = R"({
  "grafos": [{"aleatorio": {"cpu": "90..110", "tapi": "90..110", "cputapi": "90..110",
                            "aristas": "300..450", "ejecucion": "1..20", "comunicacion": "0..5"},
              "semilla": 1, "cantidad": 96}],
  "algoritmos": ["cordalio", "prec1-multi", "espacio-temporal-limite", "interrupciones"],
  "cpu": [1, 2, 4]
})";

fs::path Carpeta() {
    static const fs::path carpeta = [] {
        fs::path c = fs::temp_directory_path() / "vebrin_bench_experimento";
        fs::create_directories(c);
        std::ofstream(c / "programa.json") << kPrograma;
        return c;
    }();
    return carpeta;
}

bool Corre(int hilos) {
    const fs::path c = Carpeta();
    std::vector<std::string> args = {VEBRIN_CLI,
                                     "experimento",
                                     (c / "programa.json").string(),
                                     "--salida",
                                     (c / "tabla.csv").string(),
                                     "--hilos",
                                     std::to_string(hilos),
                                     "--sin-tiempos"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, VEBRIN_CLI, nullptr, nullptr, argv.data(), environ) != 0) return false;
    int estado = 0;
    waitpid(pid, &estado, 0);
    return WIFEXITED(estado) && WEXITSTATUS(estado) == 0;
}

double unHilo = 0;  // seconds of the one-thread run, for the speed-up

void BM_Experimento(benchmark::State& state) {
    const int hilos = static_cast<int>(state.range(0));
    double total = 0;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        if (!Corre(hilos)) {
            state.SkipWithError("vebrin-cli experimento failed");
            return;
        }
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    }
    const double media = total / static_cast<double>(state.iterations());
    if (hilos == 1) unHilo = media;
    if (unHilo > 0) state.counters["aceleracion"] = unHilo / media;
}

BENCHMARK(BM_Experimento)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
