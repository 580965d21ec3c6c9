#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "grafo/matriz.h"

// Interrupt-cost function of a task: one row per interval, 4 columns (start,
// end, write cost, read cost).
inline constexpr int FIN_INFINITO = 10000;  // an end of this or more has no end

// Rules of the interval editor over the rows of an interrupt-cost function.
namespace intervalo {

// Result of the validation: empty when accepted, else the message to show.
inline constexpr const char* kIncorrecto = "El intervalo no es correcto";
inline constexpr const char* kCostes = "Los valores de coste no son válidos";
inline constexpr const char* kSolapa = "El intervalo solapa con uno existente";

struct Intervalo {
    int comienzo = 0;
    int final = 0;
    int escritura = 0;
    int lectura = 0;
    friend bool operator==(const Intervalo&, const Intervalo&) = default;
};

// [s, e) against [S, E), all four taken as 16-bit unsigned numbers.
bool Solapan(int s, int e, int S, int E);
// A = [S, E) sorts before B = [s, e) when S < s, or S == s and E < e.
bool Antes(const Intervalo& a, const Intervalo& b);
// Index at which `nuevo` is inserted: before the first that sorts after it.
std::size_t PosicionOrdenada(const std::vector<Intervalo>& lista, const Intervalo& nuevo);
// The first failing rule's message, or "" when accepted. `excluido` is the
// index left out of the overlap test (Modificar), -1 for none.
std::string Valida(const Intervalo& nuevo, const std::vector<Intervalo>& lista, int excluido = -1);
// "[%d, %d)  %d %d", or "[%d, inf)  %d %d" when the end is FIN_INFINITO or more.
std::string Formato(const Intervalo& v);
// Rows of a function (4 columns read; missing ones 0).
std::vector<Intervalo> Filas(const TMatrizInt& funcion);
// n x 4 function of the list, in list order.
TMatrizInt Funcion(const std::vector<Intervalo>& lista);

}  // namespace intervalo
