/*
 * Keeps a task graph as a vector of nodes and a vector of edges whose ends are indices into the
 * first, with a level per node that grows along the edges. Adding an edge first searches for a
 * path back, then stores the edge and raises levels forward; removals recompute the levels from
 * zero. Traversals build a temporary Sucesores from the edges, which no longer matches once these
 * change. Reemplaza takes edges without checking them; Incoherencia reports missing ends and
 * cycles. Renumera orders the nodes by the levels already stored.
 */
#include "grafo/grafo.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <span>
#include <typeinfo>
#include <utility>
#include <vector>

#include "grafo/dialogos.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

PLAT_IMPLEMENT_SERIAL(TGrafo, plat::Object, 1)

int LimiteX = 32000;
int LimiteY = -32000;

namespace {

// Successors of every node by the edges whose two ends are node indices, in
// edge order, packed in two arrays: a graph of any size costs two allocations.
class Sucesores {
  public:
    // Successors of u occupy destinos_ from inicio_[u] up to, not including, inicio_[u + 1]. For
    // three nodes and edges 0->2, 0->1, 1->2, the counts {0,2,1,0} add up to {0,2,3,3} and
    // destinos_ becomes {2,1,2}. Edges with an end outside 0 .. n-1 are skipped in both passes,
    // which must agree or the sizes would not match.
    Sucesores(const std::vector<TArista>& aristas, int n)
        : inicio_(static_cast<std::size_t>(n) + 1, 0) {
        auto valida = [n](const TArista& a) {
            return a.origen >= 0 && a.origen < n && a.destino >= 0 && a.destino < n;
        };
        // Counting one slot to the right makes the running sum leave the start of each node,
        // rather than its end, at its own index.
        for (const TArista& a : aristas)
            if (valida(a)) ++inicio_[static_cast<std::size_t>(a.origen) + 1];
        for (std::size_t i = 1; i < inicio_.size(); ++i) inicio_[i] += inicio_[i - 1];
        destinos_.resize(inicio_.back());
        // A separate copy serves as write cursors, so inicio_ keeps the starts.
        std::vector<std::size_t> libre(inicio_.begin(), inicio_.end() - 1);
        for (const TArista& a : aristas)
            if (valida(a)) destinos_[libre[static_cast<std::size_t>(a.origen)]++] = a.destino;
    }
    // The span is a view into destinos_ and must not outlive this object; u must be below size().
    std::span<const int> operator[](std::size_t u) const {
        return {destinos_.data() + inicio_[u], destinos_.data() + inicio_[u + 1]};
    }
    std::size_t size() const { return inicio_.size() - 1; }

  private:
    std::vector<std::size_t> inicio_;
    std::vector<int> destinos_;
};

// Visits the nodes in a topological order (Kahn), calling arco(u, v) for every
// edge u -> v once u is placed. Returns how many nodes were placed: fewer than
// all when edges close a cycle.
template <class F>
int RecorreTopologico(const Sucesores& suc, F arco) {
    // Parallel edges are counted here once each and subtracted once each, so duplicates do not
    // disturb the order. With edges 0->1, 1->2, 2->1 only node 0 is placed and the result is 1,
    // though arco(0, 1) has still been called.
    std::vector<int> entrantes(suc.size(), 0);
    for (std::size_t u = 0; u < suc.size(); ++u)
        for (int v : suc[u]) ++entrantes[static_cast<std::size_t>(v)];
    std::vector<int> listos;
    for (std::size_t i = 0; i < suc.size(); ++i)
        if (entrantes[i] == 0) listos.push_back(static_cast<int>(i));
    int vistos = 0;
    while (!listos.empty()) {
        int u = listos.back();
        listos.pop_back();
        ++vistos;
        for (int v : suc[static_cast<std::size_t>(u)]) {
            // Called before the count drops, so by the time v is placed arco has seen all edges
            // entering it. ReordenaNiveles relies on this to read a final level for u.
            arco(u, v);
            if (--entrantes[static_cast<std::size_t>(v)] == 0) listos.push_back(v);
        }
    }
    return vistos;
}

}  // namespace

TGrafo::TGrafo(const TGrafo& g) : plat::Object(g) {
    CopiaGrafo(g);
}

TGrafo& TGrafo::operator=(const TGrafo& g) {
    // Without this test, assigning a graph to itself would clear the source before copying it.
    if (this == &g) return *this;
    nodos.clear();
    aristas.clear();
    CopiaGrafo(g);
    return *this;
}

// Both the copy constructor and the assignment depend on this list of fields; a new field that
// belongs to the graph's contents must be added here.
void TGrafo::CopiaGrafo(const TGrafo& g) {
    ordenacion = g.ordenacion;
    nodos = g.nodos;
    aristas = g.aristas;
}

TNodo::TData& TGrafo::Datos(int i) {
    if (EsNodo(i)) return nodos[static_cast<std::size_t>(i)].Valor();
    // An index that is not a node gets a scratch record, reset on each such call. Writes to it
    // never reach the graph, and a reference kept from an earlier bad call sees the reset.
    fuera_ = TNodo::TData();
    return fuera_;
}

const TNodo::TData& TGrafo::Vacio() {
    static const TNodo::TData vacio;
    return vacio;
}

void TGrafo::DatosNuevos(int i, const TNodo::TData& d) {
    if (EsNodo(i)) nodos[static_cast<std::size_t>(i)].Valor(d);
}

std::unique_ptr<TMatrizBool> TGrafo::Matriz() const {
    const int n = Nodos();
    auto m = std::make_unique<TMatrizBool>(n, n);
    // The row is the destination and the column the origin: edge 0->2 sets cell (2, 0).
    for (const TArista& a : aristas)
        if (EsNodo(a.origen) && EsNodo(a.destino)) (*m)(a.destino, a.origen) = 1;
    return m;
}

bool TGrafo::ListasDeMatriz(std::vector<int>& inicio, std::vector<int>& destinos) const {
    inicio.clear();
    destinos.clear();
    // An object of a derived class gets false and two empty vectors, so the caller must check the
    // result before using the lists.
    if (typeid(*this) != typeid(TGrafo)) return false;
    // By origin with one counting pass, then each origin's few destinations
    // sorted in place and each kept once.
    const int n = static_cast<int>(nodos.size());
    const auto un = static_cast<std::size_t>(n);
    // Both ends below n (a negative one is, as unsigned, above it).
    auto valida = [n](const TArista& a) {
        return std::max(static_cast<unsigned>(a.origen), static_cast<unsigned>(a.destino)) <
               static_cast<unsigned>(n);
    };
    inicio.assign(un + 1, 0);
    for (const TArista& a : aristas)
        if (valida(a)) ++inicio[static_cast<std::size_t>(a.origen) + 1];
    for (std::size_t i = 0; i < un; ++i) inicio[i + 1] += inicio[i];
    destinos.resize(static_cast<std::size_t>(inicio[un]));
    {
        // Write cursors, one per origin, leave inicio unchanged for the pass below.
        std::vector<int> lleno(inicio.begin(), inicio.end() - 1);
        for (const TArista& a : aristas)
            if (valida(a))
                destinos[static_cast<std::size_t>(lleno[static_cast<std::size_t>(a.origen)]++)] =
                    a.destino;
    }
    // Compacts in place: writing never gets ahead of reading, because at most one value is written
    // per value read. inicio[o] is overwritten only after both bounds of o are taken, and inicio[o
    // + 1] still holds its old value for the next turn. For three nodes, lists {2,1,2} and {2}
    // turn inicio {0,3,4,4} into {0,2,3,3} and destinos into {1,2,2}.
    std::size_t escritos = 0;
    for (std::size_t o = 0; o < un; ++o) {
        int* const primero = destinos.data() + inicio[o];
        int* const ultimo = destinos.data() + inicio[o + 1];
        // Up to 16 destinations are sorted by insertion; longer lists go to std::sort, since
        // insertion grows with the square of the length.
        if (ultimo - primero > 16) {
            std::sort(primero, ultimo);
        } else {
            for (int* x = primero + 1; x < ultimo; ++x)
                for (int* y = x; y > primero && *(y - 1) > *y; --y) std::swap(*(y - 1), *y);
        }
        inicio[o] = static_cast<int>(escritos);
        for (const int* d = primero; d != ultimo; ++d)
            if (d == primero || *d != *(d - 1)) destinos[escritos++] = *d;
    }
    inicio[un] = static_cast<int>(escritos);
    destinos.resize(escritos);
    return true;
}

// Returns the first match's cost. 0 means either no such edge or an edge costing 0; operator()
// tells the two apart.
int TGrafo::Coste(int a, int b) const {
    for (const TArista& e : aristas)
        if (e.origen == a && e.destino == b) return e.coste;
    return 0;
}

int TGrafo::operator()(int a, int b) const {
    if (!EsNodo(a) || !EsNodo(b)) return 0;
    for (const TArista& e : aristas)
        if (e.origen == a && e.destino == b) return 1;
    return 0;
}

int TGrafo::CosteArista(int k, int nuevo) {
    if (k < 0 || k >= Aristas()) return -1;
    TArista& a = aristas[static_cast<std::size_t>(k)];
    int antes = a.coste;
    // A nuevo of 0 or less just reads the cost, so this method cannot set a cost to 0.
    if (nuevo > 0) a.coste = nuevo;
    return antes;
}

int TGrafo::Existe(const TArista& a) const {
    for (const TArista& e : aristas)
        if (e == a) return 1;
    return 0;
}

// Whether a path leads from a's destination back to its origin.
int TGrafo::Reducible(const TArista& a) const {
    // Returns 1 when no path back exists, so the edge may be added, and 0 when it would close a
    // cycle. With 0->1 and 1->2 present, 2->0 gives 0 because the search from 0 reaches 2, while
    // 0->2 gives 1. Self-loops and ends that are not nodes also give 0.
    const int n = Nodos();
    if (n < 2 || !EsNodo(a.origen) || !EsNodo(a.destino)) return 0;
    if (a.origen == a.destino) return 0;
    auto suc = Sucesores(aristas, n);
    std::vector<char> marcado(static_cast<std::size_t>(n), 0);
    std::vector<int> pendientes{a.destino};
    marcado[static_cast<std::size_t>(a.destino)] = 1;
    while (!pendientes.empty()) {
        int u = pendientes.back();
        pendientes.pop_back();
        for (int v : suc[static_cast<std::size_t>(u)]) {
            if (v == a.origen) return 0;
            if (!marcado[static_cast<std::size_t>(v)]) {
                marcado[static_cast<std::size_t>(v)] = 1;
                pendientes.push_back(v);
            }
        }
    }
    return 1;
}

// Converts the point from screen to graph scale by dividing by zoom, which must not be 0: 150 at
// zoom 1.5 is stored from 100. The caller's n keeps the converted point and its number, so adding
// the same object twice would scale it twice.
void TGrafo::Add(TNodo& n, double zoom, int radio) {
    n.punto.x = TNodo::Trunca(n.punto.x / zoom);
    n.punto.y = TNodo::Trunca(n.punto.y / zoom);
    n.numero = Nodos();
    nodos.push_back(n);
    nodos.back().radio = radio;
}

void TGrafo::Add(TArista& a, double, int coste) {
    if (!Reducible(a)) {
        plat::Message("Arista Produce ciclo.");
        return;
    }
    if (Existe(a)) {
        plat::Message("Arista ya existente.");
        return;
    }
    // A negative coste means asking the user. Cancelling the dialog does not cancel the edge,
    // which is added with cost 0.
    if (coste < 0) {
        DialogoTiempos dialogo;
        a.coste = dialogo.DoModal() == plat::Answer::Ok ? dialogo.tiempo : 0;
    } else {
        a.coste = coste;
    }
    aristas.push_back(a);
    CambiaNivel(a);
}

void TGrafo::Borrar(int k) {
    if (!EsNodo(k)) return;
    bool varios = Nodos() > 1;
    nodos.erase(nodos.begin() + k);
    // Edges must be adjusted to the shortened node vector before the levels are recomputed, or
    // they would point at the wrong nodes.
    if (varios) BorrarArista(k);
    ReordenaNiveles();
}

// k is the index of a removed node, not of an edge. With k = 1, edges 0->1 and 1->2 disappear and
// 0->2 becomes 0->1.
void TGrafo::BorrarArista(int k) {
    std::vector<TArista> quedan;
    quedan.reserve(aristas.size());
    for (TArista a : aristas) {
        if (a.origen == k || a.destino == k) continue;
        if (a.origen > k) --a.origen;
        if (a.destino > k) --a.destino;
        quedan.push_back(a);
    }
    aristas = std::move(quedan);
}

void TGrafo::Borrar(const TArista& a) {
    auto it = std::find(aristas.begin(), aristas.end(), a);
    if (it == aristas.end()) return;
    aristas.erase(it);
    // Removing an edge can lower levels, which CambiaNivel never does, so they are recomputed in
    // full.
    ReordenaNiveles();
}

void TGrafo::BorraNodo(const plat::Point& p, double zoom) {
    // Where several nodes overlap at p, the question is asked for each. The index advances only
    // when nothing was removed.
    for (int i = 0; i < Nodos();) {
        if (nodos[static_cast<std::size_t>(i)].Dentro(p, zoom) &&
            plat::CurrentUi().MessageBox("¿Esta seguro que desea borrarlo?", "Aviso",
                                         plat::Buttons::OkCancel,
                                         plat::Icon::None) == plat::Answer::Ok) {
            int antes = Nodos();
            Borrar(i);
            if (Nodos() < antes) continue;  // index i now holds the next node
        }
        ++i;
    }
}

void TGrafo::CambiaTiemposAristas(int t) {
    for (TArista& a : aristas)
        if (a.seleccion) a.coste = t;
}

void TGrafo::ColorCPU(plat::ColorRef col) {
    for (TNodo& n : nodos)
        if (n.valor.Clase() == ClaseTarea::kCPU) n.color = col;
}

void TGrafo::ColorCPUTAPI(plat::ColorRef col) {
    for (TNodo& n : nodos)
        if (n.valor.Clase() == ClaseTarea::kCPUTAPI) n.color = col;
}

void TGrafo::ColorTAPI(plat::ColorRef col) {
    for (TNodo& n : nodos)
        if (n.valor.Clase() == ClaseTarea::kTAPI) n.color = col;
}

// Raises the levels reached through a. Levels never exceed Nodos() - 1, so a
// cycle read from a file cannot make the propagation endless.
void TGrafo::CambiaNivel(const TArista& a) {
    const int n = Nodos();
    if (!EsNodo(a.origen) || !EsNodo(a.destino)) return;
    auto nivel = [this](int i) -> int& { return nodos[static_cast<std::size_t>(i)].nivel; };
    // If the destination is already deep enough, nothing beyond it can change either. Otherwise
    // the rise spreads: with levels 0, 0, 1 and edge 1->2, adding 0->1 lifts node 1 to 1 and then
    // node 2 to 2.
    if (nivel(a.destino) >= nivel(a.origen) + 1 || nivel(a.origen) >= n - 1) return;
    nivel(a.destino) = nivel(a.origen) + 1;
    auto suc = Sucesores(aristas, n);
    std::vector<int> pendientes{a.destino};
    while (!pendientes.empty()) {
        int u = pendientes.back();
        pendientes.pop_back();
        int siguiente = nivel(u) + 1;
        if (siguiente > n - 1) continue;
        for (int v : suc[static_cast<std::size_t>(u)]) {
            if (nivel(v) < siguiente) {
                nivel(v) = siguiente;
                pendientes.push_back(v);
            }
        }
    }
}

// Longest path from a node without predecessors, in topological order. Nodes
// on a cycle (possible only in a graph read from a file) take their level from
// their predecessors outside it.
void TGrafo::ReordenaNiveles() {
    // The reset is needed because the pass below takes maximums and could never lower an old
    // level.
    for (TNodo& nodo : nodos) nodo.nivel = 0;
    RecorreTopologico(Sucesores(aristas, Nodos()), [this](int u, int v) {
        int& nv = nodos[static_cast<std::size_t>(v)].nivel;
        nv = std::max(nv, nodos[static_cast<std::size_t>(u)].nivel + 1);
    });
}

std::string TGrafo::Incoherencia() const {
    const int n = Nodos();
    for (int k = 0; k < Aristas(); ++k) {
        const TArista& a = aristas[static_cast<std::size_t>(k)];
        if (!EsNodo(a.origen) || !EsNodo(a.destino))
            return "La arista " + plat::FormatInt(k + 1) + " (" + plat::FormatInt(a.origen + 1) +
                   " -> " + plat::FormatInt(a.destino + 1) + ") une tareas que no existen.";
    }
    // Ends are checked first because Sucesores silently skips invalid edges. The number reported
    // also counts nodes that merely follow a cycle: with 0->1, 1->0, 1->2 no node is placed and 3
    // are reported.
    int vistos = RecorreTopologico(Sucesores(aristas, n), [](int, int) {});
    if (vistos < n)
        return "Las aristas forman un ciclo: " + plat::FormatInt(n - vistos) +
               " tareas no tienen un orden posible.";
    return "";
}

// Levels must be current. A stable sort keeps the existing order within a level, and in an acyclic
// graph edges then run from lower to higher indices. Levels {1,0,1} give orden {1,0,2}, so edge
// 1->0 becomes 0->1.
void TGrafo::Renumera() {
    const int n = Nodos();
    std::vector<int> orden(static_cast<std::size_t>(n));
    std::iota(orden.begin(), orden.end(), 0);
    std::stable_sort(orden.begin(), orden.end(), [this](int a, int b) {
        return nodos[static_cast<std::size_t>(a)].nivel < nodos[static_cast<std::size_t>(b)].nivel;
    });
    // Inverse of orden: it maps an old index to its new one, which is what the edge ends need.
    std::vector<int> posicion(static_cast<std::size_t>(n));
    std::vector<TNodo> nuevos;
    nuevos.reserve(static_cast<std::size_t>(n));
    for (int p = 0; p < n; ++p) {
        int viejo = orden[static_cast<std::size_t>(p)];
        posicion[static_cast<std::size_t>(viejo)] = p;
        nuevos.push_back(nodos[static_cast<std::size_t>(viejo)]);
        nuevos.back().numero = p;
    }
    nodos = std::move(nuevos);
    for (TArista& a : aristas) {
        if (EsNodo(a.origen)) a.origen = posicion[static_cast<std::size_t>(a.origen)];
        if (EsNodo(a.destino)) a.destino = posicion[static_cast<std::size_t>(a.destino)];
    }
}

// Incoming levels are discarded and recomputed, while numero stays as given. Cycles and bad ends
// are accepted here without a message.
void TGrafo::Reemplaza(std::vector<TNodo> n, std::vector<TArista> a) {
    nodos = std::move(n);
    aristas = std::move(a);
    ReordenaNiveles();
}
