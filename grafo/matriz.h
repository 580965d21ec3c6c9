#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "plataforma/archive.h"
#include "plataforma/canvas.h"
#include "plataforma/geometria.h"
#include "plataforma/objeto.h"

// Storage of the matrices. A large block comes straight from the system: its
// fresh pages read as zero and take memory only once written, so a large
// matrix costs only the pages where it holds something other than 0 (a
// predecessor matrix: a couple of ones per column; a closure: nothing above
// each task's descendants). Elements are value-initialised as usual, except
// when a matrix makes or grows its storage on such a fresh block.
namespace matriz_detalle {
// Whether a block of `bytes` comes from the system, zero.
bool DelSistema(std::size_t bytes) noexcept;
void* PideBloque(std::size_t bytes);
void DevuelveBloque(void* p, std::size_t bytes) noexcept;
// Whether value-initialisation may leave the element alone (this thread).
inline thread_local bool sinEscribir = false;
}  // namespace matriz_detalle

template <class T>
struct AsignadorMatriz {
    using value_type = T;
    AsignadorMatriz() = default;
    template <class U>
    AsignadorMatriz(const AsignadorMatriz<U>&) noexcept {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(matriz_detalle::PideBloque(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) noexcept {
        matriz_detalle::DevuelveBloque(p, n * sizeof(T));
    }
    template <class U>
    void construct(U* p) {
        if (!matriz_detalle::sinEscribir) ::new (static_cast<void*>(p)) U();
    }
    template <class U, class... A>
    void construct(U* p, A&&... a) {
        ::new (static_cast<void*>(p)) U(static_cast<A&&>(a)...);
    }
    friend bool operator==(const AsignadorMatriz&, const AsignadorMatriz&) noexcept { return true; }
};

using DatosMatriz = std::vector<std::int32_t, AsignadorMatriz<std::int32_t>>;

// Dense matrices of 32-bit ints stored column by column: element (i, j) is
// datos[i + j * dimX]. Writing an element beyond the size grows the matrix.
// Arithmetic wraps around in 32 bits; divisions truncate toward zero.
//
// Storage holds dimX * dimY elements when both are positive and none otherwise
// (a TMatrizInt keeps the dimensions it was given, e.g. 0 x 4).
class TMatrizBool : public plat::Object {
    PLAT_DECLARE_SERIAL(TMatrizBool)
  public:
    DatosMatriz datos;
    int dimX = 0;  // rows
    int dimY = 0;  // columns

    TMatrizBool();
    // a x b zeros; 0 x 0 when a <= 0 or b <= 0.
    TMatrizBool(int a, int b);

    int DimX() const { return dimX; }
    int DimY() const { return dimY; }

    // Grows to (i + 1) x (j + 1) when needed. A negative index refers to a
    // scratch element that belongs to no position.
    std::int32_t& operator()(int i, int j) {
        if (Dentro(i, j)) return datos[Posicion(i, j)];
        return ElementoFuera(i, j);
    }
    // 0 outside the matrix; never grows.
    std::int32_t operator()(int i, int j) const { return Dentro(i, j) ? datos[Posicion(i, j)] : 0; }

    // New size keeping the common top-left block, zeros elsewhere.
    TMatrizBool& Redim(int a, int b);
    // Discards the elements: a x b zeros, or 0 x 0 when a <= 0 or b <= 0.
    TMatrizBool& Crear(int a, int b);

    bool operator==(const TMatrizBool& b) const;
    bool operator!=(const TMatrizBool& b) const { return !(*this == b); }
    TMatrizBool& operator*=(const TMatrizBool& b);  // product when b.dimX == dimY
    TMatrizBool& operator+=(const TMatrizBool& b);  // element-wise when sizes match
    TMatrizBool& operator-=(const TMatrizBool& b);
    TMatrizBool operator*(const TMatrizBool& b) const;  // copy of this when sizes mismatch
    TMatrizBool operator+(const TMatrizBool& b) const;
    TMatrizBool operator-(const TMatrizBool& b) const;
    TMatrizBool operator*(int k) const;
    TMatrizBool operator+(int k) const;
    TMatrizBool operator-(int k) const;
    TMatrizBool operator!() const;  // transpose
    TMatrizBool Iden() const;       // same size, 1 on i == j
    TMatrizBool Cero() const;       // same size, all 0

    // Binary record only, also in ".txt" archives.
    void Serialize(plat::Archive& ar) override;

  private:
    bool Dentro(int i, int j) const { return i >= 0 && j >= 0 && i < dimX && j < dimY; }
    std::size_t Posicion(int i, int j) const {
        return static_cast<std::size_t>(i) +
               static_cast<std::size_t>(j) * static_cast<std::size_t>(dimX);
    }
    // operator() outside the current size: grows, or the scratch element.
    std::int32_t& ElementoFuera(int i, int j);
    std::int32_t fuera_ = 0;
};

class TMatrizInt : public plat::Object {
    PLAT_DECLARE_SERIAL(TMatrizInt)
  public:
    DatosMatriz datos;
    int dimX = 0;  // rows
    int dimY = 0;  // columns

    TMatrizInt();
    // Exactly a x b zeros (no storage when either is <= 0).
    TMatrizInt(int a, int b);
    // Same size; 1 where the source is non-zero, else 0.
    explicit TMatrizInt(const TMatrizBool& b);

    int DimX() const { return dimX; }
    int DimY() const { return dimY; }

    std::int32_t& operator()(int i, int j) {
        if (Dentro(i, j)) return datos[Posicion(i, j)];
        return ElementoFuera(i, j);
    }
    std::int32_t operator()(int i, int j) const { return Dentro(i, j) ? datos[Posicion(i, j)] : 0; }

    TMatrizInt& Redim(int a, int b);
    // Discards the elements: exactly a x b zeros.
    TMatrizInt& Crear(int a, int b);

    bool operator==(const TMatrizInt& b) const;
    bool operator!=(const TMatrizInt& b) const { return !(*this == b); }
    TMatrizInt& operator*=(const TMatrizInt& b);
    TMatrizInt& operator+=(const TMatrizInt& b);
    TMatrizInt& operator-=(const TMatrizInt& b);
    TMatrizInt operator*(const TMatrizInt& b) const;
    TMatrizInt operator+(const TMatrizInt& b) const;
    TMatrizInt operator-(const TMatrizInt& b) const;
    TMatrizInt operator*(int k) const;
    TMatrizInt operator+(int k) const;
    TMatrizInt operator-(int k) const;
    TMatrizInt operator!() const;
    TMatrizInt Iden() const;
    TMatrizInt Cero() const;

    // Integer inverse through an LU decomposition of a copy. A singular
    // matrix (a zero row or a zero pivot) or a non-square one gives a result
    // of the same size with every element 2147483647.
    TMatrizInt Inv() const;
    // Decomposes this matrix in place and returns the product of the sign and
    // the diagonal (wrap-around). A singular matrix is filled with 2147483647
    // first. A non-square matrix gives 0 and is left unchanged.
    int Det();

    // Line charts of one column over rows desde..hasta, or of every column.
    void Dibuja(plat::Canvas* canvas, const plat::Rect& r, int desde, int hasta, int columna) const;
    void Dibuja(plat::Canvas* canvas, const plat::Rect& r) const;

    // Binary record; text record in ".txt" archives.
    void Serialize(plat::Archive& ar) override;

  private:
    // Crout decomposition with implicit partial pivoting in integers. Returns
    // false (and fills the matrix with 2147483647) when singular.
    bool Ludcmp(TMatrizInt& indx, int& d);
    // Back-substitution of b (n x 1); false on a zero diagonal element.
    bool Lubksb(const TMatrizInt& indx, TMatrizInt& b) const;
    void LlenaSingular();

    bool Dentro(int i, int j) const { return i >= 0 && j >= 0 && i < dimX && j < dimY; }
    std::size_t Posicion(int i, int j) const {
        return static_cast<std::size_t>(i) +
               static_cast<std::size_t>(j) * static_cast<std::size_t>(dimX);
    }
    std::int32_t& ElementoFuera(int i, int j);
    std::int32_t fuera_ = 0;
};
