#pragma once

#include <cstdint>

namespace plat {

// The classic runtime library's pseudo-random step: state = state * 214013 +
// 2531011 with 32-bit wrap-around; the number, 0 .. 32767, is bits 16..30 of
// the new state. The same seed gives the same numbers on every platform.
inline int SiguienteCongruencia(std::uint32_t& estado) {
    estado = estado * 214013u + 2531011u;
    return static_cast<int>((estado >> 16) & 0x7FFFu);
}

}  // namespace plat
