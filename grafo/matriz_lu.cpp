// Integer LU decomposition (Crout, implicit partial pivoting), inverse and
// determinant.
#include <climits>
#include <cstdint>
#include <utility>

#include "grafo/matriz.h"
#include "plataforma/aritmetica.h"

namespace {

// |v| with wrap-around (|INT_MIN| stays INT_MIN).
std::int32_t Abs(std::int32_t v) {
    return v < 0 ? plat::WrapNeg(v) : v;
}

}  // namespace

void TMatrizInt::LlenaSingular() {
    for (auto& v : datos) v = INT_MAX;
}

// Leaves both factors in this matrix: the upper one on and above the diagonal, the lower one below
// it with its diagonal of ones implied. indx(j, 0) records the row exchanged with j, and d changes
// sign with each exchange.
bool TMatrizInt::Ludcmp(TMatrizInt& indx, int& d) {
    const int n = dimX;
    TMatrizInt vv(n, 1);
    indx.Crear(n, 1);
    d = 1;
    int imax = -1;
    TMatrizInt& a = *this;
    for (int i = 0; i < n; ++i) {
        std::int32_t big = 0;
        for (int j = 0; j < n; ++j) {
            std::int32_t t = Abs(a(i, j));
            if (t > big) big = t;
        }
        if (big == 0) {
            LlenaSingular();
            return false;
        }
        // An integer quotient: 1 when the largest magnitude of the row is 1, and 0 for anything
        // larger.
        vv(i, 0) = plat::WrapDiv(1, big);
    }
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < j; ++i) {
            std::int32_t sum = a(i, j);
            for (int k = 0; k < i; ++k) sum = plat::WrapSub(sum, plat::WrapMul(a(i, k), a(k, j)));
            a(i, j) = sum;
        }
        std::int32_t big = 0;
        for (int i = j; i < n; ++i) {
            std::int32_t sum = a(i, j);
            for (int k = 0; k < j; ++k) sum = plat::WrapSub(sum, plat::WrapMul(a(i, k), a(k, j)));
            a(i, j) = sum;
            std::int32_t dum = plat::WrapMul(vv(i, 0), Abs(sum));
            // Ties go to the later row. For rows (4, 2) and (2, 3) both scales are 0, both
            // products are 0, and the last row becomes the pivot.
            if (dum >= big) {
                big = dum;
                imax = i;
            }
        }
        // No row qualified in the first column (only |INT_MIN| values): keep
        // the row in place rather than swap with a row that does not exist.
        if (imax < 0) imax = j;
        if (imax != j) {
            // Whole rows are exchanged, including the multipliers already stored to the left of
            // column j.
            for (int k = 0; k < n; ++k) std::swap(a(imax, k), a(j, k));
            d = -d;
            // Row j is settled and its scale is not used again, so only the displaced row's scale
            // is carried over.
            vv(imax, 0) = vv(j, 0);
        }
        indx(j, 0) = imax;
        // The last column has no rows below to divide. A zero in its pivot is left in place:
        // Lubksb rejects it and Det multiplies by it.
        if (j != n - 1) {
            // A zero pivot is treated as a singular matrix.
            if (a(j, j) == 0) {
                LlenaSingular();
                return false;
            }
            std::int32_t q = plat::WrapDiv(1, a(j, j));
            for (int i = j + 1; i < n; ++i) a(i, j) = plat::WrapMul(a(i, j), q);
        }
    }
    return true;
}

// Solves in place: b enters as the right-hand side and leaves as the solution. Must run on a
// matrix that Ludcmp has decomposed, with the indx it filled.
bool TMatrizInt::Lubksb(const TMatrizInt& indx, TMatrizInt& b) const {
    const int n = dimX;
    const TMatrizInt& a = *this;
    int ii = -1;
    for (int i = 0; i < n; ++i) {
        int ip = indx(i, 0);
        if (ip < 0 || ip >= n) return false;
        std::int32_t sum = b(ip, 0);
        b(ip, 0) = b(i, 0);
        // ii marks the first non-zero element of b; the products before it would all be 0 and are
        // skipped.
        if (ii != -1) {
            for (int j = ii; j < i; ++j) sum = plat::WrapSub(sum, plat::WrapMul(a(i, j), b(j, 0)));
        } else if (sum != 0) {
            ii = i;
        }
        b(i, 0) = sum;
    }
    for (int i = n - 1; i >= 0; --i) {
        std::int32_t sum = b(i, 0);
        for (int j = i + 1; j < n; ++j) sum = plat::WrapSub(sum, plat::WrapMul(a(i, j), b(j, 0)));
        if (a(i, i) == 0) return false;
        b(i, 0) = plat::WrapDiv(sum, a(i, i));
    }
    return true;
}

TMatrizInt TMatrizInt::Inv() const {
    if (dimX != dimY) {
        TMatrizInt r(*this);
        r.LlenaSingular();
        return r;
    }
    const int n = dimX;
    TMatrizInt lu(*this);
    TMatrizInt indx;
    int d = 1;
    bool regular = lu.Ludcmp(indx, d);
    // Read through the const operator, because the other one would grow a 0 x 0 matrix to 1 x 1.
    if (!regular || static_cast<const TMatrizInt&>(lu)(0, 0) == INT_MAX) return lu;
    TMatrizInt r(n, n);
    // Solves one system per column of the identity; solution i becomes column i of the inverse.
    for (int i = 0; i < n; ++i) {
        TMatrizInt b(n, 1);
        b(i, 0) = 1;
        if (!lu.Lubksb(indx, b)) {
            r.LlenaSingular();
            return r;
        }
        for (int j = 0; j < n; ++j) r(j, i) = b(j, 0);
    }
    return r;
}

// The elements are lost to the decomposition, so callers that still need them must pass a copy. A
// 0 x 0 matrix gives 1.
int TMatrizInt::Det() {
    if (dimX != dimY) return 0;
    TMatrizInt indx;
    int d = 1;
    Ludcmp(indx, d);
    std::int32_t det = d;
    const TMatrizInt& a = *this;
    for (int i = 0; i < dimX; ++i) det = plat::WrapMul(det, a(i, i));
    return det;
}
