#include "algoritmos/base/intervalo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

#include "plataforma/cache_bloques.h"
#include "plataforma/texto.h"

PLAT_IMPLEMENT_SERIAL(CIntervalo, plat::Object, 1)

namespace {

// x0 + v * escala truncated toward zero, kept inside the int range (NaN is x0).
int Abscisa(int x0, int v, float escala) {
    const double x = static_cast<double>(v) * static_cast<double>(escala);
    if (!(x == x)) return x0;
    const double r = std::trunc(std::clamp(x + x0, -2147483648.0, 2147483647.0));
    return static_cast<int>(r);
}

// Freed intervals of this thread, up to 65,536 of them (1.5 MB). Trivial and
// in the static block of the thread (the library is loaded with the
// program), so that reaching it costs neither a check nor a lookup.
constexpr std::size_t kGuardadosMaximo = std::size_t{1} << 16;
constinit thread_local plat::BlockCache<sizeof(CIntervalo)> guardados
    __attribute__((tls_model("initial-exec"))){kGuardadosMaximo,
                                               kGuardadosMaximo * sizeof(CIntervalo)};

}  // namespace

// Only blocks of the class itself are kept: a larger derived one goes to the heap.
void* CIntervalo::operator new(std::size_t bytes) {
    return guardados.Allocate(bytes);
}

void CIntervalo::operator delete(void* p, std::size_t bytes) noexcept {
    if (p != nullptr) guardados.Free(p, bytes);
}

int CIntervalo::Abscisa(int x0, int v, float escala) {
    return ::Abscisa(x0, v, escala);
}

void CIntervalo::Dibujar(plat::Canvas* dc, int x0, int y, float escala, const plat::Pen* plumas) {
    if (dc == nullptr) return;
    const plat::Size d = dc->DPtoLP(plat::Size(3, 5));
    const int dx = std::abs(d.cx), dy = std::abs(d.cy);
    if (plumas != nullptr) dc->SelectPen(plumas[tipo >= 0 && tipo <= kComunicacionTapi ? tipo : 0]);
    const int xa = Abscisa(x0, inicio, escala);
    const int xb = Abscisa(x0, fin, escala);
    dc->MoveTo({xa, y});
    dc->LineTo({xb, y});
    const std::string etiqueta = plat::FormatInt(static_cast<long long>(proceso) + 1);
    if (2LL * dc->GetTextExtent(etiqueta).cx < static_cast<long long>(xb) - xa)
        dc->TextOut({static_cast<int>(xa + (static_cast<long long>(xb) - xa) / 2), y + dy},
                    etiqueta);
    dc->MoveTo({xa, y - dx});
    dc->LineTo({xa, y + dx});
    dc->MoveTo({xb, y - dx});
    dc->LineTo({xb, y + dx});
}

void CIntervalo::Serialize(plat::Archive& ar) {
    if (ar.IsTextForm()) {
        if (ar.IsStoring()) {
            ar.WriteString(std::string("\t") + plat::FormatInt(inicio) + " " +
                           plat::FormatInt(fin) + " " + plat::FormatInt(proceso) + " " +
                           plat::FormatInt(tipo) + "\r\n");
        } else {
            std::string linea;
            ar.ReadString(linea);
            plat::Scan(linea, "%d %d %d %d", {&inicio, &fin, &proceso, &tipo});
        }
        return;
    }
    if (ar.IsStoring()) {
        ar << inicio << fin << proceso << tipo;
    } else {
        ar >> inicio >> fin >> proceso >> tipo;
    }
}
