// Hit tests, selection, moves, copy, cut and paste.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "grafo/grafo.h"

int TGrafo::Dentro(const plat::Point& p, double zoom) {
    int encontrado = -1;
    for (int i = 0; i < Nodos(); ++i)
        if (nodos[static_cast<std::size_t>(i)].Dentro(p, zoom)) encontrado = i;
    return encontrado;
}

void TGrafo::EditarNodo(const plat::Point& p, double zoom) {
    for (int i = 0; i < Nodos(); ++i) nodos[static_cast<std::size_t>(i)].Editar(p, zoom);
}

int TGrafo::Seleccionar(const plat::Rect& r, double zoom) {
    plat::Rect normal = r;
    normal.Normalize();
    int alguno = 0;
    for (TNodo& n : nodos)
        if (n.Seleccion(normal, zoom)) alguno = 1;
    for (TArista& a : aristas)
        if (a.Seleccion(nodos)) alguno = 1;
    return alguno;
}

int TGrafo::Seleccionar() {
    for (TNodo& n : nodos) n.seleccion = 1;
    for (TArista& a : aristas) a.seleccion = 1;
    return Nodos() > 0 || Aristas() > 0 ? 1 : 0;
}

void TGrafo::Deseleccionar() {
    for (TNodo& n : nodos) n.seleccion = 0;
    for (TArista& a : aristas) a.seleccion = 0;
}

// A centre is accepted when the circle stays right of the y axis, below the x
// axis and inside the limits (strict comparisons, in 64 bits so that no sum
// overflows); a refusal moves the nodes already moved back.
int TGrafo::Mover(const plat::Size& d) {
    for (int i = 0; i < Nodos(); ++i) {
        TNodo& n = nodos[static_cast<std::size_t>(i)];
        if (!n.seleccion) continue;
        const std::int64_t r = n.radio;
        const std::int64_t x = static_cast<std::int64_t>(n.punto.x) + d.cx;
        const std::int64_t y = static_cast<std::int64_t>(n.punto.y) + d.cy;
        if (r < x && x < LimiteX && LimiteY < y && y < -r) {
            n.punto = plat::Point(static_cast<int>(x), static_cast<int>(y));
            continue;
        }
        for (int j = 0; j < i; ++j) {
            TNodo& m = nodos[static_cast<std::size_t>(j)];
            if (!m.seleccion) continue;
            m.punto = plat::Point(static_cast<int>(static_cast<std::int64_t>(m.punto.x) - d.cx),
                                  static_cast<int>(static_cast<std::int64_t>(m.punto.y) - d.cy));
        }
        return 0;
    }
    return 1;
}

namespace {

// Add(a, 1.0, its cost) for a copied edge. Add would ask for a negative cost
// (only a file brings one), so such an edge is added with 0 and gets its own
// cost back: a copy keeps what it copies.
void AnadeCopia(TGrafo& g, TArista a) {
    const int coste = a.coste;
    const int antes = g.Aristas();
    g.Add(a, 1.0, coste < 0 ? 0 : coste);
    if (coste < 0 && g.Aristas() > antes) g.Arista(g.Aristas() - 1).coste = coste;
}

}  // namespace

std::unique_ptr<TGrafo> TGrafo::Copiar() {
    auto copia = std::make_unique<TGrafo>();
    std::vector<int> indice(nodos.size(), -1);
    for (std::size_t i = 0; i < nodos.size(); ++i) {
        TNodo& n = nodos[i];
        if (!n.seleccion) continue;
        copia->Add(n, 1.0, n.radio);
        indice[i] = copia->Nodos() - 1;
    }
    auto nuevo = [&indice](int i) {
        return i >= 0 && static_cast<std::size_t>(i) < indice.size()
                   ? indice[static_cast<std::size_t>(i)]
                   : -1;
    };
    for (const TArista& a : aristas) {
        if (!a.seleccion) continue;
        TArista e = a;
        e.origen = nuevo(a.origen);
        e.destino = nuevo(a.destino);
        // A selected edge whose ends were not both copied (it can only come
        // from outside the selection rules) has no place in the copy.
        if (e.origen < 0 || e.destino < 0) continue;
        AnadeCopia(*copia, e);
    }
    return copia;
}

void TGrafo::Cortar() {
    for (int i = 0; i < Nodos();) {
        if (nodos[static_cast<std::size_t>(i)].seleccion) {
            const int antes = Nodos();
            Borrar(i);
            if (Nodos() < antes) continue;  // index i now holds the next node
        }
        ++i;
    }
}

void TGrafo::Pegar(TGrafo& g) {
    if (&g == this) {
        TGrafo copia(g);
        Pegar(copia);
        return;
    }
    const std::int64_t n0 = Nodos();
    for (TNodo& n : g.nodos) Add(n, 1.0, n.radio);
    for (const TArista& a : g.aristas) {
        TArista e = a;
        const std::int64_t o = n0 + a.origen;
        const std::int64_t d = n0 + a.destino;
        // Ends beyond the int range are no nodes: -1 keeps them so, and the
        // cycle test refuses the edge as it refuses any end that is no node.
        e.origen = o >= 0 && o <= INT32_MAX ? static_cast<int>(o) : -1;
        e.destino = d >= 0 && d <= INT32_MAX ? static_cast<int>(d) : -1;
        AnadeCopia(*this, e);
    }
}
