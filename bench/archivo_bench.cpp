// Reading and writing a 100,000-node graph in both file forms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "grafo/grafo.h"
#include "plataforma/archive.h"

namespace {

// Edges run from a lower to a higher index, so the graph has no cycles. With this count it gets
// 99,999 first edges and 33,333 extra ones, 133,332 in all.
constexpr int kNodos = 100000;

// Least significant byte first: 258 gives 02 01 00 00. The cast to unsigned keeps the sign out of
// the shift, so -1 gives four FF bytes.
void Int(std::vector<std::uint8_t>& b, std::int32_t v) {
    for (int k = 0; k < 4; ++k)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * k)));
}

// The length goes into one byte ahead of the characters, so a text must stay below 256 bytes.
void Texto(std::vector<std::uint8_t>& b, const std::string& s) {
    b.push_back(static_cast<std::uint8_t>(s.size()));
    b.insert(b.end(), s.begin(), s.end());
}

// Binary graph record of a layered graph: every node has one or two
// predecessors among the previous nodes, some nodes an interrupt-cost function.
std::vector<std::uint8_t> GrafoBinario() {
    // The fixed seed gives every run the same graph, which keeps timings comparable.
    std::mt19937 rng(7);
    std::vector<std::array<int, 3>> aristas;
    for (int i = 1; i < kNodos; ++i) {
        // The first predecessor is one of the 50 nodes before this one: 150 to 199 for node 200,
        // and 0 to 9 for node 10.
        int lo = std::max(0, i - 50);
        aristas.push_back({std::uniform_int_distribution<int>(lo, i - 1)(rng), i, i % 7});
        if (i % 3 == 0)
            aristas.push_back({std::uniform_int_distribution<int>(0, i - 1)(rng), i, 1});
    }
    const char* tipos[] = {"CPU", "TAPI", "CPU/TAPI"};
    std::vector<std::uint8_t> b;
    // The edges are drawn before anything is written because their count precedes the nodes.
    Int(b, 1);
    Int(b, kNodos);
    Int(b, static_cast<int>(aristas.size()));
    for (int i = 0; i < kNodos; ++i) {
        // Rows of 100 nodes going down in negative y: node 250 lies at (5100, -300).
        Int(b, 100 + (i % 100) * 100);
        Int(b, -100 - (i / 100) * 100);
        Int(b, -1);
        Int(b, i);
        Int(b, 30);
        Texto(b, "Tarea " + std::to_string(i + 1));
        Texto(b, i % 10 == 0 ? "Descripción de la tarea" : "");
        Int(b, -3);
        Int(b, 1 + i % 9);
        Int(b, 5 + i % 11);
        Int(b, i % 4);
        float lectura = 0.25f * static_cast<float>(i % 8);
        std::uint32_t u;
        // The float's bits are stored unchanged as an integer: node 4 has 1.0, written as 00 00 80
        // 3F.
        std::memcpy(&u, &lectura, 4);
        Int(b, static_cast<std::int32_t>(u));
        Texto(b, tipos[i % 3]);
        Int(b, i % 2);
        int filas = i % 5 == 0 ? 2 : 0;
        Int(b, filas);
        Int(b, filas ? 4 : 0);
        const int f[2][4] = {{0, 10, 3, 2}, {10, 10000, 5, 4}};
        // The cells go column by column: 0, 10, 10, 10000, 3, 5, 2, 4. Nodes without a table write
        // two zero dimensions and no cells.
        for (int c = 0; c < (filas ? 4 : 0); ++c)
            for (int r = 0; r < filas; ++r) Int(b, f[r][c]);
    }
    for (const auto& a : aristas) {
        Int(b, -1);
        Int(b, a[0]);
        Int(b, a[1]);
        Int(b, a[2]);
    }
    return b;
}

// Built on the first call and shared by all the benchmarks, whose setup code calls it outside the
// timed loops.
const std::vector<std::uint8_t>& Binario() {
    static const std::vector<std::uint8_t> b = GrafoBinario();
    return b;
}

TGrafo Leido(std::vector<std::uint8_t> bytes, const std::string& nombre) {
    TGrafo g;
    plat::Archive ar(bytes, plat::Archive::Mode::Load, nombre);
    g.Serialize(ar);
    return g;
}

std::vector<std::uint8_t> Escrito(TGrafo& g, const std::string& nombre) {
    std::vector<std::uint8_t> out;
    plat::Archive ar(out, plat::Archive::Mode::Store, nombre);
    g.Serialize(ar);
    return out;
}

// The graph is loaded from the binary record and stored under `nombre` to get the input to
// measure, so both forms hold the same graph.
void Leer(benchmark::State& state, const std::string& nombre) {
    TGrafo g = Leido(Binario(), "g.vbn");
    std::vector<std::uint8_t> bytes = Escrito(g, nombre);
    for (auto _ : state) {
        TGrafo h;
        plat::Archive ar(bytes, plat::Archive::Mode::Load, nombre);
        h.Serialize(ar);
        benchmark::DoNotOptimize(h.Nodos());
    }
    // The rate counts bytes of the form being measured, so compare the two forms by time, not by
    // bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["bytes"] = static_cast<double>(bytes.size());
}

void Escribir(benchmark::State& state, const std::string& nombre) {
    TGrafo g = Leido(Binario(), "g.vbn");
    std::size_t size = 0;
    for (auto _ : state) {
        // A new vector each pass makes the growth of the buffer part of the measured time.
        std::vector<std::uint8_t> out;
        plat::Archive ar(out, plat::Archive::Mode::Store, nombre);
        g.Serialize(ar);
        size = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
    state.counters["bytes"] = static_cast<double>(size);
}

BENCHMARK_CAPTURE(Leer, binario, std::string("g.vbn"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Leer, texto, std::string("g.txt"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Escribir, binario, std::string("g.vbn"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Escribir, texto, std::string("g.txt"))->Unit(benchmark::kMillisecond);

}  // namespace
