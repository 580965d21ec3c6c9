#include "algoritmos/base/intervalo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <string>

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

// Freed intervals of this thread, linked through their first word, up to
// kGuardadosMaximo of them (1.5 MB). Under AddressSanitizer every interval goes
// to the heap, so that a use after free is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kGuardadosMaximo = 0;
#else
constexpr std::size_t kGuardadosMaximo = std::size_t{1} << 16;
#endif

// Trivial, so that reaching it costs no initialisation check; in the static
// block of the thread (the library is loaded with the program), so that it
// costs no lookup either.
struct Guardados {
    void* primero = nullptr;
    std::size_t n = 0;
    bool vaciador = false;  // whether this thread's Vaciador is made
    bool cerrados = false;  // set once it has run: intervals are freed at once
};
thread_local Guardados guardados __attribute__((tls_model("initial-exec")));

// Frees the list when its thread ends.
struct Vaciador {
    ~Vaciador() {
        Guardados& g = guardados;
        while (g.primero != nullptr) {
            void* siguiente = *static_cast<void**>(g.primero);
            ::operator delete(g.primero);
            g.primero = siguiente;
        }
        g.n = 0;
        g.cerrados = true;
    }
};
thread_local Vaciador vaciador;

}  // namespace

void* CIntervalo::operator new(std::size_t bytes) {
    Guardados& g = guardados;
    if (bytes == sizeof(CIntervalo) && g.primero != nullptr) {
        void* p = g.primero;
        g.primero = *static_cast<void**>(p);
        --g.n;
        return p;
    }
    return ::operator new(bytes);
}

void CIntervalo::operator delete(void* p, std::size_t bytes) noexcept {
    if (p == nullptr) return;
    Guardados& g = guardados;
    if (bytes == sizeof(CIntervalo) && !g.cerrados && g.n < kGuardadosMaximo) {
        if (!g.vaciador) {
            g.vaciador = true;
            (void)&vaciador;  // made now, so that it runs when the thread ends
        }
        *static_cast<void**>(p) = g.primero;
        g.primero = p;
        ++g.n;
        return;
    }
    ::operator delete(p);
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
