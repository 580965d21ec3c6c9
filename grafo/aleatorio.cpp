/*
 * Keeps the single state behind the library's random numbers, which Semilla sets and each
 * Siguiente advances, and reads the text form of integer ranges.
 */
#include "grafo/aleatorio.h"

#include <charconv>
#include <cstdint>
#include <ctime>
#include <string_view>

#include "plataforma/congruencia.h"

namespace aleatorio {

namespace {

// Set to 1 at compile time, so the clock's seed, stored during start-up, is not overwritten by
// this value.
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

// "3..6" gives 3 and 6, "4" gives 4 and 4. Each number must fill its whole side, so "3x" and
// "3...6" fail; a failure may leave `rango` partly changed.
bool LeeRango(const std::string& texto, RangoEntero& rango) {
    auto entero = [](std::string_view s, int& v) {
        auto [fin, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        return ec == std::errc() && fin == s.data() + s.size() && !s.empty();
    };
    std::string_view s = texto;
    auto puntos = s.find("..");
    if (puntos == std::string_view::npos) {
        if (!entero(s, rango.minimo)) return false;
        rango.maximo = rango.minimo;
        return true;
    }
    return entero(s.substr(0, puntos), rango.minimo) && entero(s.substr(puntos + 2), rango.maximo);
}
