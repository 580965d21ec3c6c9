// Random task graphs.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "grafo/aleatorio.h"
#include "grafo/dialogos.h"
#include "grafo/grafo.h"

namespace {

long long fallosMaximos = 0;  // 0: 64 * N + 1000

int Sorteo() {
    return aleatorio::Siguiente();
}

// min + draw mod (max - min + 1), for min <= max.
std::int64_t EnRango(int minimo, int maximo) {
    const std::int64_t ancho = static_cast<std::int64_t>(maximo) - minimo + 1;
    return minimo + Sorteo() % ancho;
}

// A count drawn from min..max: 0 without drawing when min > max, and never
// below 0.
std::int64_t Cuenta(int minimo, int maximo) {
    if (minimo > maximo) return 0;
    return std::max<std::int64_t>(0, EnRango(minimo, maximo));
}

// A time or a cost drawn from min..max: min itself, without drawing, when
// min > max (the range is empty).
int Valor(int minimo, int maximo) {
    if (minimo > maximo) return minimo;
    return static_cast<int>(EnRango(minimo, maximo));
}

// The edges of the graph being built, kept for the cycle test: successors,
// the pairs already joined, and the longest-path levels, raised as edges come.
// A path from a to b (a != b) needs level(a) < level(b) and runs through nodes
// of levels between the two, so the search looks at no other node. The answers
// are those of TGrafo::Reducible and TGrafo::Existe, without their walk over
// the whole graph.
class Red {
  public:
    explicit Red(std::size_t n) : suc_(n), nivel_(n, 0), marca_(n, 0) {}

    bool Existe(int o, int d) const { return unidas_.count(Clave(o, d)) != 0; }

    // Whether a path leads from `desde` to `hasta`; a node reaches itself.
    bool Alcanza(int desde, int hasta) {
        if (desde == hasta) return true;
        const int tope = Nivel(hasta);
        if (tope <= Nivel(desde)) return false;
        if (Existe(desde, hasta)) return true;
        if (++sello_ == 0) {
            std::fill(marca_.begin(), marca_.end(), 0u);
            sello_ = 1;
        }
        pila_.assign(1, desde);
        while (!pila_.empty()) {
            int u = pila_.back();
            pila_.pop_back();
            for (int w : suc_[Idx(u)]) {
                if (w == hasta) return true;
                if (Nivel(w) < tope && marca_[Idx(w)] != sello_) {
                    marca_[Idx(w)] = sello_;
                    pila_.push_back(w);
                }
            }
        }
        return false;
    }

    void Une(int o, int d) {
        suc_[Idx(o)].push_back(d);
        unidas_.insert(Clave(o, d));
        if (Nivel(d) > Nivel(o)) return;
        nivel_[Idx(d)] = Nivel(o) + 1;
        pila_.assign(1, d);
        while (!pila_.empty()) {
            int u = pila_.back();
            pila_.pop_back();
            for (int w : suc_[Idx(u)]) {
                if (Nivel(w) <= Nivel(u)) {
                    nivel_[Idx(w)] = Nivel(u) + 1;
                    pila_.push_back(w);
                }
            }
        }
    }

  private:
    static std::size_t Idx(int i) { return static_cast<std::size_t>(i); }
    static std::uint64_t Clave(int o, int d) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(o)) << 32) |
               static_cast<std::uint32_t>(d);
    }
    int Nivel(int i) const { return nivel_[Idx(i)]; }

    std::vector<std::vector<int>> suc_;
    std::vector<int> nivel_;
    std::vector<unsigned> marca_;
    unsigned sello_ = 0;
    std::vector<int> pila_;
    std::unordered_set<std::uint64_t> unidas_;
};

}  // namespace

void aleatorio::FallosMaximos(long long fallos) {
    fallosMaximos = std::max(0LL, fallos);
}

// Every "draw" is the next number of aleatorio::Siguiente, in this order:
// the four counts, then for every node its time, for every CPU/TAPI node its
// orientation, its two ends and its two costs, then the pairs of the further
// edges (destination, origin) and the cost of each accepted one.
TGrafo::TGrafo(int cpuMin, int cpuMax, int tapiMin, int tapiMax, int ctMin, int ctMax,
               int aristasMin, int aristasMax, int ejecMin, int ejecMax, int comMin, int comMax,
               double zoom, int radio) {
    const std::int64_t nCPU = Cuenta(cpuMin, cpuMax);
    const std::int64_t nTAPI = Cuenta(tapiMin, tapiMax);
    std::int64_t nCT = Cuenta(ctMin, ctMax);
    std::int64_t nE = Cuenta(aristasMin, aristasMax);
    nCT = std::min({nCT, nCPU, nTAPI});
    nE = std::max(nE, 2 * nCT);
    const std::int64_t n = nCPU + nTAPI + nCT;
    if (n < (std::int64_t{1} << 31)) nE = std::min(nE, n * (n - 1) / 2);

    nodos.reserve(static_cast<std::size_t>(n));
    aristas.reserve(static_cast<std::size_t>(nE));
    auto nuevoNodo = [&](const char* tipo, int interrumpible) {
        TNodo nodo;
        nodo.valor.tmin = nodo.valor.tmax = Valor(ejecMin, ejecMax);
        nodo.valor.tipo = tipo;
        nodo.valor.interrumpible = interrumpible;
        Add(nodo, zoom, radio);
    };
    Red red(static_cast<std::size_t>(n));
    auto une = [&](int o, int d) {
        TArista a(o, d);
        a.coste = Valor(comMin, comMax);
        aristas.push_back(a);
        red.Une(o, d);
    };

    for (std::int64_t i = 0; i < nCPU; ++i) nuevoNodo("CPU", 0);
    for (std::int64_t i = 0; i < nTAPI; ++i) nuevoNodo("TAPI", 0);
    const int cpus = static_cast<int>(nCPU);
    const int tapis = static_cast<int>(nTAPI);
    for (std::int64_t i = 0; i < nCT; ++i) {
        nuevoNodo("CPU/TAPI", 1);
        const int k = Nodos() - 1;
        int sale = 0;
        int entra = 0;
        if (Sorteo() % 2 != 0) {
            sale = Sorteo() % cpus;
            entra = cpus + Sorteo() % tapis;
        } else {
            sale = cpus + Sorteo() % tapis;
            entra = Sorteo() % cpus;
        }
        // k -> sale, entra -> k close a cycle exactly when sale already
        // reaches entra. The other orientation, with the same two ends, then
        // closes none (entra reaching sale too would be a cycle already), so
        // every CPU/TAPI node sits between a CPU and a TAPI node in an acyclic
        // graph. The first cost is still the outgoing edge's.
        if (red.Alcanza(sale, entra)) std::swap(sale, entra);
        une(k, sale);
        une(entra, k);
    }

    // Further edges between random pairs, refusing cycles and duplicates.
    // While k pairs are still unjoined a draw succeeds with a chance of at
    // least k / N^2 (one orientation of each is free), so a long run of
    // failures means few pairs are left, or that the draws cannot reach them
    // (the numbers stop at 32767). Then the free pairs are walked from a drawn
    // start and joined in the orientation that closes no cycle: at most
    // N(N-1)/2 cheap tests, and the requested count, at most N(N-1)/2, is
    // always reached.
    const int total = Nodos();
    std::int64_t faltan = nE - 2 * nCT;
    const long long limite = fallosMaximos > 0 ? fallosMaximos : 64LL * total + 1000;
    for (long long fallos = 0; faltan > 0 && fallos < limite;) {
        const int d = Sorteo() % total;
        const int o = Sorteo() % total;
        if (red.Existe(o, d) || red.Alcanza(d, o)) {
            ++fallos;
            continue;
        }
        une(o, d);
        --faltan;
        fallos = 0;
    }
    if (faltan > 0) {
        const int inicio = Sorteo() % total;
        for (int i = 0; i < total && faltan > 0; ++i) {
            const int u = static_cast<int>((static_cast<std::int64_t>(inicio) + i) % total);
            for (int v = u + 1; v < total && faltan > 0; ++v) {
                if (red.Existe(u, v) || red.Existe(v, u)) continue;
                if (red.Alcanza(v, u))
                    une(v, u);
                else
                    une(u, v);
                --faltan;
            }
        }
    }

    ReordenaNiveles();
    ReordenaVertical();
}

std::unique_ptr<TGrafo> GeneraGrafoAleatorio(double zoom, int radio) {
    DialogoAleatorio d;
    if (d.DoModal() != plat::Answer::Ok) return nullptr;
    return std::make_unique<TGrafo>(d.cpuMin, d.cpuMax, d.tapiMin, d.tapiMax, d.ctMin, d.ctMax,
                                    d.aristasMin, d.aristasMax, d.ejecMin, d.ejecMax, d.comMin,
                                    d.comMax, zoom, radio);
}
