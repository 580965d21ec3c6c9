// Automatic layout by levels.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <map>
#include <vector>

#include "grafo/grafo.h"

namespace {

int Satura(std::int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

// The levels' node counts, the widest count m and the spacing s, 3/2 of node
// 0's radius. When the widest level does not fit in LimiteX (2sm > LimiteX)
// every radius shrinks first, once: the new spacing always fits.
struct Rejilla {
    std::map<int, std::int64_t> cuenta;
    std::int64_t m = 0;
    std::int64_t s = 0;
};

Rejilla Prepara(std::vector<TNodo>& nodos) {
    Rejilla r;
    for (const TNodo& n : nodos) ++r.cuenta[n.nivel];
    for (const auto& [nivel, c] : r.cuenta) r.m = std::max(r.m, c);
    r.s = (3 * static_cast<std::int64_t>(nodos[0].radio)) / 2;
    if (2 * r.s * r.m > LimiteX) {
        int radio = Satura((2 * (LimiteX / (2 * r.m))) / 3);
        for (TNodo& n : nodos) n.radio = radio;
        r.s = (3 * static_cast<std::int64_t>(radio)) / 2;
    }
    return r;
}

}  // namespace

// Rows of levels from the top down, each centred on x = m*s, neighbours 2s
// apart. Coordinates beyond the int range (very many levels) saturate.
void TGrafo::DisponVertical() {
    ordenacion = 1;
    if (nodos.empty()) return;
    const Rejilla r = Prepara(nodos);
    const std::int64_t s = r.s;
    std::map<int, std::int64_t> x;
    for (const auto& [nivel, c] : r.cuenta) x[nivel] = (r.m - c + 1) * s;
    for (TNodo& n : nodos) {
        std::int64_t& xn = x[n.nivel];
        n.punto = plat::Point(Satura(xn), Satura(-s - 2 * s * static_cast<std::int64_t>(n.nivel)));
        xn += 2 * s;
    }
}

void TGrafo::ReordenaVertical() {
    DisponVertical();
    if (!nodos.empty()) Renumera();
}

// Columns of levels from left to right, each centred on y = -m*s, neighbours
// 2s apart.
void TGrafo::ReordenaHorizontal() {
    ordenacion = 0;
    if (nodos.empty()) return;
    const Rejilla r = Prepara(nodos);
    const std::int64_t s = r.s;
    std::map<int, std::int64_t> y;
    for (const auto& [nivel, c] : r.cuenta) y[nivel] = (c - r.m - 1) * s;
    for (TNodo& n : nodos) {
        std::int64_t& yn = y[n.nivel];
        n.punto = plat::Point(Satura(s + 2 * s * static_cast<std::int64_t>(n.nivel)), Satura(yn));
        yn -= 2 * s;
    }
    Renumera();
}
