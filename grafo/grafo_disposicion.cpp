// Automatic layout by levels.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>

#include "grafo/grafo.h"

namespace {

int Satura(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// Rows of levels from the top down, each centred on x = m*s, neighbours 2s
// apart, s = 3/2 of node 0's radius; when the widest level does not fit in
// LimiteX every radius shrinks once. Coordinates beyond the int range (very
// many levels) saturate.
void TGrafo::DisponVertical() {
    ordenacion = 1;
    if (nodos.empty()) return;
    std::map<int, std::int64_t> cuenta;
    for (const TNodo& n : nodos) ++cuenta[n.nivel];
    std::int64_t m = 0;
    for (const auto& [nivel, c] : cuenta) m = std::max(m, c);
    for (int intento = 0;; ++intento) {
        std::int64_t s = (3 * static_cast<std::int64_t>(nodos[0].radio)) / 2;
        if (2 * s * m > LimiteX && intento == 0) {
            int radio = Satura((2 * (LimiteX / (2 * m))) / 3);
            for (TNodo& n : nodos) n.radio = radio;
            continue;
        }
        std::map<int, std::int64_t> x;
        for (const auto& [nivel, c] : cuenta) x[nivel] = (m - c + 1) * s;
        for (TNodo& n : nodos) {
            std::int64_t& xn = x[n.nivel];
            n.punto =
                plat::Point(Satura(xn), Satura(-s - 2 * s * static_cast<std::int64_t>(n.nivel)));
            xn += 2 * s;
        }
        return;
    }
}

void TGrafo::ReordenaVertical() {
    DisponVertical();
    if (!nodos.empty()) Renumera();
}

// Columns of levels from left to right, each centred on y = -m*s, neighbours
// 2s apart; spacing and shrinking as in the vertical layout.
void TGrafo::ReordenaHorizontal() {
    ordenacion = 0;
    if (nodos.empty()) return;
    std::map<int, std::int64_t> cuenta;
    for (const TNodo& n : nodos) ++cuenta[n.nivel];
    std::int64_t m = 0;
    for (const auto& [nivel, c] : cuenta) m = std::max(m, c);
    for (int intento = 0;; ++intento) {
        std::int64_t s = (3 * static_cast<std::int64_t>(nodos[0].radio)) / 2;
        if (2 * s * m > LimiteX && intento == 0) {
            int radio = Satura((2 * (LimiteX / (2 * m))) / 3);
            for (TNodo& n : nodos) n.radio = radio;
            continue;
        }
        std::map<int, std::int64_t> y;
        for (const auto& [nivel, c] : cuenta) y[nivel] = (c - m - 1) * s;
        for (TNodo& n : nodos) {
            std::int64_t& yn = y[n.nivel];
            n.punto =
                plat::Point(Satura(s + 2 * s * static_cast<std::int64_t>(n.nivel)), Satura(yn));
            yn -= 2 * s;
        }
        break;
    }
    Renumera();
}
