/*
 * Seeding overwrites the one state that every draw passes on; until then it is 1.
 */
#include "algoritmos/base/azar.h"

#include <cstdint>

#include "plataforma/congruencia.h"

namespace azar {

namespace {

std::uint32_t estado = 1;

}  // namespace

void Semilla(unsigned semilla) {
    estado = static_cast<std::uint32_t>(semilla);
}

int Siguiente() {
    return plat::SiguienteCongruencia(estado);
}

}  // namespace azar
