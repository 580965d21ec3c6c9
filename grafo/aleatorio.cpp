#include "grafo/aleatorio.h"

#include <cstdint>
#include <ctime>

#include "plataforma/congruencia.h"

namespace aleatorio {

namespace {

std::uint32_t estado = 1;

// Seeds once from the clock when the library is loaded.
[[maybe_unused]] const bool sembrado = [] {
    Semilla(static_cast<unsigned>(std::time(nullptr)));
    return true;
}();

}  // namespace

void Semilla(unsigned semilla) {
    estado = static_cast<std::uint32_t>(semilla);
}

int Siguiente() {
    return plat::SiguienteCongruencia(estado);
}

}  // namespace aleatorio
