/*
 * Applies the interval editor's rules to an interrupt-cost function and converts it between matrix
 * rows and a list. Filas unpacks the matrix, Valida accepts or refuses a candidate against the
 * list, PosicionOrdenada tells where it goes, and Funcion builds the matrix again. No state is
 * kept here, and Funcion does not sort, so the order of the rows depends on inserting at the index
 * given.
 */
#include "grafo/intervalos_coste.h"

#include <cstdint>
#include <string>
#include <vector>

#include "plataforma/texto.h"

namespace intervalo {

bool Solapan(int s, int e, int S, int E) {
    auto s16 = static_cast<std::uint16_t>(s);
    auto e16 = static_cast<std::uint16_t>(e);
    auto S16 = static_cast<std::uint16_t>(S);
    auto E16 = static_cast<std::uint16_t>(E);
    // The ends are exclusive, so intervals that only touch do not overlap: [10, 20) against [20,
    // 30) fails all three tests. The third test catches the first interval enclosing the second,
    // when neither of its own bounds need lie inside.
    return (S16 <= s16 && s16 < E16) || (S16 < e16 && e16 <= E16) || (s16 <= S16 && e16 >= E16);
}

bool Antes(const Intervalo& a, const Intervalo& b) {
    return a.comienzo < b.comienzo || (a.comienzo == b.comienzo && a.final < b.final);
}

std::size_t PosicionOrdenada(const std::vector<Intervalo>& lista, const Intervalo& nuevo) {
    for (std::size_t k = 0; k < lista.size(); ++k)
        if (Antes(nuevo, lista[k])) return k;
    return lista.size();
}

std::string Valida(const Intervalo& nuevo, const std::vector<Intervalo>& lista, int excluido) {
    // The list keeps each bound in 16 bits: larger bounds are refused.
    if (nuevo.comienzo < 0 || nuevo.comienzo >= nuevo.final || nuevo.final > 65535)
        return kIncorrecto;
    if (nuevo.escritura < 0 || nuevo.lectura < 0) return kCostes;
    for (std::size_t k = 0; k < lista.size(); ++k) {
        if (static_cast<int>(k) == excluido) continue;
        if (Solapan(nuevo.comienzo, nuevo.final, lista[k].comienzo, lista[k].final)) return kSolapa;
    }
    return "";
}

std::string Formato(const Intervalo& v) {
    std::string fin = v.final < FIN_INFINITO ? plat::FormatInt(v.final) : std::string("inf");
    return std::string("[") + plat::FormatInt(v.comienzo) + ", " + fin + ")  " +
           plat::FormatInt(v.escritura) + " " + plat::FormatInt(v.lectura);
}

std::vector<Intervalo> Filas(const TMatrizInt& funcion) {
    std::vector<Intervalo> filas;
    for (int i = 0; i < funcion.DimX(); ++i)
        filas.push_back({funcion(i, 0), funcion(i, 1), funcion(i, 2), funcion(i, 3)});
    return filas;
}

TMatrizInt Funcion(const std::vector<Intervalo>& lista) {
    // Sized up front: an empty list still gives 0 x 4, and the writes below never have to grow the
    // matrix.
    TMatrizInt f(static_cast<int>(lista.size()), 4);
    for (std::size_t k = 0; k < lista.size(); ++k) {
        int i = static_cast<int>(k);
        f(i, 0) = lista[k].comienzo;
        f(i, 1) = lista[k].final;
        f(i, 2) = lista[k].escritura;
        f(i, 3) = lista[k].lectura;
    }
    return f;
}

}  // namespace intervalo
