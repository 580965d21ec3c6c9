#include "algoritmos/planificadores/algoritmo1.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <queue>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "plataforma/texto.h"
#include "plataforma/ui.h"

PLAT_IMPLEMENT_SERIAL(CAlgoritmo1, CAlgoritmo, 1)

namespace {

constexpr int kInfinito = 2147483647;

// Largest total work accepted: keeps every clock value, delay and chain of
// the simulation far from the end of the 32-bit range.
constexpr std::int64_t kTrabajoMaximo = std::int64_t{1} << 29;

// A 32-bit value as an unsigned one in the same order.
constexpr std::uint64_t Sin32(std::int32_t v) {
    return static_cast<std::uint32_t>(v) ^ 0x80000000u;
}

// A task and a value as one number: larger for a larger value, then for a
// lower task number. Never 0, which stands for no task.
constexpr std::uint64_t Clave(std::int32_t valor, int tarea) {
    return Sin32(valor) << 32 | (0xFFFFFFFFu - static_cast<std::uint32_t>(tarea));
}

// Above every Clave: the finishes stay below kTrabajoMaximo.
constexpr std::uint64_t kSinOferta = ~std::uint64_t{0};

constexpr int TareaDe(std::uint64_t clave) {
    return clave == 0 ? -1 : static_cast<int>(0xFFFFFFFFu - static_cast<std::uint32_t>(clave));
}

}  // namespace

CAlgoritmo1::CAlgoritmo1(int tmax, TGrafo* g) : CAlgoritmo(g), tiempoMaximo(tmax) {
    nombre = std::string("Cordalio") + (tmax != 0 ? " (tmax)" : " (tmin)");
}

CAlgoritmo1::~CAlgoritmo1() = default;

void CAlgoritmo1::Serialize(plat::Archive& ar) {
    CAlgoritmo::Serialize(ar);
}

std::int32_t* CAlgoritmo1::Columna(TMatrizInt& m, int c, int n) {
    if (m.DimX() < n || m.DimY() <= c) m.Redim(std::max(m.DimX(), n), std::max(m.DimY(), c + 1));
    return m.datos.data() + static_cast<std::size_t>(c) * static_cast<std::size_t>(m.DimX());
}

void CAlgoritmo1::OrdenaTareas() {
    OrdenTopologico(nTareas, orden_, posicion_);
    ++ordenVersion_;
}

bool CAlgoritmo1::Antes(int a, int b) const {
    return posicion_[static_cast<std::size_t>(a)] < posicion_[static_cast<std::size_t>(b)];
}

void CAlgoritmo1::Inicializa() {
    tiempo = 0;
    CreaMatrices();
    const int n = grafo != nullptr ? matriz.Filas() : 0;
    nTareas = n;
    finTemprano.Crear(n, 1);
    duracionRestante.Crear(n, 1);
    inicioTemprano.Crear(n, 1);
    cola.Crear(n, 2);
    colaSucesores.Crear(n, 2);
    pendiente.Crear(n, 1);
    preparada.Crear(n, 1);
    retraso.Crear(n, 1);
    adicional.Crear(n, 1);
    interrumpibles_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        // A negative time read from a file counts as none.
        duracionRestante(i, 0) = std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
        pendiente(i, 0) = 1;
        interrumpibles_[static_cast<std::size_t>(i)] = d.interrumpible != 0 ? 1 : 0;
    }
    VaciaListas();
    vistaPendiente_.clear();
    if (n < 1) return;
    salidaMejor_.assign(static_cast<std::size_t>(n), -1);
    salidaVersion_ = 0;
    OrdenaTareas();
    CalculaPrioridades();
    for (auto k = orden_.rbegin(); k != orden_.rend(); ++k) {
        const int i = *k;
        int tc = 0;
        int tt = 0;
        for (const int s : sucesores_[static_cast<std::size_t>(i)]) {
            if (!Antes(i, s)) continue;
            tc = std::max(tc, cola(s, 0));
            tt = std::max(tt, cola(s, 1));
        }
        colaSucesores(i, 0) = tc;
        colaSucesores(i, 1) = tt;
        cola(i, 0) = tc + (EntradaCPU(i) > 0 ? duracionRestante(i, 0) : 0);
        cola(i, 1) = tt + (EntradaTAPI(i) > 0 ? duracionRestante(i, 0) : 0);
    }
    ++version_;  // the chains have changed
}

CAlgoritmo1::Plana CAlgoritmo1::Copia(const ListasTareas& listas, CopiaPlana& copia) {
    const auto n = static_cast<std::size_t>(std::max(nTareas, 0));
    copia.inicio.assign(n + 1, 0);
    copia.datos.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (i < listas.size()) {
            const std::span<const int> lista = listas[i];
            copia.datos.insert(copia.datos.end(), lista.begin(), lista.end());
        }
        copia.inicio[i + 1] = static_cast<int>(copia.datos.size());
    }
    return {copia.inicio.data(), copia.datos.data()};
}

void CAlgoritmo1::CalculaPrioridades() {
    const int n = nTareas;
    if (n < 1) return;
    if (static_cast<int>(orden_.size()) != n) OrdenaTareas();
    const std::int32_t* ret = Columna(retraso, 0, n);
    const std::int32_t* dur = Columna(duracionRestante, 0, n);
    const std::int32_t* adi = Columna(adicional, 0, n);
    // The ranking of EligeTarea and the exits it rests on stay while neither
    // the finish times nor the chains change.
    bool cambia = PasadaAdelante(
        finTemprano, [ret, dur, adi](int i) { return ret[i] + dur[i] + adi[i]; }, pasadaFin_);
    const std::int32_t* fin = Columna(finTemprano, 0, n);
    std::int32_t* inicio = Columna(inicioTemprano, 0, n);
    for (int i = 0; i < n; ++i) inicio[i] = fin[i] - dur[i];
    std::int32_t* cola0 = Columna(cola, 0, n);
    std::int32_t* cola1 = Columna(cola, 1, n);
    const std::int32_t* suc0 = Columna(colaSucesores, 0, n);
    const std::int32_t* suc1 = Columna(colaSucesores, 1, n);
    const TMatrizInt& t = *tabla;
    if (t.DimX() >= n && t.DimY() >= 2) {
        const std::int32_t* t0 = t.datos.data();
        const std::int32_t* t1 = t0 + t.DimX();
        // Without branches (the kinds of the tasks come in any order); the
        // columns of cola are apart from every column read here.
        std::int32_t distinta = 0;
        for (int i = 0; i < n; ++i) {
            const std::int32_t v = suc0[i] + (dur[i] & -static_cast<std::int32_t>(t0[i] > 0));
            distinta |= v ^ cola0[i];
            cola0[i] = v;
        }
        for (int i = 0; i < n; ++i) {
            const std::int32_t v = suc1[i] + (dur[i] & -static_cast<std::int32_t>(t1[i] > 0));
            distinta |= v ^ cola1[i];
            cola1[i] = v;
        }
        if (cambia || distinta != 0) ++version_;
        return;
    }
    for (int i = 0; i < n; ++i) {
        const int v0 = suc0[i] + (EntradaCPU(i) > 0 ? dur[i] : 0);
        const int v1 = suc1[i] + (EntradaTAPI(i) > 0 ? dur[i] : 0);
        cambia = cambia || v0 != cola0[i] || v1 != cola1[i];
        cola0[i] = v0;
        cola1[i] = v1;
    }
    if (cambia) ++version_;
}

void CAlgoritmo1::MarcaPreparada(int tarea) {
    preparada(tarea, 0) = 1;
    ++listasVersion_;
    const auto k = std::lower_bound(listas_.begin(), listas_.end(), tarea);
    if (k == listas_.end() || *k != tarea) listas_.insert(k, tarea);
}

const std::vector<int>& CAlgoritmo1::Listas() {
    const DatosMatriz& lista = preparada.datos;
    std::erase_if(listas_, [&lista](int i) { return lista[static_cast<std::size_t>(i)] != 1; });
    return listas_;
}

void CAlgoritmo1::VaciaListas() {
    listas_.clear();
    ++listasVersion_;
}

bool CAlgoritmo1::PasaSalidas(std::size_t donde, bool salta) {
    // What a task offers the tasks above it: itself when it is an exit,
    // else its best exit; with that exit's earliest finish beside it. Only
    // the tasks from `donde` on in the order are needed: a task's successors
    // come after it.
    const int* inicio = salidas_.inicio;
    const std::int32_t* fin = finTemprano.datos.data();
    const std::int32_t* espera = Columna(pendiente, 0, nTareas);
    const int* siguientes = salidas_.datos;
    int* salidas = salidaMejor_.data();
    ofertas_.resize(salidaMejor_.size());
    // Each offer as the Clave of the exit's finish and number: the best is
    // the largest. A task left out offers kSinOferta, above every offer, so
    // that a task above it sees it in its largest.
    std::uint64_t* ofertas = ofertas_.data();
    for (std::size_t k = salidaDesde_; k-- > donde;) {
        const int i = orden_[k];
        if (salta && espera[i] != 1) {
            ofertas[i] = kSinOferta;
            continue;
        }
        std::uint64_t mejor = 0;
        for (int j = inicio[i]; j < inicio[i + 1]; ++j)
            mejor = std::max(mejor, ofertas[siguientes[j]]);
        if (mejor == kSinOferta) return false;
        salidas[i] = TareaDe(mejor);
        ofertas[i] = inicio[i] == inicio[i + 1] ? Clave(fin[i], i) : mejor;
    }
    salidaDesde_ = donde;
    return true;
}

int CAlgoritmo1::SalidaMejor(int tarea) {
    auto empieza = [this](bool entera) {
        salidaDesde_ = orden_.size();
        salidaEntera_ = entera;
    };
    if (salidaVersion_ != version_) {
        salidaVersion_ = version_;
        empieza(false);
    }
    // An exit task reaches no other: the places above it need not be made.
    const int* inicio = salidas_.inicio;
    if (inicio[tarea] == inicio[tarea + 1]) return -1;
    const auto donde = static_cast<std::size_t>(posicion_[static_cast<std::size_t>(tarea)]);
    const auto t = static_cast<std::size_t>(tarea);
    if (donde >= salidaDesde_ && ofertas_[t] == kSinOferta) empieza(true);
    if (donde < salidaDesde_ && !PasaSalidas(donde, !salidaEntera_)) {
        empieza(true);
        PasaSalidas(donde, false);
    }
    return salidaMejor_[t];
}

void CAlgoritmo1::OrdenaRango() {
    const int n = nTareas;
    salidas_ = Siguientes();
    // cola is N x 2, stored by columns.
    const std::int32_t* cola0 = cola.datos.data();
    const std::int32_t* cola1 = cola0 + n;
    const TMatrizInt& sucesores = *nSucesores;
    rango_.clear();
    finales_.clear();
    for (const int i : Listas()) {
        const int cadena = std::max(cola0[i], cola1[i]);
        // The higher number first on equal chains.
        if (sucesores(i, 0) == 0) finales_.push_back({0, Clave(cadena, -1 - i), cadena, i});
        if (cola0[i] <= 0 && cola1[i] <= 0) continue;
        if (SalidaMejor(i) == -1) continue;
        rango_.push_back({ofertas_[static_cast<std::size_t>(i)], Clave(cadena, i), cadena, i});
    }
    auto antes = [](const Rango& a, const Rango& b) {
        return a.salida != b.salida ? a.salida > b.salida : a.resto > b.resto;
    };
    std::sort(rango_.begin(), rango_.end(), antes);
    std::sort(finales_.begin(), finales_.end(), antes);
    rangoInicio_ = 0;
    finalesInicio_ = 0;
    rangoVersion_ = version_;
    rangoListas_ = listasVersion_;
}

// Without a cycle the exit tasks are tried in the order of their earliest
// finish (latest first, the first by number on ties) and the first one with a
// ready ancestor that can be taken decides: a ready task with no time left on
// either chain is never taken there. So the exit is the best of those that
// the takeable ready tasks reach, and the choice is made among the takeable
// ready tasks that reach it: those whose own best exit it is. Among them the
// scan by number takes the first of the longest chain, and then any later
// one of that chain whose other chain is shorter than that of the one taken.
int CAlgoritmo1::EligeTareaSinCiclos() {
    if (rangoVersion_ != version_ || rangoListas_ != listasVersion_) OrdenaRango();
    const DatosMatriz& lista = preparada.datos;
    auto lista1 = [&lista](int i) { return lista[static_cast<std::size_t>(i)] == 1; };
    while (rangoInicio_ < rango_.size() && !lista1(rango_[rangoInicio_].tarea)) ++rangoInicio_;
    if (rangoInicio_ < rango_.size()) {
        const Rango& a = rango_[rangoInicio_];
        const int v = a.cadena;
        int mejor = a.tarea;
        for (std::size_t k = rangoInicio_ + 1; k < rango_.size(); ++k) {
            const Rango& b = rango_[k];
            if (b.salida != a.salida || b.cadena != v) break;
            if (!lista1(b.tarea)) continue;
            const int c0 = cola(b.tarea, 0);
            const int c1 = cola(b.tarea, 1);
            if ((c0 == v && c1 < cola(mejor, 1)) || (c1 == v && c0 < cola(mejor, 0)))
                mejor = b.tarea;
        }
        return mejor;
    }
    while (finalesInicio_ < finales_.size() && !lista1(finales_[finalesInicio_].tarea))
        ++finalesInicio_;
    if (finalesInicio_ < finales_.size() && finales_[finalesInicio_].cadena >= 0)
        return finales_[finalesInicio_].tarea;
    // Only tasks with no time left on any chain: the first of them.
    const std::vector<int>& listas = Listas();
    return listas.empty() ? -1 : listas.front();
}

int CAlgoritmo1::EligeTarea() {
    const int n = nTareas;
    if (aciclico_ && n > 0) return EligeTareaSinCiclos();
    const TMatrizInt& sucesores = *nSucesores;
    const TMatrizInt& c = *cierre;
    std::vector<char> candidata(static_cast<std::size_t>(n), 0);
    int k = 0;
    for (int e = 0; e < n; ++e) {
        if (sucesores(e, 0) == 0) {
            candidata[static_cast<std::size_t>(e)] = 1;
            ++k;
        }
    }
    int mejor = -1;
    int v = 0;
    while (k > 0) {
        int e = -1;
        for (int j = 0; j < n; ++j) {
            if (candidata[static_cast<std::size_t>(j)] == 0) continue;
            if (e == -1 || finTemprano(j, 0) > finTemprano(e, 0)) e = j;
        }
        if (e == -1) break;
        --k;
        for (int i = 0; i < n; ++i) {
            if (preparada(i, 0) != 1 || c(e, i) != 1) continue;
            const int c0 = cola(i, 0);
            const int c1 = cola(i, 1);
            bool toma = c0 > v || c1 > v;
            if (!toma && mejor != -1) {
                toma = (c0 == v && c1 < cola(mejor, 1)) || (c1 == v && c0 < cola(mejor, 0));
            }
            if (toma) {
                mejor = i;
                v = std::max(c0, c1);
            }
        }
        candidata[static_cast<std::size_t>(e)] = 0;
        if (mejor != -1) return mejor;
    }
    for (int j = 0; j < n; ++j) {
        if (sucesores(j, 0) != 0 || preparada(j, 0) != 1) continue;
        if (cola(j, 0) >= v || cola(j, 1) >= v) {
            mejor = j;
            v = std::max(cola(j, 0), cola(j, 1));
        }
    }
    if (mejor != -1) return mejor;
    // Only tasks with no time left on any chain (a non-exit task whose whole
    // descent lasts 0) are ready: the first of them.
    for (int i = 0; i < n; ++i) {
        if (preparada(i, 0) == 1) return i;
    }
    return -1;
}

void CAlgoritmo1::AvanzaTiempo(int tarea) {
    for (;;) {
        const int objetivo = tarea == -1 ? kInfinito : inicioTemprano(tarea, 0);
        int proximo = kInfinito;
        for (const std::vector<CProcesador>* tipo : {&procCPU, &procTAPI}) {
            for (const CProcesador& p : *tipo) {
                const int r = p.ProcesoActual();
                if (r != -1) proximo = std::min(proximo, finTemprano(r, 0));
            }
        }
        if (objetivo < proximo) {
            tiempo = objetivo;
            return;
        }
        // Nothing runs and there is no target: the clock stays where it is.
        if (proximo == kInfinito) return;
        tiempo = proximo;
        int ocupados = 0;
        for (std::vector<CProcesador>* tipo : {&procCPU, &procTAPI}) {
            for (CProcesador& p : *tipo) {
                const int r = p.ProcesoActual();
                if (r == -1) continue;
                if (finTemprano(r, 0) == proximo) {
                    p.Termina(tiempo);
                } else {
                    ++ocupados;
                }
            }
        }
        if (ocupados == 0 || (tarea != -1 && proximo >= objetivo)) return;
    }
}

void CAlgoritmo1::Retrasa(int tarea, int espera) {
    retraso(tarea, 0) += espera;
    preparada(tarea, 0) = 0;
}

int CAlgoritmo1::Interrumpe(int tarea, CProcesador* procesadores, int procesador) {
    CProcesador& p = procesadores[procesador];
    const int r = p.ProcesoActual();
    if (p.InicioActual() == tiempo) {
        Retrasa(tarea, duracionRestante(r, 0));
        return 0;
    }
    const int d = p.Termina(tiempo);
    pendiente(r, 0) = 1;
    MarcaPreparada(r);
    retraso(r, 0) += d;
    duracionRestante(r, 0) -= d;
    return 1;
}

void CAlgoritmo1::TerminaPareja(int tarea, std::vector<CProcesador>& otros, int columna) {
    if (EntradaCPU(tarea) <= 0 || EntradaTAPI(tarea) <= 0) return;
    const TMatrizInt& t = *tabla;
    CProcesador& p = otros[static_cast<std::size_t>(t(tarea, columna) - 1)];
    // A CPU/TAPI task holds both processors at once: interrupted on one, it
    // leaves the other too. Kept open, that interval would make the task wait
    // for itself with no time left, forever.
    if (p.ProcesoActual() == tarea) p.Termina(tiempo);
}

int CAlgoritmo1::InterrumpeCPU(int tarea, int procesador) {
    const int r = procCPU[static_cast<std::size_t>(procesador)].ProcesoActual();
    if (Interrumpe(tarea, procCPU.data(), procesador) == 0) return 0;
    TerminaPareja(r, procTAPI, 1);
    return 1;
}

int CAlgoritmo1::InterrumpeTAPI(int tarea, int procesador) {
    const int r = procTAPI[static_cast<std::size_t>(procesador)].ProcesoActual();
    if (Interrumpe(tarea, procTAPI.data(), procesador) == 0) return 0;
    TerminaPareja(r, procCPU, 0);
    return 1;
}

int CAlgoritmo1::TiempoRestante(const CProcesador& p) const {
    const int r = p.ProcesoActual();
    if (r == -1) return 0;
    return p.InicioActual() + duracionRestante(r, 0) - tiempo;
}

int CAlgoritmo1::EsperaSobrante(int tarea) const {
    const int nc = EntradaCPU(tarea);
    const int nt = EntradaTAPI(tarea);
    if (nt <= 0) return TiempoRestante(procCPU[static_cast<std::size_t>(nc - 1)]);
    if (nc <= 0) return TiempoRestante(procTAPI[static_cast<std::size_t>(nt - 1)]);
    const CProcesador& pc = procCPU[static_cast<std::size_t>(nc - 1)];
    const CProcesador& pt = procTAPI[static_cast<std::size_t>(nt - 1)];
    if (pt.ProcesoActual() == -1) return TiempoRestante(pc);
    if (pc.ProcesoActual() == -1) return TiempoRestante(pt);
    return std::min(TiempoRestante(pc), TiempoRestante(pt));
}

bool CAlgoritmo1::Admisible() const {
    if (grafo == nullptr) return true;
    const auto cpus = static_cast<std::int64_t>(procCPU.size());
    const auto tapis = static_cast<std::int64_t>(procTAPI.size());
    std::int64_t trabajo = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const int nc = EntradaCPU(i);
        const int nt = EntradaTAPI(i);
        const std::string tarea = plat::FormatInt(std::int64_t{i} + 1);
        if (nc <= 0 && nt <= 0) {
            plat::Message("La tabla de distribución no asigna ningún procesador a la tarea " +
                          tarea + ".");
            return false;
        }
        if (nc > cpus || nt > tapis) {
            plat::Message("La tabla de distribución asigna la tarea " + tarea +
                          " a un procesador que no existe.");
            return false;
        }
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        trabajo += std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
    }
    if (trabajo > kTrabajoMaximo) {
        plat::Message("Los tiempos de las tareas son demasiado grandes para planificarlas.");
        return false;
    }
    return true;
}

void CAlgoritmo1::Libres(std::vector<int>& libres) {
    const int n = nTareas;
    const auto un = static_cast<std::size_t>(std::max(n, 0));
    libres.clear();
    const std::int32_t* espera = Columna(pendiente, 0, n);
    const Plana previasPlana = Previas();
    const int* desde = previasPlana.inicio;
    const int* previas = previasPlana.datos;
    if (!aciclico_) {
        for (int i = 0; i < n; ++i) {
            bool libre = espera[i] == 1;
            for (int k = desde[i]; libre && k < desde[i + 1]; ++k) libre = espera[previas[k]] != 1;
            if (libre) libres.push_back(i);
        }
        return;
    }
    auto marca = [this](int i) {
        const auto u = static_cast<std::size_t>(i);
        libres_.Asigna(u, vistaPendiente_[u] != 0 && previasPendientes_[u] == 0);
    };
    if (vistaPendiente_.size() != un) {
        vistaPendiente_.resize(un);
        previasPendientes_.assign(un, 0);
        libres_.Crea(un);
        for (int i = 0; i < n; ++i) vistaPendiente_[static_cast<std::size_t>(i)] = espera[i] == 1;
        for (int i = 0; i < n; ++i) {
            for (int k = desde[i]; k < desde[i + 1]; ++k)
                previasPendientes_[static_cast<std::size_t>(i)] += espera[previas[k]] == 1 ? 1 : 0;
            marca(i);
        }
    } else {
        const Plana siguientesPlana = Siguientes();
        const int* siguientesDesde = siguientesPlana.inicio;
        const int* siguientes = siguientesPlana.datos;
        tocadas_.clear();
        const char* vista = vistaPendiente_.data();
        for (int i = 0; i < n; ++i) {
            // A block of 64 tasks none of which changed is passed over at once.
            if (i % 64 == 0) {
                const int hasta = std::min(n, i + 64);
                // As integers, without a branch (vista holds 0 or 1).
                int distinto = 0;
                for (int k = i; k < hasta; ++k)
                    distinto |= static_cast<int>(espera[k] == 1) ^ static_cast<int>(vista[k]);
                if (distinto == 0) {
                    i = hasta - 1;
                    continue;
                }
            }
            const char p = espera[i] == 1 ? 1 : 0;
            if (p == vistaPendiente_[static_cast<std::size_t>(i)]) continue;
            vistaPendiente_[static_cast<std::size_t>(i)] = p;
            tocadas_.push_back(i);
            for (int k = siguientesDesde[i]; k < siguientesDesde[i + 1]; ++k) {
                const int s = siguientes[k];
                previasPendientes_[static_cast<std::size_t>(s)] += p != 0 ? 1 : -1;
                tocadas_.push_back(s);
            }
        }
        for (const int i : tocadas_) marca(i);
    }
    libres_.ParaCada([&libres](std::size_t i) { libres.push_back(static_cast<int>(i)); });
}

int CAlgoritmo1::Preparadas() {
    const int n = nTareas;
    InformaAvance(pendiente, n);
    VaciaListas();
    Libres(listas_);
    std::int32_t* lista = Columna(preparada, 0, n);
    std::fill(lista, lista + n, 0);
    for (const int i : listas_) lista[i] = 1;
    if (listas_.empty()) return 0;
    const std::int32_t* inicio = Columna(inicioTemprano, 0, n);
    int minimo = kInfinito;
    for (const int i : listas_) minimo = std::min(minimo, inicio[i]);
    int quedan = 0;
    for (const int i : listas_) {
        if (inicio[i] > minimo) {
            lista[i] = 0;
        } else {
            ++quedan;
        }
    }
    return quedan;
}

int CAlgoritmo1::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    // No interval stays open from an earlier state of the timelines.
    for (std::vector<CProcesador>* tipo : {&procCPU, &procTAPI}) {
        for (CProcesador& p : *tipo) {
            p.actual.reset();
            p.interrumpible = -1;
        }
    }
    if (!Admisible()) {
        tiempo = -1;
        return 0;
    }
    Inicializa();
    const int n = nTareas;
    while (n > 0) {
        int quedan = Preparadas();
        if (quedan == 0) break;
        while (quedan > 0) {
            --quedan;
            const int t = EligeTarea();
            AvanzaTiempo(t);
            const int nc = EntradaCPU(t);
            const int nt = EntradaTAPI(t);
            const int f = Interrumpible(t);
            if (nt <= 0 || nc <= 0) {
                const bool esCPU = nt <= 0;
                std::vector<CProcesador>& procesadores = esCPU ? procCPU : procTAPI;
                const int k = (esCPU ? nc : nt) - 1;
                CProcesador& p = procesadores[static_cast<std::size_t>(k)];
                if (p.interrumpible == -1) {
                    p.Comienza(t, tiempo, f, esCPU ? 0 : 2);
                    pendiente(t, 0) = 0;
                    preparada(t, 0) = 0;
                } else if (p.interrumpible == 1) {
                    if ((esCPU ? InterrumpeCPU(t, k) : InterrumpeTAPI(t, k)) != 0) {
                        ++quedan;
                        CalculaPrioridades();
                    }
                } else {
                    Retrasa(t, TiempoRestante(p));
                }
                continue;
            }
            CProcesador& pc = procCPU[static_cast<std::size_t>(nc - 1)];
            CProcesador& pt = procTAPI[static_cast<std::size_t>(nt - 1)];
            if (pc.interrumpible == -1 && pt.interrumpible == -1) {
                pc.Comienza(t, tiempo, f, 1);
                pt.Comienza(t, tiempo, f, 1);
                pendiente(t, 0) = 0;
                preparada(t, 0) = 0;
            } else if (pt.interrumpible != -1) {
                // The TAPI is never interrupted for a CPU/TAPI task.
                Retrasa(t, TiempoRestante(pt));
            } else if (pc.interrumpible == 1) {
                if (InterrumpeCPU(t, nc - 1) != 0) {
                    ++quedan;
                    CalculaPrioridades();
                }
            } else {
                Retrasa(t, TiempoRestante(pc));
            }
        }

        sobrantes_ = Listas();
        for (const int k : sobrantes_) {
            if (preparada(k, 0) == 1) Retrasa(k, EsperaSobrante(k));
        }
        CalculaPrioridades();
    }
    AvanzaTiempo(-1);
    Compacta();
    return 1;
}
