/*
 * Implements two dense matrix classes, from their storage to arithmetic and archive records. A
 * block takes its route by size: a direct mapping on Linux, a cache kept by each thread, or the
 * general heap; Ceros relies on the mapping to get zeros without writing them. Both classes hand
 * their operations to shared templates working on the public datos, dimX and dimY, which must
 * agree with each other. They differ on empty sizes, where TMatrizBool falls back to 0 x 0 and
 * TMatrizInt keeps the dimensions given, and only TMatrizInt has a text record.
 */
#include "grafo/matriz.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include "grafo/lectura_texto.h"
#include "plataforma/aritmetica.h"
#include "plataforma/cache_bloques.h"
#include "plataforma/error.h"
#include "plataforma/texto.h"

PLAT_IMPLEMENT_SERIAL(TMatrizBool, plat::Object, 1)
PLAT_IMPLEMENT_SERIAL(TMatrizInt, plat::Object, 1)

namespace matriz_detalle {

bool DelSistema(std::size_t bytes) noexcept {
#if defined(__linux__)
    // The limit is 8 MiB, or 2,097,152 elements of 4 bytes: a 1448 x 1448 matrix (2,096,704
    // elements) stays below it and a 1449 x 1449 one (2,099,601) is mapped.
    return bytes >= (std::size_t{8} << 20);
#else
    (void)bytes;
    return false;
#endif
}

namespace {

// Blocks of the middle sizes freed lately, kept by each thread for the next
// request of the same size. From the general heap such blocks go back to the
// system when freed, so a program that makes and drops matrices of one size
// (one schedule after another) would take fresh pages for every one and pay
// their faults and zeroing again.
constexpr std::size_t kGuardadoDesde = std::size_t{128} << 10;
constexpr std::size_t kGuardadoTotal = std::size_t{16} << 20;
constexpr std::size_t kGuardadosMaximo = 16;
constinit thread_local plat::BlockCache<> guardados{kGuardadosMaximo, kGuardadoTotal};

// Sizes from 128 KiB up to, but not including, those DelSistema takes. Where DelSistema is false
// for every size there is no upper limit here.
bool Guardable(std::size_t bytes) {
    return bytes >= kGuardadoDesde && !DelSistema(bytes);
}

}  // namespace

void* PideBloque(std::size_t bytes) {
#if defined(__linux__)
    if (DelSistema(bytes)) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        return p;
    }
#endif
    if (Guardable(bytes)) return guardados.Allocate(bytes);
    return ::operator new(bytes);
}

// The route is worked out again from `bytes`, since nothing in the block records it. The size must
// therefore be the one given to PideBloque, and a change to the limits must affect both functions
// alike, or a block would be released by the wrong route.
void DevuelveBloque(void* p, std::size_t bytes) noexcept {
#if defined(__linux__)
    if (DelSistema(bytes)) {
        munmap(p, bytes);
        return;
    }
#endif
    if (Guardable(bytes)) {
        guardados.Free(p, bytes);
        return;
    }
    ::operator delete(p);
}

}  // namespace matriz_detalle

namespace {

// Elements held by an a x b matrix.
std::size_t Elementos(int a, int b) {
    // Negative sizes must be stopped before the casts, which would turn them into huge unsigned
    // counts.
    if (a <= 0 || b <= 0) return 0;
    return static_cast<std::size_t>(a) * static_cast<std::size_t>(b);
}

std::size_t Indice(int i, int j, int dimX) {
    return static_cast<std::size_t>(i) +
           static_cast<std::size_t>(j) * static_cast<std::size_t>(dimX);
}

// `datos` := `n` zeros. A large block is a fresh one from the system, zero
// already: it is not written here, and its pages take memory only where the
// matrix is written later (a closure is zero above each task's descendants).
void Ceros(DatosMatriz& datos, std::size_t n) {
    // Storage that is already large enough is reused, but it holds old values, so it has to be
    // written. Only a newly mapped block may skip that.
    if (!matriz_detalle::DelSistema(n * sizeof(std::int32_t)) || datos.capacity() >= n) {
        datos.assign(n, 0);
        return;
    }
    DatosMatriz nuevos;
    // The allocation comes before the flag is raised: if it throws, `datos` is untouched and
    // sinEscribir stays false. With the capacity in place, resize only calls construct, which
    // leaves the zero pages alone. The flag must drop at once, or later vectors on this thread
    // would keep whatever their blocks contained.
    nuevos.reserve(n);
    matriz_detalle::sinEscribir = true;
    nuevos.resize(n);
    matriz_detalle::sinEscribir = false;
    datos.swap(nuevos);
}

// Operations shared by both classes, on their common members.
template <class M>
std::int32_t& Elemento(M& m, int i, int j, std::int32_t& fuera) {
    // INT_MAX is refused with the negatives because the growth below computes i + 1 and j + 1,
    // which would overflow. The scratch element is reset on each such access, so a value written
    // there does not last.
    if (i < 0 || j < 0 || i == INT_MAX || j == INT_MAX) {
        fuera = 0;
        return fuera;
    }
    // Writing (4, 1) in a 2 x 3 matrix gives 5 x 3. Growth is exact and copies the old block each
    // time, so filling from empty cell by cell is slow, and references to elements obtained
    // earlier stop being valid.
    if (i >= m.dimX || j >= m.dimY) m.Redim(std::max(m.dimX, i + 1), std::max(m.dimY, j + 1));
    if (i >= m.dimX || j >= m.dimY) {  // a TMatrizBool refused the size
        fuera = 0;
        return fuera;
    }
    return m.datos[Indice(i, j, m.dimX)];
}

template <class M>
std::int32_t Valor(const M& m, int i, int j) {
    if (i < 0 || j < 0 || i >= m.dimX || j >= m.dimY) return 0;
    return m.datos[Indice(i, j, m.dimX)];
}

// New a x b storage keeping the common block.
template <class M>
DatosMatriz Redimensionado(const M& m, int a, int b) {
    DatosMatriz nuevos;
    Ceros(nuevos, Elementos(a, b));
    int filas = std::min(a, m.dimX);
    int columnas = std::min(b, m.dimY);
    // The number of rows is the stride, so elements move when it changes: in going from 2 to 5
    // rows, (1, 1) passes from index 3 to index 6. The source is read with its old dimX, so
    // callers update the dimensions only afterwards.
    for (int j = 0; j < columnas; ++j)
        for (int i = 0; i < filas; ++i) nuevos[Indice(i, j, a)] = m.datos[Indice(i, j, m.dimX)];
    return nuevos;
}

template <class M>
M Producto(const M& a, const M& b) {
    // A mismatch is not reported: the caller gets a copy of the left operand.
    if (b.dimX != a.dimY) return a;
    M r(a.dimX, b.dimY);
    for (int i = 0; i < a.dimX; ++i)
        for (int j = 0; j < b.dimY; ++j) {
            std::int32_t suma = 0;
            for (int k = 0; k < a.dimY; ++k)
                suma = plat::WrapAdd(suma, plat::WrapMul(Valor(a, i, k), Valor(b, k, j)));
            if (!r.datos.empty()) r.datos[Indice(i, j, r.dimX)] = suma;
        }
    return r;
}

template <class M, class F>
M ElementoAElemento(const M& a, const M& b, F f) {
    // Equal dimensions imply equal storage, so a single index can run over both operands.
    if (a.dimX != b.dimX || a.dimY != b.dimY) return a;
    M r(a);
    for (std::size_t k = 0; k < r.datos.size(); ++k) r.datos[k] = f(a.datos[k], b.datos[k]);
    return r;
}

template <class M, class F>
M Escalar(const M& a, F f) {
    // The copy writes every element, so a large matrix that was mostly untouched zero pages takes
    // its full memory in the result.
    M r(a);
    for (auto& v : r.datos) v = f(v);
    return r;
}

template <class M>
M Traspuesta(const M& a) {
    M r(a.dimY, a.dimX);
    if (r.datos.empty()) return r;
    for (int i = 0; i < a.dimX; ++i)
        for (int j = 0; j < a.dimY; ++j) r.datos[Indice(j, i, r.dimX)] = Valor(a, i, j);
    return r;
}

template <class M>
M Identidad(const M& a) {
    M r(a.dimX, a.dimY);
    if (r.datos.empty()) return r;
    // A matrix that is not square gets ones up to its shorter side: in 2 x 3, at (0, 0) and (1,
    // 1), which are indices 0 and 3.
    int n = std::min(a.dimX, a.dimY);
    for (int i = 0; i < n; ++i) r.datos[Indice(i, i, r.dimX)] = 1;
    return r;
}

// Binary record: rows, columns, the elements column by column. The size is
// checked against the bytes left before anything is allocated.
template <class M>
void SerializaBinario(M& m, plat::Archive& ar) {
    if (ar.IsStoring()) {
        ar.WriteInt(m.dimX);
        ar.WriteInt(m.dimY);
        for (std::int32_t v : m.datos) ar.WriteInt(v);
        return;
    }
    std::int32_t a = ar.ReadInt();
    std::int32_t b = ar.ReadInt();
    if (a > 0 && b > 0) {
        // Computed in 64 bits, where even the largest pair of positive 32-bit sizes times 4 fits.
        // A 3 x 2 matrix needs 24 bytes after its header. Throwing here, before Crear, leaves the
        // old contents of the matrix in place.
        std::uint64_t bytes = static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b) * 4u;
        if (bytes > ar.Remaining())
            throw plat::ArchiveError(
                plat::ArchiveError::Kind::EndOfFile,
                "Matriz de " + plat::FormatInt(a) + " × " + plat::FormatInt(b) +
                    " elementos: el archivo no contiene tantos datos (quedan " +
                    plat::FormatInt(static_cast<std::int64_t>(ar.Remaining())) + " bytes).");
    }
    m.Crear(a, b);
    for (auto& v : m.datos) v = ar.ReadInt();
}

}  // namespace

// TMatrizBool

TMatrizBool::TMatrizBool() = default;

TMatrizBool::TMatrizBool(int a, int b) {
    Crear(a, b);
}

std::int32_t& TMatrizBool::ElementoFuera(int i, int j) {
    return Elemento(*this, i, j, fuera_);
}

TMatrizBool& TMatrizBool::Redim(int a, int b) {
    if (a <= 0 || b <= 0) return Crear(0, 0);
    datos = Redimensionado(*this, a, b);
    dimX = a;
    dimY = b;
    return *this;
}

TMatrizBool& TMatrizBool::Crear(int a, int b) {
    Ceros(datos, Elementos(a, b));
    // Both dimensions drop to 0 together when there is no storage, so 0 x 4 becomes 0 x 0.
    dimX = datos.empty() ? 0 : a;
    dimY = datos.empty() ? 0 : b;
    return *this;
}

bool TMatrizBool::operator==(const TMatrizBool& b) const {
    return dimX == b.dimX && dimY == b.dimY && datos == b.datos;
}

TMatrizBool& TMatrizBool::operator*=(const TMatrizBool& b) {
    // The product is completed in a separate matrix before the assignment, so m *= m reads
    // unchanged operands.
    return *this = Producto(*this, b);
}
TMatrizBool& TMatrizBool::operator+=(const TMatrizBool& b) {
    return *this = *this + b;
}
TMatrizBool& TMatrizBool::operator-=(const TMatrizBool& b) {
    return *this = *this - b;
}
TMatrizBool TMatrizBool::operator*(const TMatrizBool& b) const {
    return Producto(*this, b);
}
TMatrizBool TMatrizBool::operator+(const TMatrizBool& b) const {
    return ElementoAElemento(*this, b, plat::WrapAdd);
}
TMatrizBool TMatrizBool::operator-(const TMatrizBool& b) const {
    return ElementoAElemento(*this, b, plat::WrapSub);
}
TMatrizBool TMatrizBool::operator*(int k) const {
    return Escalar(*this, [k](std::int32_t v) { return plat::WrapMul(v, k); });
}
TMatrizBool TMatrizBool::operator+(int k) const {
    return Escalar(*this, [k](std::int32_t v) { return plat::WrapAdd(v, k); });
}
TMatrizBool TMatrizBool::operator-(int k) const {
    return Escalar(*this, [k](std::int32_t v) { return plat::WrapSub(v, k); });
}
TMatrizBool TMatrizBool::operator!() const {
    return Traspuesta(*this);
}
TMatrizBool TMatrizBool::Iden() const {
    return Identidad(*this);
}
TMatrizBool TMatrizBool::Cero() const {
    return TMatrizBool(dimX, dimY);
}

void TMatrizBool::Serialize(plat::Archive& ar) {
    SerializaBinario(*this, ar);
}

// TMatrizInt

TMatrizInt::TMatrizInt() = default;

TMatrizInt::TMatrizInt(int a, int b) {
    Crear(a, b);
}

TMatrizInt::TMatrizInt(const TMatrizBool& b) : datos(b.datos), dimX(b.dimX), dimY(b.dimY) {
    for (auto& v : datos) v = v != 0 ? 1 : 0;
}

std::int32_t& TMatrizInt::ElementoFuera(int i, int j) {
    return Elemento(*this, i, j, fuera_);
}

TMatrizInt& TMatrizInt::Redim(int a, int b) {
    // Must come before the new dimensions are set, as it reads the old ones to locate the
    // elements.
    datos = Redimensionado(*this, a, b);
    dimX = a;
    dimY = b;
    return *this;
}

TMatrizInt& TMatrizInt::Crear(int a, int b) {
    Ceros(datos, Elementos(a, b));
    dimX = a;
    dimY = b;
    return *this;
}

// The dimensions count even without elements: 0 x 4 and 0 x 0 are different.
bool TMatrizInt::operator==(const TMatrizInt& b) const {
    return dimX == b.dimX && dimY == b.dimY && datos == b.datos;
}

TMatrizInt& TMatrizInt::operator*=(const TMatrizInt& b) {
    return *this = Producto(*this, b);
}
TMatrizInt& TMatrizInt::operator+=(const TMatrizInt& b) {
    return *this = *this + b;
}
TMatrizInt& TMatrizInt::operator-=(const TMatrizInt& b) {
    return *this = *this - b;
}
TMatrizInt TMatrizInt::operator*(const TMatrizInt& b) const {
    return Producto(*this, b);
}
TMatrizInt TMatrizInt::operator+(const TMatrizInt& b) const {
    return ElementoAElemento(*this, b, plat::WrapAdd);
}
TMatrizInt TMatrizInt::operator-(const TMatrizInt& b) const {
    return ElementoAElemento(*this, b, plat::WrapSub);
}
TMatrizInt TMatrizInt::operator*(int k) const {
    return Escalar(*this, [k](std::int32_t v) { return plat::WrapMul(v, k); });
}
TMatrizInt TMatrizInt::operator+(int k) const {
    return Escalar(*this, [k](std::int32_t v) { return plat::WrapAdd(v, k); });
}
TMatrizInt TMatrizInt::operator-(int k) const {
    return Escalar(*this, [k](std::int32_t v) { return plat::WrapSub(v, k); });
}
TMatrizInt TMatrizInt::operator!() const {
    return Traspuesta(*this);
}
TMatrizInt TMatrizInt::Iden() const {
    return Identidad(*this);
}
TMatrizInt TMatrizInt::Cero() const {
    return TMatrizInt(dimX, dimY);
}

void TMatrizInt::Serialize(plat::Archive& ar) {
    if (!ar.IsTextForm()) {
        SerializaBinario(*this, ar);
        return;
    }
    if (ar.IsStoring()) {
        ar.WriteString("# Tamaño (x,y)\r\n");
        ar.WriteString(plat::FormatInt(dimX) + " " + plat::FormatInt(dimY) + "\r\n");
        ar.WriteString("# Datos:\r\n");
        std::string fila;
        for (int i = 0; i < dimX; ++i) {
            fila.clear();
            for (int j = 0; j < dimY; ++j) {
                fila += plat::FormatInt(Valor(*this, i, j));
                fila += ' ';
            }
            fila += "\r\n";
            ar.WriteString(fila);
        }
        return;
    }

    std::string linea;
    ar.ReadString(linea);
    // Starting from the current size means that a field missing from the line leaves that
    // dimension as it was.
    std::int32_t a = dimX;
    std::int32_t b = dimY;
    lectura_texto::Linea(ar, linea, "%d %d", {&a, &b}, 2, "tamaño de matriz (filas, columnas)");
    // Each row is a line and each element at least one character of it.
    std::uint64_t resto = ar.Remaining();
    // The row count is tested on its own because a size such as 2000000000 x 0 has no elements,
    // yet would make the loop below run once per row.
    if ((a > 0 && static_cast<std::uint64_t>(a) > resto) ||
        (a > 0 && b > 0 && static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b) > resto))
        throw plat::ArchiveError(plat::ArchiveError::Kind::EndOfFile,
                                 "Matriz de " + plat::FormatInt(a) + " × " + plat::FormatInt(b) +
                                     " elementos: el archivo no contiene tantas filas ni datos "
                                     "(quedan " +
                                     plat::FormatInt(static_cast<std::int64_t>(resto)) +
                                     " bytes).");
    Crear(a, b);
    // Skips the "# Datos:" line.
    ar.ReadString(linea);
    // Rows are read even when b is 0, matching the writer, which puts out an empty line for each
    // of them. A missing row keeps the zeros from Crear.
    for (int i = 0; i < a; ++i) {
        if (!ar.ReadString(linea)) {
            lectura_texto::Aviso(
                ar, "faltan filas de la matriz (se esperaban " + plat::FormatInt(a) + ").");
            continue;
        }
        std::string_view resto_linea(linea);
        bool completa = true;
        for (int j = 0; j < b; ++j) {
            std::int32_t& v = datos[Indice(i, j, dimX)];
            // Scan does not tell how far it read, so the value is formatted again and searched for
            // to find where the next one starts. With "5 15 7", reading 5 leaves " 15 7", and
            // reading 15 leaves " 7".
            if (plat::Scan(resto_linea, "%d", {&v}) != 1) completa = false;
            std::string texto = plat::FormatInt(v);
            std::size_t p = resto_linea.find(texto);
            // Without an occurrence nothing further of the line can convert:
            // the remaining elements keep their values.
            if (p == std::string_view::npos) {
                completa = false;
                break;
            }
            resto_linea.remove_prefix(p + texto.size());
        }
        if (!completa)
            lectura_texto::Aviso(ar, "la fila " + plat::FormatInt(i) + " de la matriz no tiene " +
                                         plat::FormatInt(b) + " números.");
    }
}
