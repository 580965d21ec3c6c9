#pragma once

// The scheduling library's own pseudo-random numbers, uniform in 0 .. 32767,
// with the classic runtime library's rule (plataforma/congruencia.h). One
// process-wide state, apart from the graph library's; not for concurrent use.
namespace azar {

inline constexpr int kMaximo = 32767;

// Restarts the sequence: the same seed gives the same numbers.
void Semilla(unsigned semilla);
// The next number, 0 .. kMaximo.
int Siguiente();

}  // namespace azar
