/*
 * Pins down the integer and boolean matrices: how they grow and are resized, their arithmetic, and
 * the determinant and inverse computed in whole numbers. Most expected values are written as rows
 * through Filas and compared with the matrix equality, while storage checks look straight into
 * datos, which is laid out column by column. Mismatched sizes, negative indices and singular
 * matrices have defined results instead of errors, and the tests fix those results. Det overwrites
 * a square matrix it is called on and Inv does not, so a test that needs both calls Inv first.
 */
#include "grafo/matriz.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "ayuda.h"
#include "plataforma/error.h"

namespace {

// Builds a matrix from its rows.
TMatrizInt Filas(const std::vector<std::vector<int>>& filas) {
    // The width comes from the first row, so the other rows must be at least as long; no rows at
    // all give a 0 by 0 matrix.
    int a = static_cast<int>(filas.size());
    int b = a > 0 ? static_cast<int>(filas[0].size()) : 0;
    TMatrizInt m(a, b);
    for (int i = 0; i < a; ++i)
        for (int j = 0; j < b; ++j) m(i, j) = filas[i][j];
    return m;
}

bool TodoMaximo(const TMatrizInt& m) {
    for (int v : m.datos)
        if (v != INT_MAX) return false;
    // An empty matrix fails, so a result that lost its elements cannot pass for one filled with
    // the maximum.
    return !m.datos.empty();
}

TEST(Matriz, CreceAlEscribirFuera) {
    TMatrizInt m;
    m(2, 3) = 9;
    EXPECT_EQ(m.DimX(), 3);
    EXPECT_EQ(m.DimY(), 4);
    EXPECT_EQ(m.datos.size(), 12u);
    // Element (i, j) lies at i + j * DimX, here 2 + 3 * 3 = 11, the last of the 12.
    EXPECT_EQ(m.datos[2 + 3 * 3], 9);  // column by column
    int suma = 0;
    for (int v : m.datos) suma += v;
    EXPECT_EQ(suma, 9);

    const TMatrizInt& c = m;
    // Reading through a const reference gives 0 outside the matrix and does not grow it, unlike
    // the write above.
    EXPECT_EQ(c(5, 5), 0);
    EXPECT_EQ(m.DimX(), 3);
    EXPECT_EQ(m.DimY(), 4);

    TMatrizBool b;
    b(1, 0) = 1;
    EXPECT_EQ(b.DimX(), 2);
    EXPECT_EQ(b.DimY(), 1);
}

TEST(Matriz, IndiceNegativoNoTocaNada) {
    TMatrizInt m = Filas({{1, 2}, {3, 4}});
    TMatrizInt antes = m;
    // A write at a negative index is dropped: it neither grows the matrix nor lands on another
    // element.
    m(-1, 0) = 7;
    m(0, -5) = 7;
    EXPECT_EQ(m, antes);
    EXPECT_EQ(static_cast<const TMatrizInt&>(m)(-1, -1), 0);
}

TEST(Matriz, RedimConservaElBloqueComun) {
    TMatrizInt m = Filas({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    TMatrizInt a = m;
    // Elements keep their (i, j), not their place in storage: going from 3 rows to 2 moves (0, 1)
    // from position 3 to position 2.
    a.Redim(2, 2);
    EXPECT_EQ(a, Filas({{1, 2}, {4, 5}}));
    TMatrizInt b = m;
    b.Redim(4, 4);
    EXPECT_EQ(b, Filas({{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {0, 0, 0, 0}}));
}

// The two classes differ on sizes that are not positive: TMatrizInt reports them as given, even -2
// by 3, while TMatrizBool becomes 0 by 0 if either one is zero or less.
struct CasoDimension {
    int a, b;
    int intX, intY;    // TMatrizInt
    int boolX, boolY;  // TMatrizBool
};

class MatrizDimensiones : public ::testing::TestWithParam<CasoDimension> {};

TEST_P(MatrizDimensiones, ConstructorYCrear) {
    const auto& c = GetParam();
    TMatrizInt i(c.a, c.b);
    TMatrizBool b(c.a, c.b);
    EXPECT_EQ(i.DimX(), c.intX);
    EXPECT_EQ(i.DimY(), c.intY);
    EXPECT_EQ(b.DimX(), c.boolX);
    EXPECT_EQ(b.DimY(), c.boolY);
    TMatrizInt i2 = Filas({{1}});
    TMatrizBool b2(3, 3);
    i2.Crear(c.a, c.b);
    b2.Crear(c.a, c.b);
    EXPECT_EQ(i2, i);
    EXPECT_EQ(b2, b);
    for (int v : i.datos) EXPECT_EQ(v, 0);
    // The sizes are multiplied only when both are positive; otherwise -1 by -1 would call for one
    // element.
    EXPECT_EQ(i.datos.size(),
              static_cast<std::size_t>(c.intX > 0 && c.intY > 0 ? c.intX * c.intY : 0));
}

INSTANTIATE_TEST_SUITE_P(Tabla, MatrizDimensiones,
                         ::testing::Values(CasoDimension{2, 3, 2, 3, 2, 3},
                                           CasoDimension{0, 4, 0, 4, 0, 0},
                                           CasoDimension{4, 0, 4, 0, 0, 0},
                                           CasoDimension{-1, -1, -1, -1, 0, 0},
                                           CasoDimension{-2, 3, -2, 3, 0, 0}));

// A large matrix (its block straight from the system) and a small one read
// zero wherever they were not written, when made, made again over written
// storage, grown, and copied.
template <class M>
void CerosEnCadaForma(int n) {
    auto ceros = [](const M& m, int escritos) {
        int distintos = 0;
        for (const std::int32_t v : m.datos) distintos += v != 0 ? 1 : 0;
        return distintos == escritos;
    };
    M m(n, n);
    EXPECT_TRUE(ceros(m, 0));
    m(n - 1, n - 1) = 5;
    m(0, n / 2) = 7;
    EXPECT_TRUE(ceros(m, 2));
    const M copia = m;
    EXPECT_TRUE(copia == m);
    m.Crear(n, n);  // over the written storage
    EXPECT_TRUE(ceros(m, 0));
    m(1, 1) = 3;
    // One more row changes where each later column begins, so the 3 has to move from position 1 +
    // n to 1 + (n + 1) and leave a zero behind.
    m.Redim(n + 1, n);
    EXPECT_TRUE(ceros(m, 1));
    EXPECT_EQ(m(1, 1), 3);
    m.Crear(n + 2, n + 2);  // a new block
    EXPECT_TRUE(ceros(m, 0));
}

TEST(Matriz, CerosPequenaYGrande) {
    CerosEnCadaForma<TMatrizInt>(30);
    CerosEnCadaForma<TMatrizInt>(2000);
    CerosEnCadaForma<TMatrizBool>(30);
    CerosEnCadaForma<TMatrizBool>(2000);
    // The middle sizes, whose freed blocks a thread keeps for the next of
    // the same size: a block given again holds zeros, not what was written.
    CerosEnCadaForma<TMatrizInt>(300);
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        TMatrizInt m(300, 300);
        for (const std::int32_t v : m.datos) ASSERT_EQ(v, 0) << vuelta;
        // Filling the block with -1 before it is freed at the end of the round means that the next
        // round would see -1 if it got the block back uncleared.
        for (std::int32_t& v : m.datos) v = -1;
        TMatrizInt otra(300, 300);  // while the first one is held
        for (const std::int32_t v : otra.datos) ASSERT_EQ(v, 0) << vuelta;
    }
    // Outside the matrices, value-initialisation writes zeros as usual.
    DatosMatriz d(5, 7);
    // The three places dropped here held 7, so the zeros expected after growing again must have
    // been written by resize.
    d.resize(2);
    d.resize(5);
    EXPECT_EQ(d, (DatosMatriz{7, 7, 0, 0, 0}));
}

TEST(Matriz, ProductoYTamanosQueNoCasan) {
    TMatrizInt a = Filas({{1, 2, 3}, {4, 5, 6}});
    TMatrizInt b = Filas({{1, 0}, {0, 1}, {1, 1}});
    // Top left is 1*1 + 2*0 + 3*1 = 4 and bottom right 4*0 + 5*1 + 6*1 = 11.
    EXPECT_EQ(a * b, Filas({{4, 5}, {10, 11}}));
    EXPECT_EQ(a * a, a);  // 2x3 by 2x3: a copy of the left operand
    TMatrizInt c = a;
    c *= a;
    EXPECT_EQ(c, a);
    c *= b;
    EXPECT_EQ(c, Filas({{4, 5}, {10, 11}}));
    // Sums and differences of unlike sizes, 2x3 with 3x2, also give back the left operand.
    EXPECT_EQ(a + b, a);
    EXPECT_EQ(a - b, a);
    EXPECT_EQ(a + a, Filas({{2, 4, 6}, {8, 10, 12}}));
    EXPECT_EQ(a - a, a.Cero());
    TMatrizInt d = a;
    d += b;
    EXPECT_EQ(d, a);
    d -= a;
    EXPECT_EQ(d, a.Cero());
}

TEST(Matriz, ProductoBooleanoCuenta) {
    TMatrizBool a(2, 2);
    a(0, 0) = 1;
    a(0, 1) = 1;
    a(1, 0) = 1;
    a(1, 1) = 1;
    TMatrizBool p = a * a;
    // Elements are counts and not truth values: 1*1 + 1*1 stays 2.
    EXPECT_EQ(p(0, 0), 2);
    EXPECT_EQ(p(1, 1), 2);
    EXPECT_EQ((a + a)(0, 1), 2);
    EXPECT_EQ(a.Iden()(0, 1), 0);
    EXPECT_EQ(a.Iden()(1, 1), 1);
}

TEST(Matriz, AritmeticaDaLaVuelta) {
    TMatrizInt a = Filas({{INT_MAX, INT_MIN}});
    EXPECT_EQ(a + 1, Filas({{INT_MIN, INT_MIN + 1}}));
    EXPECT_EQ(a - 1, Filas({{INT_MAX - 1, INT_MAX}}));
    // Results are kept modulo 2^32: twice INT_MAX is 2^32 - 2, read as -2, and both twice INT_MIN
    // and 65536 * 65536 are multiples of 2^32, read as 0.
    EXPECT_EQ(a * 2, Filas({{-2, 0}}));
    TMatrizInt g = Filas({{65536}});
    EXPECT_EQ(g * g, Filas({{0}}));
}

TEST(Matriz, TraspuestaIdentidadCero) {
    TMatrizInt a = Filas({{1, 2, 3}, {4, 5, 6}});
    TMatrizInt t = !a;
    EXPECT_EQ(t, Filas({{1, 4}, {2, 5}, {3, 6}}));
    EXPECT_EQ(a.Iden(), Filas({{1, 0, 0}, {0, 1, 0}}));
    EXPECT_EQ(a.Cero(), Filas({{0, 0, 0}, {0, 0, 0}}));
    EXPECT_NE(a, t);
}

TEST(Matriz, DesdeBooleana) {
    TMatrizBool b(1, 3);
    b(0, 1) = 1;
    b(0, 2) = 5;
    // Any nonzero element becomes 1, so the 5 does not carry over.
    EXPECT_EQ(TMatrizInt(b), Filas({{0, 1, 1}}));
}

TEST(Matriz, CopiaProfunda) {
    TMatrizInt a = Filas({{1, 2}});
    TMatrizInt b = a;
    b(0, 0) = 9;
    EXPECT_EQ(a(0, 0), 1);
    a = a;
    EXPECT_EQ(a, Filas({{1, 2}}));
}

struct CasoDet {
    const char* nombre;
    std::vector<std::vector<int>> m;
    int det;
};

class MatrizDeterminante : public ::testing::TestWithParam<CasoDet> {};

TEST_P(MatrizDeterminante, Valor) {
    TMatrizInt m = Filas(GetParam().m);
    EXPECT_EQ(m.Det(), GetParam().det);
}

// Worked through for entera: both scale factors are 0, the tie brings {3, 4} up, and 1 / 3
// truncates to 0, so the diagonal is 3 and 2. The single row swap changes the sign, giving -1 * 3
// * 2 = -6.
INSTANTIATE_TEST_SUITE_P(
    Tabla, MatrizDeterminante,
    ::testing::Values(CasoDet{"uno", {{7}}, 7}, CasoDet{"identidad", {{1, 0}, {0, 1}}, 1},
                      // Integer scale factors are 0 for rows whose largest |a| exceeds 1,
                      // so ties move the pivot to the last row.
                      CasoDet{"entera", {{1, 2}, {3, 4}}, -6},
                      // The tie brings the 0 of row 1 up as pivot: singular, filled
                      // with 2147483647, and -1 * 2147483647^2 wraps to -1.
                      CasoDet{"pivote_nulo_por_empate", {{2, 0}, {0, 3}}, -1},
                      CasoDet{"permutacion", {{0, 1}, {1, 0}}, -1},
                      // Rows of equal elements: the last pivot is 0.
                      CasoDet{"singular_sin_fila_nula", {{1, 1}, {1, 1}}, 0},
                      // Empty product.
                      CasoDet{"vacia", {}, 1}),
    prueba::PorNombre());

TEST(Matriz, DetDeFilaNulaLlenaDeMaximos) {
    TMatrizInt m = Filas({{1, 2}, {0, 0}});
    int d = m.Det();
    EXPECT_TRUE(TodoMaximo(m));
    // The product is taken in unsigned because it would overflow int, which is undefined; modulo
    // 2^32 it comes to 1. No row was swapped here, so the sign stays positive.
    EXPECT_EQ(d, static_cast<int>(static_cast<unsigned>(INT_MAX) * static_cast<unsigned>(INT_MAX)));
}

TEST(Matriz, PivoteNuloEsSingular) {
    // First pivot is 0 after pivoting (every vv is 0 for rows with |a| > 1).
    TMatrizInt m = Filas({{0, 2}, {0, 3}});
    // Has to come before Det, which fills m itself with the maximum.
    TMatrizInt inv = m.Inv();
    EXPECT_TRUE(TodoMaximo(inv));
    EXPECT_EQ(inv.DimX(), 2);
    int d = m.Det();
    (void)d;
    EXPECT_TRUE(TodoMaximo(m));
}

TEST(Matriz, InversaEntera) {
    TMatrizInt id = Filas({{1, 0}, {0, 1}});
    EXPECT_EQ(id.Inv(), id);
    TMatrizInt p = Filas({{0, 1}, {1, 0}});
    EXPECT_EQ(p.Inv(), p);
    TMatrizInt original = p;
    (void)p.Inv();
    EXPECT_EQ(p, original);  // Inv works on a copy
    // The last pivot is 0: no division by it.
    TMatrizInt s = Filas({{1, 1}, {1, 1}});
    EXPECT_TRUE(TodoMaximo(s.Inv()));
    EXPECT_TRUE(TodoMaximo(Filas({{0, 0}, {1, 1}}).Inv()));
}

TEST(Matriz, NoCuadrada) {
    TMatrizInt m = Filas({{1, 2, 3}, {4, 5, 6}});
    TMatrizInt copia = m;
    // Without a square shape Det gives 0 and leaves the matrix alone, while Inv gives one of the
    // same 2 by 3 shape filled with the maximum.
    EXPECT_EQ(m.Det(), 0);
    EXPECT_EQ(m, copia);
    TMatrizInt inv = m.Inv();
    EXPECT_EQ(inv.DimX(), 2);
    EXPECT_EQ(inv.DimY(), 3);
    EXPECT_TRUE(TodoMaximo(inv));
}

TEST(Matriz, ValoresExtremosNoRompen) {
    // The absolute value of INT_MIN does not fit in an int, so these matrices strain the scaling
    // and the divisions. The results are not checked, only that the calls return.
    TMatrizInt m = Filas({{INT_MIN, INT_MIN}, {INT_MIN, 1}});
    (void)m.Inv();
    (void)m.Det();
    TMatrizInt n = Filas({{INT_MIN, 1}, {1, INT_MIN}});
    (void)n.Inv();
    (void)n.Det();
}

TEST(Matriz, DibujaSinLienzo) {
    TMatrizInt m = Filas({{1, 2}, {3, 4}});
    // Both forms of the call must simply return when there is no canvas.
    m.Dibuja(nullptr, plat::Rect(0, 0, 100, 100));
    m.Dibuja(nullptr, plat::Rect(0, 0, 100, 100), 0, 1, 0);
}

}  // namespace
