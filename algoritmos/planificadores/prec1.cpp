#include "algoritmos/planificadores/prec1.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <queue>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/base/fila_bits.h"
#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

// Largest total time and largest single time accepted: the sums and
// differences of the passes stay far from the end of the 32-bit range.
constexpr std::int64_t kTiempoMaximo = std::int64_t{1} << 29;

// A time and a number in one key that orders by the time, then the number.
std::uint64_t Clave(int tiempo, std::uint32_t numero) {
    const auto t = static_cast<std::uint32_t>(tiempo) ^ 0x80000000u;
    return std::uint64_t{t} << 32 | numero;
}

// Numbers below a bound, giving out the largest first: a bit per number and,
// on each level above, a bit per word of the level below that is not zero.
class Mayores {
  public:
    explicit Mayores(std::size_t n) {
        std::size_t bits = std::max<std::size_t>(n, 1);
        do {
            niveles_.emplace_back(bits);
            bits = FilaBits::PalabrasPara(bits);
        } while (bits > 1);
    }
    bool Vacio() const { return niveles_.back().PalabraEn(0) == 0; }
    void Pon(std::size_t x) {
        for (FilaBits& nivel : niveles_) {
            nivel.Pon(x);
            x /= 64;
        }
    }
    // The largest, taken out (not empty).
    std::size_t Saca() {
        std::size_t x = 0;
        for (std::size_t k = niveles_.size(); k-- > 0;)
            x = x * 64 + static_cast<std::size_t>(std::bit_width(niveles_[k].PalabraEn(x)) - 1);
        for (std::size_t y = x, k = 0; k < niveles_.size(); ++k, y /= 64) {
            niveles_[k].Quita(y);
            if (niveles_[k].PalabraEn(y / 64) != 0) break;
        }
        return x;
    }

  private:
    std::vector<FilaBits> niveles_;  // the numbers' bits first
};

}  // namespace

CAlgoritmoPREC1::CAlgoritmoPREC1(TGrafo* g) : CAlgoritmo(g) {
    nombre = "PREC1";
}

CAlgoritmoPREC1::~CAlgoritmoPREC1() = default;

int CAlgoritmoPREC1::PreparaDatos() {
    nTareas = grafo != nullptr ? grafo->Nodos() : 0;
    const auto n = static_cast<std::size_t>(nTareas);
    limite.assign(n, 0);
    inicioTardio.assign(n, 0);
    duracion.assign(n, 0);
    orden.assign(n, -1);
    hecho.assign(n, 0);
    for (std::size_t i = 0; i < n; ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(static_cast<int>(i));
        // A negative time read from a file counts as none.
        duracion[i] = std::max(d.tmin, 0);
        limite[i] = d.tmax;
    }
    return nTareas;
}

// Each list is what inserting the tasks one by one, in increasing number,
// before the first one of equal or lower key gives: by key, the higher number
// first on equal keys.
void CAlgoritmoPREC1::Candidatas() {
    std::fill(orden.begin(), orden.end(), -1);
    if (!nSucesores) return;
    const TMatrizInt& sucesores = *nSucesores;
    std::size_t m = 0;
    for (int j = 0; j < nTareas; ++j) {
        if (hecho[static_cast<std::size_t>(j)] == 0 && sucesores(j, 0) == 0) orden[m++] = j;
    }
    // By the key (due time, number), the largest first.
    std::vector<std::uint64_t> claves;
    claves.resize(m);
    for (std::size_t k = 0; k < m; ++k) {
        const int j = orden[k];
        claves[k] = Clave(limite[static_cast<std::size_t>(j)], static_cast<std::uint32_t>(j));
    }
    std::sort(claves.begin(), claves.end(), std::greater<>());
    for (std::size_t k = 0; k < m; ++k) orden[k] = static_cast<int>(claves[k] & 0xFFFFFFFFu);
}

void CAlgoritmoPREC1::OrdenaPorInicio() {
    const auto n = static_cast<std::size_t>(std::max(nTareas, 0));
    // By latest start, the higher number first on equal ones: by the key
    // (latest start, complement of the number), the smallest first.
    std::vector<std::uint64_t> claves;
    claves.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        claves[i] = Clave(inicioTardio[i], ~static_cast<std::uint32_t>(i));
    std::sort(claves.begin(), claves.end());
    for (std::size_t i = 0; i < n; ++i)
        orden[i] = static_cast<int>(~static_cast<std::uint32_t>(claves[i] & 0xFFFFFFFFu));
}

void CAlgoritmoPREC1::PasadaAtrasUno() {
    const int n = nTareas;
    // The pending successors of each task (column 0 of nSucesores, which
    // holds one row per task).
    std::int32_t* const sucesores = nSucesores->datos.data();
    // Every task not taken has its due time lowered to the latest start of
    // each task taken: to `techo`, the last of them (it never rises). The
    // candidates whose own due time reaches it all stand at it, and the
    // higher number goes first (`altas`); the others by due time (`bajas`).
    // A task becomes a candidate once, so each is in one of them at most once.
    bool hayTecho = false;
    int techo = INT_MAX;
    Mayores altas(static_cast<std::size_t>(n));
    std::priority_queue<std::pair<int, int>> bajas;  // (due time, number), the largest first
    auto agrega = [&](int j) {
        const int l = limite[static_cast<std::size_t>(j)];
        if (hayTecho && l >= techo) {
            altas.Pon(static_cast<std::size_t>(j));
        } else {
            bajas.push({l, j});
        }
    };
    for (int j = 0; j < n; ++j) {
        if (hecho[static_cast<std::size_t>(j)] == 0 && sucesores[j] == 0) agrega(j);
    }
    for (;;) {
        int e = -1;
        if (!altas.Vacio()) {
            e = static_cast<int>(altas.Saca());
        } else if (!bajas.empty()) {
            e = bajas.top().second;
            bajas.pop();
        } else {
            break;
        }
        const auto ue = static_cast<std::size_t>(e);
        if (hayTecho) limite[ue] = std::min(limite[ue], techo);
        inicioTardio[ue] = limite[ue] - duracion[ue];
        hecho[ue] = 1;
        techo = hayTecho ? std::min(techo, inicioTardio[ue]) : inicioTardio[ue];
        hayTecho = true;
        while (!bajas.empty() && bajas.top().first >= techo) {
            altas.Pon(static_cast<std::size_t>(bajas.top().second));
            bajas.pop();
        }
        for (const int p : predecesores_[ue]) {
            if (--sucesores[p] == 0 && hecho[static_cast<std::size_t>(p)] == 0) agrega(p);
        }
    }
    for (std::size_t j = 0; j < limite.size(); ++j) {
        if (hayTecho && hecho[j] == 0) limite[j] = std::min(limite[j], techo);
    }
    std::fill(orden.begin(), orden.end(), -1);
}

void CAlgoritmoPREC1::PasadaAtrasVarios() {
    const int n = nTareas;
    const auto un = static_cast<std::size_t>(n);
    // The pending successors of each task (column 0 of nSucesores, which
    // holds one row per task).
    std::int32_t* const sucesores = nSucesores->datos.data();
    // Taking a task lowers the due time of its ancestors and of the tasks of
    // its row of the table to its latest start, where higher. A candidate's
    // descendants have all been taken: its own due time over them, `propio`,
    // is final, and it only falls further to the row's `techo`, the lowest
    // latest start taken from that row so far. As in the single pass, the
    // candidates of a row that reach the techo all stand at it, the higher
    // number first (`altas`); the others go by their own due time (`bajas`).
    // `bajo`: the lowest latest start over a taken task and its descendants.
    std::vector<int> bajo(un, INT_MAX);
    std::vector<int> propio(un, 0);
    struct Fila {
        bool hayTecho = false;
        int techo = INT_MAX;
        std::priority_queue<int> altas;
        std::priority_queue<std::pair<int, int>> bajas;  // (due time, number)
    };
    std::vector<Fila> filas;
    std::vector<int> suFila(un, 0);
    if (const TMatrizInt* t = tabla.get(); t != nullptr) {
        std::map<std::pair<int, int>, int> numero;
        for (int j = 0; j < n; ++j) {
            const auto [it, nueva] =
                numero.try_emplace({(*t)(j, 0), (*t)(j, 1)}, static_cast<int>(numero.size()));
            suFila[static_cast<std::size_t>(j)] = it->second;
        }
        filas.resize(numero.size());
    } else {
        // No table: no row lowers anything, one list holds every candidate.
        filas.resize(1);
    }
    const bool conFilas = tabla != nullptr;
    auto agrega = [&](int j) {
        const auto uj = static_cast<std::size_t>(j);
        int l = limite[uj];
        for (const int c : sucesores_[uj]) l = std::min(l, bajo[static_cast<std::size_t>(c)]);
        propio[uj] = l;
        Fila& f = filas[static_cast<std::size_t>(suFila[uj])];
        if (f.hayTecho && l >= f.techo) {
            f.altas.push(j);
        } else {
            f.bajas.push({l, j});
        }
    };
    for (int j = 0; j < n; ++j) {
        if (hecho[static_cast<std::size_t>(j)] == 0 && sucesores[j] == 0) agrega(j);
    }
    for (;;) {
        // The first of the rows' first: the highest due time, then number.
        Fila* elegida = nullptr;
        int mejorLimite = 0;
        int mejor = -1;
        for (Fila& f : filas) {
            int l = 0;
            int j = -1;
            if (!f.altas.empty()) {
                l = f.techo;
                j = f.altas.top();
            } else if (!f.bajas.empty()) {
                l = f.bajas.top().first;
                j = f.bajas.top().second;
            } else {
                continue;
            }
            if (elegida == nullptr || l > mejorLimite || (l == mejorLimite && j > mejor)) {
                elegida = &f;
                mejorLimite = l;
                mejor = j;
            }
        }
        if (elegida == nullptr) break;
        if (!elegida->altas.empty()) {
            elegida->altas.pop();
        } else {
            elegida->bajas.pop();
        }
        const int e = mejor;
        const auto ue = static_cast<std::size_t>(e);
        limite[ue] = mejorLimite;
        inicioTardio[ue] = limite[ue] - duracion[ue];
        hecho[ue] = 1;
        const int s = inicioTardio[ue];
        bajo[ue] = std::min(s, propio[ue]);
        if (conFilas) {
            Fila& f = *elegida;
            f.techo = f.hayTecho ? std::min(f.techo, s) : s;
            f.hayTecho = true;
            while (!f.bajas.empty() && f.bajas.top().first >= f.techo) {
                f.altas.push(f.bajas.top().second);
                f.bajas.pop();
            }
        }
        for (const int p : predecesores_[ue]) {
            if (--sucesores[p] == 0 && hecho[static_cast<std::size_t>(p)] == 0) agrega(p);
        }
    }
    std::fill(orden.begin(), orden.end(), -1);
}

void CAlgoritmoPREC1::PasadaAtras(bool multiprocesador) {
    const int n = nTareas;
    if (n < 1 || !matriz) return;
    if (aciclico_ && nSucesores && nSucesores->DimX() == n && nSucesores->DimY() == 1 &&
        predecesores_.size() == static_cast<std::size_t>(n)) {
        if (multiprocesador) {
            PasadaAtrasVarios();
        } else {
            PasadaAtrasUno();
        }
        return;
    }
    const TMatrizBool& m = *matriz;
    const TMatrizInt& c = *cierre;
    const TMatrizInt* t = tabla.get();
    TMatrizInt& sucesores = *nSucesores;
    while (!orden.empty() && orden[0] != -1) {
        const int elegida = orden[0];
        const auto ue = static_cast<std::size_t>(elegida);
        inicioTardio[ue] = limite[ue] - duracion[ue];
        hecho[ue] = 1;
        const int s = inicioTardio[ue];
        for (int j = 0; j < n; ++j) {
            const auto uj = static_cast<std::size_t>(j);
            if (hecho[uj] != 0 || limite[uj] <= s) continue;
            if (multiprocesador) {
                const bool precede = c(elegida, j) == 1;
                const bool mismaFila = t != nullptr && (*t)(j, 0) == (*t)(elegida, 0) &&
                                       (*t)(j, 1) == (*t)(elegida, 1);
                if (!precede && !mismaFila) continue;
            }
            limite[uj] = s;
        }
        // The successors still pending: the one taken leaves each of its
        // predecessors' counts.
        for (int j = 0; j < n; ++j) {
            if (m(elegida, j) != 0) sucesores(j, 0) -= m(elegida, j);
        }
        Candidatas();
    }
}

bool CAlgoritmoPREC1::Admisible() const {
    if (grafo == nullptr) return true;
    std::int64_t total = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        total += std::max(d.tmin, 0);
        if (d.tmax > kTiempoMaximo || d.tmax < -kTiempoMaximo) total = kTiempoMaximo + 1;
    }
    if (total <= kTiempoMaximo) return true;
    plat::Message("Los tiempos de las tareas son demasiado grandes para planificarlas.");
    return false;
}

int CAlgoritmoPREC1::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    if (nCPU < 1 || procCPU.empty()) return 0;
    if (!Admisible()) {
        tiempo = -1;
        return 0;
    }
    CreaMatrices();
    PreparaDatos();
    Candidatas();
    PasadaAtras(false);
    tiempo = 0;
    OrdenaPorInicio();
    for (const int t : orden) {
        const int inicio = tiempo;
        const int fin = inicio + duracion[static_cast<std::size_t>(t)];
        procCPU[0].Comienza(t, inicio, 0, 0);
        procCPU[0].Termina(fin);
        tiempo = std::max(tiempo, fin);
    }
    return 1;
}

CAlgoritmoPREC1Multi::CAlgoritmoPREC1Multi(TGrafo* g) : CAlgoritmoPREC1(g) {
    nombre = "PREC1 Multiprocesador";
}

CAlgoritmoPREC1Multi::~CAlgoritmoPREC1Multi() = default;

int CAlgoritmoPREC1Multi::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    if (!Admisible()) {
        tiempo = -1;
        return 0;
    }
    CreaMatrices();
    PreparaDatos();
    const TMatrizInt& t = *tabla;
    // A processor beyond the present counts (a table read from a file or left
    // from larger counts) is refused before anything is placed.
    for (int i = 0; i < nTareas; ++i) {
        if (t(i, 0) > nCPU || t(i, 1) > nTAPI) {
            plat::Message("La tabla de distribución asigna la tarea " +
                          plat::FormatInt(std::int64_t{i} + 1) + " a un procesador que no existe.");
            tiempo = -1;
            return 0;
        }
    }
    Candidatas();
    PasadaAtras(true);
    const auto n = static_cast<std::size_t>(nTareas);
    std::vector<int> listo(n, 0);
    std::vector<int> libreCPU(procCPU.size(), 0);
    std::vector<int> libreTAPI(procTAPI.size(), 0);
    tiempo = 0;
    OrdenaPorInicio();
    const bool porFilas = aciclico_ && predecesores_.size() == n;
    // When every task comes after its ancestors in `orden`, the latest end
    // over a task's ancestors is that over its predecessors: each ends no
    // earlier than its own ancestors (it starts after them, durations are not
    // negative). Else the bit rows give every descendant.
    bool porSucesores = porFilas;
    if (porSucesores) {
        std::vector<int> lugar(n, 0);
        for (std::size_t k = 0; k < n; ++k)
            lugar[static_cast<std::size_t>(orden[k])] = static_cast<int>(k);
        for (std::size_t i = 0; i < n && porSucesores; ++i)
            for (const int s : sucesores_[i])
                if (lugar[static_cast<std::size_t>(s)] <= lugar[i]) porSucesores = false;
    }
    const std::uint64_t* const filas = porFilas && !porSucesores ? Descendientes().data() : nullptr;
    // The dense closure only without the bit rows.
    const TMatrizInt* c = porFilas ? nullptr : cierre.get();
    for (std::size_t k = 0; k < n; ++k) {
        const int tarea = orden[k];
        const int pc = t(tarea, 0) - 1;
        const int pt = t(tarea, 1) - 1;
        const int d = duracion[static_cast<std::size_t>(tarea)];
        const int ya = listo[static_cast<std::size_t>(tarea)];
        int fin = 0;
        if (pc < 0 && pt < 0) {
            plat::Message("Error, Proceso sin asignar procesador.");
            return 0;
        }
        if (pc < 0 || pt < 0) {
            const bool enCPU = pt < 0;
            std::vector<int>& libre = enCPU ? libreCPU : libreTAPI;
            const auto p = static_cast<std::size_t>(enCPU ? pc : pt);
            const int inicio = std::max(libre[p], ya);
            fin = inicio + d;
            libre[p] = fin;
            CProcesador& proc = enCPU ? procCPU[p] : procTAPI[p];
            proc.Comienza(tarea, inicio, 0, enCPU ? 0 : 2);
            proc.Termina(fin);
        } else {
            const auto uc = static_cast<std::size_t>(pc);
            const auto ut = static_cast<std::size_t>(pt);
            const int inicio = std::max({libreCPU[uc], libreTAPI[ut], ya});
            fin = inicio + d;
            libreCPU[uc] = fin;
            libreTAPI[ut] = fin;
            procCPU[uc].Comienza(tarea, inicio, 0, 1);
            procTAPI[ut].Comienza(tarea, inicio, 0, 1);
            procCPU[uc].Termina(fin);
            procTAPI[ut].Termina(fin);
        }
        tiempo = std::max(tiempo, fin);
        if (porSucesores) {
            for (const int u : sucesores_[static_cast<std::size_t>(tarea)])
                listo[static_cast<std::size_t>(u)] =
                    std::max(listo[static_cast<std::size_t>(u)], fin);
            continue;
        }
        if (porFilas) {
            // Every task that follows it: those placed already no longer
            // read `listo`.
            const std::uint64_t* fila = filas + static_cast<std::size_t>(tarea) * palabras_;
            FilaBits::ParaCada({fila, palabras_}, [&listo, fin](std::size_t u) {
                listo[u] = std::max(listo[u], fin);
            });
            continue;
        }
        for (std::size_t i = k + 1; i < n && c != nullptr; ++i) {
            const int u = orden[i];
            if ((*c)(u, tarea) == 1) {
                listo[static_cast<std::size_t>(u)] =
                    std::max(listo[static_cast<std::size_t>(u)], fin);
            }
        }
    }
    return 1;
}
