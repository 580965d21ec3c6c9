/*
 * Tests the data record of a node and the functions that work on half-open intervals carrying two
 * costs. The interval tests run from plain overlap and validation, driven by parameter tables, to
 * ordered insertion and printing. Lists of intervals and matrices are two forms of the same data:
 * Funcion writes one row of four cells per interval and Filas reads the rows back. The record
 * holds such a matrix, so its copy test relies on Funcion too. The tests share no mutable state
 * and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "grafo/nodo.h"

namespace {

using intervalo::Intervalo;

// The record has to set its plain numbers itself, since uninitialised ones would hold arbitrary
// values. The last check needs equality to work on 0 by 0 matrices as well.
TEST(Registro, ValoresIniciales) {
    TNodo::TData d;
    EXPECT_EQ(d.lectura, 0.0f);
    EXPECT_EQ(d.tmin, 0);
    EXPECT_EQ(d.tmax, 0);
    EXPECT_EQ(d.tinterrupcion, 0);
    EXPECT_EQ(d.interrumpible, 0);
    EXPECT_TRUE(d.nombre.empty());
    EXPECT_TRUE(d.descripcion.empty());
    EXPECT_TRUE(d.tipo.empty());
    EXPECT_EQ(d.funcion.DimX(), 0);
    EXPECT_EQ(d.funcion.DimY(), 0);
    TNodo::TData copia = d;
    EXPECT_EQ(copia, d);
}

// Copying must duplicate the matrix cells, not share them. Cell (1, 2) is the first cost of the
// second interval: writing 99 in the copy has to leave the 2 of the source, and that one cell must
// make the records unequal.
TEST(Registro, CopiaIndependienteDeLaFuncion) {
    TNodo::TData d;
    d.nombre = "Tarea";
    d.funcion = intervalo::Funcion({{0, 10, 1, 1}, {10, 20, 2, 2}, {20, 30, 3, 3}});
    TNodo::TData copia = d;
    EXPECT_EQ(copia.funcion.DimX(), 3);
    EXPECT_EQ(copia.funcion.DimY(), 4);
    copia.funcion(1, 2) = 99;
    EXPECT_EQ(d.funcion(1, 2), 2);
    EXPECT_NE(copia, d);
    TNodo::TData asignado;
    asignado = d;
    EXPECT_EQ(asignado, d);
}

// Two intervals [s, e) and [S, E); the aggregate is filled in this order by the table.
struct CasoSolape {
    int s, e, S, E;
    bool solapan;
};

class IntervaloSolape : public ::testing::TestWithParam<CasoSolape> {};

TEST_P(IntervaloSolape, Regla) {
    const auto& c = GetParam();
    EXPECT_EQ(intervalo::Solapan(c.s, c.e, c.S, c.E), c.solapan)
        << "[" << c.s << ", " << c.e << ") contra [" << c.S << ", " << c.E << ")";
}

INSTANTIATE_TEST_SUITE_P(Tabla, IntervaloSolape,
                         ::testing::Values(CasoSolape{10, 20, 0, 10, false},  // touching
                                           CasoSolape{0, 10, 10, 20, false},
                                           CasoSolape{5, 15, 0, 10, true},   // start inside
                                           CasoSolape{0, 30, 10, 20, true},  // covers
                                           CasoSolape{10, 20, 0, 30, true},  // inside
                                           CasoSolape{0, 5, 3, 10, true},    // end inside
                                           CasoSolape{0, 10, 0, 10, true},   // equal
                                           // 16-bit: -1 is 65535, past [0, 100)
                                           CasoSolape{-1, 0, 0, 100, false}));

// excluido is the position in lista that the overlap check skips, or -1 to check the whole list.
// mensaje is empty when the interval is accepted.
struct CasoValida {
    Intervalo nuevo;
    std::vector<Intervalo> lista;
    int excluido;
    std::string mensaje;
};

class IntervaloValida : public ::testing::TestWithParam<CasoValida> {};

TEST_P(IntervaloValida, PrimeraReglaQueFalla) {
    const auto& c = GetParam();
    EXPECT_EQ(intervalo::Valida(c.nuevo, c.lista, c.excluido), c.mensaje);
}

// With one element, excluding position 0 leaves nothing to collide with, which is how an interval
// under edit can overlap its own old value.
const std::vector<Intervalo> kUno{{0, 10, 0, 0}};

// A valid interval starts at 0 or later, ends after its start and ends at 65535 at most, so {3, 3}
// and an end of 65536 are refused. Rows that break several rules at once fix which message wins.
INSTANTIATE_TEST_SUITE_P(
    Tabla, IntervaloValida,
    ::testing::Values(CasoValida{{3, 3, 0, 0}, {}, -1, intervalo::kIncorrecto},
                      CasoValida{{-1, 5, 0, 0}, {}, -1, intervalo::kIncorrecto},
                      CasoValida{{5, 4, 0, 0}, {}, -1, intervalo::kIncorrecto},
                      CasoValida{{0, 65536, 0, 0}, {}, -1, intervalo::kIncorrecto},
                      CasoValida{{0, 65535, 0, 0}, {}, -1, ""},
                      CasoValida{{0, 5, 0, -1}, {}, -1, intervalo::kCostes},
                      CasoValida{{0, 5, -1, 0}, {}, -1, intervalo::kCostes},
                      // The interval rule comes before the costs, the costs before overlap.
                      CasoValida{{5, 5, -1, -1}, kUno, -1, intervalo::kIncorrecto},
                      CasoValida{{5, 15, -1, 0}, kUno, -1, intervalo::kCostes},
                      CasoValida{{5, 15, 0, 0}, kUno, -1, intervalo::kSolapa},
                      CasoValida{{5, 15, 0, 0}, kUno, 0, ""},
                      CasoValida{{10, 20, 0, 0}, kUno, -1, ""}));

// 9999 is the last end printed as a number; from 10000 on the end is shown as inf, whatever its
// exact value.
TEST(Intervalo, Formato) {
    EXPECT_EQ(intervalo::Formato({0, 9999, 1, 2}), "[0, 9999)  1 2");
    EXPECT_EQ(intervalo::Formato({0, 10000, 1, 2}), "[0, inf)  1 2");
    EXPECT_EQ(intervalo::Formato({5, 20000, 0, 3}), "[5, inf)  0 3");
}

TEST(Intervalo, OrdenDeInsercion) {
    std::vector<Intervalo> lista;
    for (Intervalo v : {Intervalo{20, 30, 0, 0}, Intervalo{0, 10, 0, 0}, Intervalo{10, 20, 0, 0},
                        Intervalo{10, 15, 0, 0}}) {
        // The position is valid for a list already in order, so it is computed afresh before each
        // insertion. The four positions are 0, 0, 1 and 1: {10, 15} goes in front of {10, 20}
        // because equal starts are ordered by end.
        auto p = intervalo::PosicionOrdenada(lista, v);
        lista.insert(lista.begin() + static_cast<std::ptrdiff_t>(p), v);
    }
    std::vector<Intervalo> esperado{{0, 10, 0, 0}, {10, 15, 0, 0}, {10, 20, 0, 0}, {20, 30, 0, 0}};
    EXPECT_EQ(lista, esperado);
    // Antes compares starts first and ends second. It is strict, so equal intervals are not before
    // one another, as the standard sorting algorithms require.
    EXPECT_TRUE(intervalo::Antes({1, 5, 0, 0}, {2, 3, 0, 0}));
    EXPECT_TRUE(intervalo::Antes({1, 3, 0, 0}, {1, 5, 0, 0}));
    EXPECT_FALSE(intervalo::Antes({1, 5, 0, 0}, {1, 5, 0, 0}));
}

TEST(Intervalo, FilasYFuncion) {
    std::vector<Intervalo> lista{{0, 10, 3, 2}, {10, 20, 1, 0}};
    TMatrizInt f = intervalo::Funcion(lista);
    EXPECT_EQ(f.DimX(), 2);
    EXPECT_EQ(f.DimY(), 4);
    EXPECT_EQ(f(1, 0), 10);
    EXPECT_EQ(f(0, 2), 3);
    EXPECT_EQ(intervalo::Filas(f), lista);
    // An empty list still gives four columns, unlike the matrix of a fresh record, which is 0 by
    // 0.
    TMatrizInt vacia = intervalo::Funcion({});
    EXPECT_EQ(vacia.DimX(), 0);
    EXPECT_EQ(vacia.DimY(), 4);
}

}  // namespace
