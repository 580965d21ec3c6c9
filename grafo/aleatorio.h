#pragma once

#include <memory>
#include <string>

class TGrafo;

// The library's pseudo-random numbers, uniform in 0 .. 32767, as the random
// graphs expect them. The rule is the classic runtime library's linear
// congruence (state = state * 214013 + 2531011 with 32-bit wrap-around, the
// number is bits 16..30 of the new state), so a seed gives the same numbers on
// every platform. One process-wide state, seeded from the clock when the
// library is loaded. Not for concurrent use.
namespace aleatorio {

inline constexpr int kMaximo = 32767;

// Restarts the sequence: the same seed gives the same numbers.
void Semilla(unsigned semilla);
// The next number, 0 .. kMaximo.
int Siguiente();

// Failed pair draws in a row after which a random graph stops drawing pairs
// and walks the free ones (see grafo_aleatorio.cpp); 0 restores the default,
// 64 * N + 1000 for N nodes. Process-wide; meant for tests.
void FallosMaximos(long long fallos);

}  // namespace aleatorio

// A range of the random graph, "N..M" or "N" as hosts write it.
struct RangoEntero {
    int minimo = 0;
    int maximo = 0;
};
bool LeeRango(const std::string& texto, RangoEntero& rango);

// Asks for the ranges of a random graph (dialog "DialogoAleatorio", no parent)
// and builds it with the random TGrafo constructor, zoom and radio passed on.
// Null on Cancel, and then no number is drawn.
std::unique_ptr<TGrafo> GeneraGrafoAleatorio(double zoom, int radio);
