#include "algoritmos/planificadores/comunicaciones.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace {

constexpr int kInfinito = 2147483647;

// Largest total of times and communication costs accepted: keeps every clock
// value, delay and cost of the run far from the end of the 32-bit range.
constexpr std::int64_t kTrabajoMaximo = std::int64_t{1} << 29;

// Costs per processor are held below this: penalties of 100000 add up.
constexpr int kCosteTope = 1 << 30;
// No version of a task's costs.
constexpr int kSinVersion = -2147483647 - 1;

// No candidate, in the order of the candidates.
constexpr std::int64_t kNinguna = INT64_MIN;

// A 64 x 64 bit block: bit c of a[r] goes to bit r of a[c].
void Traspone(std::uint64_t* a) {
    std::uint64_t m = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, m ^= (m << j)) {
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k | j] ^= t;
            a[k] ^= (t << j);
        }
    }
}

std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// A column of a TMatrizInt of `filas` rows from the first values of v.
void PublicaColumna(TMatrizInt& m, const std::vector<int>& v, int filas) {
    m.Crear(filas, 1);
    const std::size_t k = std::min(m.datos.size(), v.size());
    std::copy(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), m.datos.begin());
}

}  // namespace

// Filas

void CAlgoritmoComunicaciones::Filas::Crear(int a, int b) {
    dimX_ = a;
    dimY_ = b;
    ancho_ = U(std::max(b, 1));
    d_.assign(U(std::max(a, 0)) * ancho_, 0);
}

void CAlgoritmoComunicaciones::Filas::Copia(const TMatrizInt& m) {
    Crear(m.dimX, m.dimY);
    for (int j = 0; j < m.dimY; ++j) {
        for (int i = 0; i < m.dimX; ++i) d_[U(i) * ancho_ + U(j)] = m(i, j);
    }
}

void CAlgoritmoComunicaciones::Filas::Crece(int a, int b) {
    if (U(b) > ancho_) {
        const std::size_t ancho = std::max(U(b), 2 * ancho_);
        std::vector<std::int32_t> d(U(std::max(dimX_, 0)) * ancho, 0);
        for (std::size_t i = 0; i < U(std::max(dimX_, 0)); ++i) {
            std::copy_n(&d_[i * ancho_], ancho_, &d[i * ancho]);
        }
        d_ = std::move(d);
        ancho_ = ancho;
    }
    dimY_ = b;
    if (a > dimX_) d_.resize(U(a) * ancho_, 0);
    dimX_ = a;
}

std::int32_t& CAlgoritmoComunicaciones::Filas::Fuera(int i, int j) {
    if (i < 0 || j < 0 || i == INT_MAX || j == INT_MAX) {
        fuera_ = 0;
        return fuera_;
    }
    if (i >= dimX_ || j >= dimY_) Crece(std::max(dimX_, i + 1), std::max(dimY_, j + 1));
    return d_[U(i) * ancho_ + U(j)];
}

std::int32_t CAlgoritmoComunicaciones::Filas::Valor(int i, int j) const {
    if (i < 0 || j < 0 || i >= dimX_ || j >= dimY_) return 0;
    return d_[U(i) * ancho_ + U(j)];
}

void CAlgoritmoComunicaciones::Filas::Publica(TMatrizInt& m) const {
    m.Crear(dimX_, dimY_);
    if (m.datos.empty()) return;
    for (int j = 0; j < dimY_; ++j) {
        std::int32_t* columna = &m.datos[U(j) * U(dimX_)];
        for (int i = 0; i < dimX_; ++i) columna[i] = d_[U(i) * ancho_ + U(j)];
    }
}

// CAlgoritmoComunicaciones

CAlgoritmoComunicaciones::CAlgoritmoComunicaciones(int tmax, TGrafo* g)
    : CAlgoritmo(g), tiempoMaximo(tmax) {
    nombre = std::string("Esp-Temp Comunicaciones (") + (tmax != 0 ? "tmax)" : "tmin)");
}

CAlgoritmoComunicaciones::~CAlgoritmoComunicaciones() = default;

int CAlgoritmoComunicaciones::CosteArista(int a, int b) const {
    if (a < 0 || static_cast<std::size_t>(a) >= costes_.size()) return 0;
    for (const auto& [destino, coste] : costes_[static_cast<std::size_t>(a)]) {
        if (destino == b) return std::max(coste, 0);
    }
    return 0;
}

void CAlgoritmoComunicaciones::Suma(int tarea, int p, int v) {
    std::int32_t& c = coste_(tarea, p);
    const std::int64_t s = std::int64_t{c} + v;
    c = static_cast<int>(std::min<std::int64_t>(s, kCosteTope));
}

void CAlgoritmoComunicaciones::OrdenaTareas() {
    OrdenTopologico(nTareas, orden_, posicion_);
}

bool CAlgoritmoComunicaciones::Antes(int a, int b) const {
    return posicion_[static_cast<std::size_t>(a)] < posicion_[static_cast<std::size_t>(b)];
}

bool CAlgoritmoComunicaciones::Admisible() const {
    if (grafo == nullptr) return true;
    const int procesadores = limiteCPU + limiteTAPI;
    const TMatrizInt& t = *tabla;
    std::int64_t trabajo = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        const std::string tarea = plat::FormatInt(std::int64_t{i} + 1);
        const bool cpu = d.tipo == "CPU" || d.tipo == "CPU/TAPI";
        const bool tapi = d.tipo != "CPU";
        if ((cpu && limiteCPU < 1) || (tapi && limiteTAPI < 1)) {
            plat::Message("La tarea " + tarea + " necesita una " +
                          (cpu && limiteCPU < 1 ? "CPU" : "TAPI") + " y no hay ninguna.");
            return false;
        }
        if ((t(i, 0) >= 2 && t(i, 0) - 2 >= limiteCPU) ||
            (t(i, 1) >= 2 && (t(i, 1) - 2 < limiteCPU || t(i, 1) - 2 >= procesadores))) {
            plat::Message("La tabla de distribución asigna la tarea " + tarea +
                          " a un procesador que no existe.");
            return false;
        }
        trabajo += std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
    }
    for (int k = 0; k < grafo->Aristas(); ++k) trabajo += std::max(grafo->Arista(k).coste, 0);
    if (trabajo > kTrabajoMaximo) {
        plat::Message("Los tiempos de las tareas son demasiado grandes para planificarlas.");
        return false;
    }
    return true;
}

void CAlgoritmoComunicaciones::PreparaGrafo() {
    const int n = n0_;
    const auto un = U(n);
    // Edges by destination, from the lists of CreaMatrices (increasing order).
    inicioPred_.assign(un + 1, 0);
    origenArista_.clear();
    destinoArista_.clear();
    for (int t = 0; t < n; ++t) {
        for (const int i : predecesores_[U(t)]) {
            origenArista_.push_back(i);
            destinoArista_.push_back(t);
        }
        inicioPred_[U(t) + 1] = static_cast<int>(origenArista_.size());
    }
    const std::size_t aristas = origenArista_.size();
    quitada_.assign(aristas, 0);
    procArista_.assign(aristas, 0);
    costeArista_.assign(aristas, 0);
    inicioSuc_.assign(un + 1, 0);
    for (std::size_t e = 0; e < aristas; ++e) {
        costeArista_[e] = CosteArista(origenArista_[e], destinoArista_[e]);
        ++inicioSuc_[U(origenArista_[e]) + 1];
    }
    for (std::size_t i = 0; i < un; ++i) inicioSuc_[i + 1] += inicioSuc_[i];
    sucArista_.assign(aristas, 0);
    {
        std::vector<int> lleno(inicioSuc_.begin(), inicioSuc_.end() - 1);
        for (std::size_t e = 0; e < aristas; ++e) {
            sucArista_[U(lleno[U(origenArista_[e])]++)] = static_cast<int>(e);
        }
    }

    // The closure as bit rows: those of CreaMatrices, or read from cierre
    // when the graph has a cycle.
    if (aciclico_ && Descendientes().size() == un * palabras_) {
        descPropias_.clear();
        filasDesc_ = Descendientes().data();
    } else {
        descPropias_.assign(un * palabras_, 0);
        const DatosMatriz& c = cierre->datos;
        for (std::size_t j = 0; j < un; ++j) {
            std::uint64_t* fila = &descPropias_[j * palabras_];
            for (std::size_t i = 0; i < un; ++i) {
                if (c[i + j * un] == 1) fila[i / 64] |= std::uint64_t{1} << (i % 64);
            }
        }
        filasDesc_ = descPropias_.data();
    }

    primeraPalabra_.assign(un, 0);
    finPalabra_.assign(un, 0);
    for (std::size_t i = 0; i < un; ++i) {
        const std::uint64_t* fila = &filasDesc_[i * palabras_];
        std::size_t a = 0;
        std::size_t b = palabras_;
        while (a < b && fila[a] == 0) ++a;
        while (b > a && fila[b - 1] == 0) --b;
        primeraPalabra_[i] = static_cast<int>(a);
        finPalabra_[i] = static_cast<int>(b);
    }
    // The closure by rows of ancestors, 64 x 64 bits at a time.
    ancestros_.assign(un * palabras_, 0);
    for (std::size_t bi = 0; bi < palabras_; ++bi) {
        for (std::size_t bj = 0; bj < palabras_; ++bj) {
            std::uint64_t a[64];
            bool vacio = true;
            for (std::size_t r = 0; r < 64; ++r) {
                const std::size_t i = bi * 64 + r;
                a[r] = i < un ? filasDesc_[i * palabras_ + bj] : 0;
                vacio = vacio && a[r] == 0;
            }
            if (vacio) continue;
            Traspone(a);
            for (std::size_t c = 0; c < 64 && bj * 64 + c < un; ++c) {
                ancestros_[(bj * 64 + c) * palabras_ + bi] = a[c];
            }
        }
    }
    salida_.assign(un, 0);
    mascaraSalida_.assign(palabras_, 0);
    mascaraOrigen_.assign(palabras_, 0);
    const TMatrizInt& sucesores = *nSucesores;
    for (int i = 0; i < n; ++i) {
        if (sucesores(i, 0) != 0) continue;
        salida_[U(i)] = 1;
        mascaraSalida_[U(i) / 64] |= std::uint64_t{1} << (U(i) % 64);
    }

    bueno_.assign(un, 0);
    for (const int i : orden_) {
        bool bueno = true;
        for (int e = inicioPred_[U(i)]; e < inicioPred_[U(i) + 1] && bueno; ++e) {
            const int p = origenArista_[U(e)];
            if (p != i && (bueno_[U(p)] == 0 || !Antes(p, i))) bueno = false;
        }
        bueno_[U(i)] = bueno ? 1 : 0;
    }
    maximo_.assign(un, 0);
    entrada_.assign(un, 0);

    // The successors again by place in orden_, for the passes over it.
    inicioOrdenSuc_.assign(un + 1, 0);
    ordenSuc_.clear();
    ordenSucPos_.clear();
    for (std::size_t q = 0; q < orden_.size(); ++q) {
        const int i = orden_[q];
        for (int e = inicioSuc_[U(i)]; e < inicioSuc_[U(i) + 1]; ++e) {
            const int d = destinoArista_[U(sucArista_[U(e)])];
            if (d != i) ordenSuc_.push_back(d);
        }
        for (std::size_t r = U(inicioOrdenSuc_[q]); r < ordenSuc_.size(); ++r) {
            ordenSucPos_.push_back(posicion_[U(ordenSuc_[r])]);
        }
        inicioOrdenSuc_[q + 1] = static_cast<int>(ordenSuc_.size());
    }
    salidas0_.clear();
    for (int i = 0; i < n; ++i) {
        if (salida_[U(i)] != 0) salidas0_.push_back(i);
    }
    primeras_.clear();
    enPrimeras_.assign(un, 0);
    epocaPrimeras_ = -1;
    umbral_ = kNinguna;
    rota_ = false;
    // Everything to work out at first.
    sucioFin_.assign(palabras_, ~std::uint64_t{0});
    if (un % 64 != 0) sucioFin_.back() = (std::uint64_t{1} << (un % 64)) - 1;
    sucioCom_.clear();
    sucioInicio_.clear();

    // Every task pending: a task is free when it has no predecessor.
    pendPred_.assign(un, 0);
    posLibre_.assign(un, -1);
    libres_.clear();
    for (int i = 0; i < n; ++i) {
        pendPred_[U(i)] = inicioPred_[U(i) + 1] - inicioPred_[U(i)];
        if (pendPred_[U(i)] == 0) PonLibre(i);
    }
}

void CAlgoritmoComunicaciones::Inicializa() {
    enCurso_ = false;
    tiempo = 0;
    matricesPorHacer_ = false;
    CreaMatrices();
    const int n = grafo != nullptr ? matriz.Filas() : 0;
    nTareas = n;
    n0_ = n;
    const int p = limiteCPU + limiteTAPI;
    const auto un = U(std::max(n, 0));
    for (std::vector<int>* v :
         {&fin_, &dur_, &ini_, &pend_, &prep_, &ret_, &adi_, &tipo_, &intr_}) {
        v->assign(un, 0);
    }
    filasFin_ = filasIni_ = filasInterr_ = n;
    interr_.assign(un, 0);
    interrMarcadas_.clear();
    reg_.Crear(n, 15);
    for (int i = 0; i < n; ++i) {
        reg_(i, 0) = 4;
        for (int c = 1; c <= 4; ++c) reg_(i, c) = -1;
    }
    regProc_.Crear(n, 16);
    coste_.Crear(n, p);
    filasPred_ = n;
    columnasPred_ = 2 * n;
    eventosPred_.clear();
    tareaProcesador.Crear(p, 1);
    for (int k = 0; k < p; ++k) tareaProcesador(k, 0) = -1;
    if (tabla) {
        tab_.Copia(*tabla);
    } else {
        tab_.Crear(0, 0);
    }
    costes_.assign(static_cast<std::size_t>(n), {});
    for (int k = 0; grafo != nullptr && k < grafo->Aristas(); ++k) {
        const TArista& a = grafo->Arista(k);
        if (a.origen < 0 || a.origen >= n) continue;
        auto& lista = costes_[static_cast<std::size_t>(a.origen)];
        // The first edge of a pair gives its cost.
        if (std::none_of(lista.begin(), lista.end(),
                         [&a](const auto& e) { return e.first == a.destino; })) {
            lista.emplace_back(a.destino, a.coste);
        }
    }
    comOrigen_.clear();
    comDestino_.clear();
    comDesde_.assign(un, {});
    comHacia_.assign(un, {});
    listas_.clear();
    std::fill(std::begin(preparadasTipo_), std::end(preparadasTipo_), 0);
    posLista_.assign(un, -1);
    libres_.clear();
    posLibre_.assign(un, -1);
    ++epoca_;
    mejor_.assign(un, -1);
    epocaMejor_.assign(un, -1);
    comEpoca_.clear();
    epocaOrdenadas_ = -1;
    ordenadas_.clear();
    grupo_.assign(un, -1);
    sello_.assign(un, 0);
    esperaTareas_.clear();
    esperaTiempo_ = -1;
    salidas_.clear();
    ++versionProc_;
    versionSalidas_ = -1;
    versionTarea_.assign(un, 0);
    menores_.assign(un, Menor{0, -1, 0, 0});
    filaLibre_.assign(un * U(std::max(p, 0)), 0);
    versionFila_.assign(un, -1);
    maximoLibre_.assign(un, 0);
    llenas_.assign((un + 63) / 64, 0);
    palabraLlena_ = 0;
    altas_.clear();
    altaVersion_.assign(un, kSinVersion);
    cicloLleno_ = -1;
    mejorAlta_ = MejorAlta{};
    tocadas_.clear();
    ocupado_.assign(U(std::max(p, 0)), 0);
    ocupadoTareas_.clear();
    ordenGrupo_ = OrdenGrupo{};
    libresCPU_ = limiteCPU;
    libresTAPI_ = limiteTAPI;
    todosOcupados_ = p <= 0;
    patron_ = p > 63 ? (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(versionProc_) : 0;
    costeF_.assign(U(std::max(p, 0)), 0);
    enCurso_ = true;
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        // A negative time read from a file counts as none.
        dur_[U(i)] = std::max(tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
        pend_[U(i)] = 1;
        tipo_[U(i)] = d.tipo == "CPU" ? 0 : d.tipo == "CPU/TAPI" ? 1 : 2;
        intr_[U(i)] = d.interrumpible != 0 ? 1 : 0;
    }
    OrdenaTareas();
    PreparaGrafo();
    CalculaPrioridades();
    // Work after each task, on each kind: the tails of the cost per processor.
    std::vector<int> cola(2 * un, 0);
    for (auto k = orden_.rbegin(); k != orden_.rend(); ++k) {
        const int i = *k;
        int tc = 0;
        int tt = 0;
        for (int e = inicioSuc_[U(i)]; e < inicioSuc_[U(i) + 1]; ++e) {
            const int s = destinoArista_[U(sucArista_[U(e)])];
            if (!Antes(i, s)) continue;
            tc = std::max(tc, cola[2 * U(s)]);
            tt = std::max(tt, cola[2 * U(s) + 1]);
        }
        std::int32_t* fila = coste_.Fila(i);
        for (int q = 0; q < p; ++q) fila[q] = EsCPU(q) ? tc : tt;
        cola[2 * U(i)] = tc + (tab_.Valor(i, 0) > 0 ? dur_[U(i)] : 0);
        cola[2 * U(i) + 1] = tt + (tab_.Valor(i, 1) > 0 ? dur_[U(i)] : 0);
    }
}

void CAlgoritmoComunicaciones::CalculaPrioridades() {
    const int n = nTareas;
    if (n < 1 || !cierre) return;
    filasFin_ = std::max(filasFin_, n);
    filasIni_ = std::max(filasIni_, n);
    if (aciclico_) {
        PrioridadesAciclico();
        return;
    }
    // The candidates of the choice change their order.
    ++epoca_;
    comEpoca_.clear();
    // The largest finish over the ancestors placed before a task: over its
    // predecessors' own largest ones when its ancestors all come before it,
    // else read from its closure.
    for (const int i : orden_) {
        int d = 0;
        if (bueno_[U(i)] != 0) {
            for (int e = inicioPred_[U(i)]; e < inicioPred_[U(i) + 1]; ++e) {
                const int j = origenArista_[U(e)];
                if (j != i) d = std::max(d, maximo_[U(j)]);
            }
        } else {
            for (int j = 0; j < n0_; ++j) {
                if (Desciende0(j, i) && Antes(j, i)) d = std::max(d, fin_[U(j)]);
            }
        }
        fin_[U(i)] = ret_[U(i)] + dur_[U(i)] + adi_[U(i)] + d;
        maximo_[U(i)] = std::max(fin_[U(i)], d);
    }
    // A communication follows its origin, the origin's ancestors and the
    // communications to the origin made before it.
    for (int k = n0_; k < n; ++k) {
        const int o = comOrigen_[U(k - n0_)];
        int d = 0;
        if (bueno_[U(o)] != 0) {
            d = maximo_[U(o)];
        } else {
            d = std::max(d, fin_[U(o)]);
            for (int j = 0; j < n0_; ++j) {
                if (Desciende0(j, o)) d = std::max(d, fin_[U(j)]);
            }
        }
        for (const int c : comHacia_[U(o)]) {
            if (c >= k) break;
            d = std::max(d, fin_[U(c)]);
        }
        fin_[U(k)] = ret_[U(k)] + dur_[U(k)] + adi_[U(k)] + d;
    }
    for (int i = 0; i < n; ++i) ini_[U(i)] = fin_[U(i)] - dur_[U(i)];
    filasFin_ = std::max(filasFin_, n);
    filasIni_ = std::max(filasIni_, n);
}

void CAlgoritmoComunicaciones::Retrasa(int tarea, int espera) {
    ret_[U(tarea)] += espera;
    MarcaTiempo(tarea);
    FijaPreparada(tarea, 0);
}

int CAlgoritmoComunicaciones::TiempoRestante(int tarea) {
    if (tarea < 0) return 0;
    // Never negative: a wait does not move the clock backwards.
    return std::max(0, dur_[U(tarea)] + reg_(tarea, reg_(tarea, 0)) - tiempo);
}

void CAlgoritmoComunicaciones::FijaPendiente(int t, int v) {
    if (pend_[U(t)] == v) return;
    pend_[U(t)] = v;
    if (t >= n0_) return;
    if (v == 0) QuitaLibre(t);
    // The successors in matriz count their pending predecessors.
    for (int e = inicioSuc_[U(t)]; e < inicioSuc_[U(t) + 1]; ++e) {
        const auto a = U(sucArista_[U(e)]);
        if (quitada_[a] != 0) continue;
        const int s = destinoArista_[a];
        if (v == 0) {
            if (--pendPred_[U(s)] == 0) {
                if (pend_[U(s)] == 1) PonLibre(s);
                RevisaSalida(s);
            }
        } else if (pendPred_[U(s)]++ == 0) {
            QuitaLibre(s);
            RevisaSalida(s);
        }
    }
    if (v != 0 && pendPred_[U(t)] == 0) PonLibre(t);
    RevisaSalida(t);
}

void CAlgoritmoComunicaciones::FijaPreparada(int t, int v) {
    if (prep_[U(t)] == v) return;
    prep_[U(t)] = v;
    if (t >= n0_) return;
    if (v != 0) {
        posLista_[U(t)] = static_cast<int>(listas_.size());
        listas_.push_back(t);
        ++preparadasTipo_[tipo_[U(t)]];
    } else if (posLista_[U(t)] != -1) {
        --preparadasTipo_[tipo_[U(t)]];
        const int k = posLista_[U(t)];
        const int ultima = listas_.back();
        listas_[U(k)] = ultima;
        posLista_[U(ultima)] = k;
        listas_.pop_back();
        posLista_[U(t)] = -1;
    }
    if (epocaOrdenadas_ == epoca_) {
        if (v != 0) {
            InsertaOrdenada(t);
        } else {
            QuitaOrdenada(t);
        }
    }
    if (v != 0) {
        tocadas_.push_back(t);
        ++cambiosGrupo_;
    }
}

void CAlgoritmoComunicaciones::PonLibre(int t) {
    if (posLibre_[U(t)] != -1) return;
    for (int e = inicioPred_[U(t)]; e < inicioPred_[U(t) + 1]; ++e) {
        const int j = origenArista_[U(e)];
        if (j != t && pend_[U(j)] == 1) Rompe();
    }
    posLibre_[U(t)] = static_cast<int>(libres_.size());
    libres_.push_back(t);
}

void CAlgoritmoComunicaciones::QuitaLibre(int t) {
    const int k = posLibre_[U(t)];
    if (k == -1) return;
    const int ultima = libres_.back();
    libres_[U(k)] = ultima;
    posLibre_[U(ultima)] = k;
    libres_.pop_back();
    posLibre_[U(t)] = -1;
}

void CAlgoritmoComunicaciones::Termina(int f, int i) {
    const int p = limiteCPU + limiteTAPI;
    if (f < n0_) {
        // Every other processor: there the successor would pay the edge.
        for (int e = inicioSuc_[U(f)]; e < inicioSuc_[U(f) + 1]; ++e) {
            const auto a = U(sucArista_[U(e)]);
            procArista_[a] = i;
            const int coste = costeArista_[a];
            if (coste == 0) continue;
            for (int k = 0; k < p; ++k) {
                if (k != i) Suma(destinoArista_[a], k, coste);
            }
            Toca(destinoArista_[a]);
        }
    }
    eventosPred_.push_back({f, i, nTareas, 0});
}

void CAlgoritmoComunicaciones::MarcaTiempo(int t) {
    if (t < 0) return;
    if (t < n0_) {
        const auto q = U(posicion_[U(t)]);
        sucioFin_[q / 64] |= std::uint64_t{1} << (q % 64);
        return;
    }
    const auto c = U(t - n0_);
    if (sucioCom_.size() <= c / 64) sucioCom_.resize(c / 64 + 1, 0);
    sucioCom_[c / 64] |= std::uint64_t{1} << (c % 64);
}

void CAlgoritmoComunicaciones::PrioridadesAciclico() {
    const int n = nTareas;
    bool cambia = false;
    // In order: a task after its ancestors, the largest finish over them
    // being the largest over its predecessors' own largest ones (entrada_,
    // raised as they rise: no time goes down in an acyclic graph). A task
    // marked later in the sweep always comes after the present one.
    std::uint64_t* const sucio = sucioFin_.data();
    const int* const orden = orden_.data();
    const int* const inicioSuc = inicioOrdenSuc_.data();
    const int* const sucPos = ordenSucPos_.data();
    const int* const suc = ordenSuc_.data();
    int* const entrada = entrada_.data();
    const int* const ret = ret_.data();
    const int* const dur = dur_.data();
    const int* const adi = adi_.data();
    const char* const salida = salida_.data();
    const std::uint64_t* const origen = mascaraOrigen_.data();
    int* const fin = fin_.data();
    int* const ini = ini_.data();
    int* const maximo = maximo_.data();
    for (std::size_t w = 0; w < sucioFin_.size(); ++w) {
        while (sucio[w] != 0) {
            const auto q = w * 64 + static_cast<std::size_t>(__builtin_ctzll(sucio[w]));
            sucio[w] &= sucio[w] - 1;
            const auto i = U(orden[q]);
            const int d = entrada[i];
            const int f = ret[i] + dur[i] + adi[i] + d;
            ini[i] = f - dur[i];
            if (f != fin[i]) {
                fin[i] = f;
                // An exit task is a candidate.
                if (salida[i] != 0) {
                    cambia = true;
                    // Below the highest and not among them: nothing to do.
                    if (epocaPrimeras_ != -1 &&
                        (enPrimeras_[i] != 0 || Clave(static_cast<int>(i)) > umbral_) &&
                        Elegible(static_cast<int>(i))) {
                        ConsideraPrimera(static_cast<int>(i));
                    }
                }
            }
            const int m = std::max(f, d);
            if (m == maximo[i]) continue;
            maximo[i] = m;
            for (int r = inicioSuc[q]; r < inicioSuc[q + 1]; ++r) {
                int& e = entrada[suc[r]];
                if (m <= e) continue;
                e = m;
                const auto s = U(sucPos[r]);
                sucio[s / 64] |= std::uint64_t{1} << (s % 64);
            }
            if (((origen[i / 64] >> (i % 64)) & 1u) != 0) {
                for (const int c : comDesde_[i]) MarcaTiempo(n0_ + c);
            }
        }
    }
    // A communication follows its origin, the origin's ancestors and the
    // communications to the origin made before it; those made later from
    // its destination follow it.
    for (std::size_t w = 0; w < sucioCom_.size(); ++w) {
        while (sucioCom_[w] != 0) {
            const auto c = w * 64 + static_cast<std::size_t>(__builtin_ctzll(sucioCom_[w]));
            sucioCom_[w] &= sucioCom_[w] - 1;
            const int k = n0_ + static_cast<int>(c);
            if (k >= n) continue;
            const int o = comOrigen_[c];
            int d = maximo_[U(o)];
            for (const int x : comHacia_[U(o)]) {
                if (x >= k) break;
                d = std::max(d, fin_[U(x)]);
            }
            const int f = ret_[U(k)] + dur_[U(k)] + adi_[U(k)] + d;
            ini_[U(k)] = f - dur_[U(k)];
            if (f == fin_[U(k)]) continue;
            fin_[U(k)] = f;
            cambia = true;
            if (epocaPrimeras_ != -1) ConsideraPrimera(k);
            for (const int x : comDesde_[U(comDestino_[c])]) {
                if (U(x) > c) MarcaTiempo(n0_ + x);
            }
        }
    }
    for (const int t : sucioInicio_) ini_[U(t)] = fin_[U(t)] - dur_[U(t)];
    sucioInicio_.clear();
    // The candidates of the choice change their order.
    if (cambia) {
        ++epoca_;
        comEpoca_.clear();
    }
}

void CAlgoritmoComunicaciones::AvanzaReloj(int objetivo) {
    const int p = limiteCPU + limiteTAPI;
    // The clock never moves backwards: a target already past is the present.
    objetivo = std::max(objetivo, tiempo);
    for (;;) {
        int proximo = kInfinito;
        for (int k = 0; k < p; ++k) {
            const int f = tareaProcesador.datos[U(k)];
            if (f != -1) proximo = std::min(proximo, fin_[U(f)]);
        }
        if (objetivo < proximo) {
            tiempo = objetivo;
            return;
        }
        if (proximo == kInfinito) return;
        tiempo = proximo;
        int ocupados = 0;
        for (int i = 0; i < p; ++i) {
            const int f = tareaProcesador(i, 0);
            if (f == -1) continue;
            filasFin_ = std::max(filasFin_, f + 1);
            if (fin_[U(f)] != proximo) {
                ++ocupados;
                continue;
            }
            reg_(f, reg_(f, 0) + 1) = tiempo;
            const int tipo = tipo_[U(f)];
            if (EsCPU(i)) {
                reg_(f, 0) += tipo == 0 ? 2 : tipo == 3 ? 1 : 0;
            } else {
                reg_(f, 0) += tipo == 4 ? 1 : 2;
            }
            tareaProcesador(i, 0) = -1;
            Termina(f, i);
        }
        if (ocupados == 0 || (objetivo != kInfinito && proximo >= objetivo)) return;
    }
}

int CAlgoritmoComunicaciones::Desaloja(int p) {
    const int r = tareaProcesador(p, 0);
    // No task there: nothing of it to change.
    if (r < 0) return tiempo == 0 ? 0 : 1;
    const int k = reg_(r, 0);
    const int s = reg_(r, k);
    if (s == tiempo) return 0;
    // A communication in progress is not displaced: the task that needs its
    // processor waits for it. Displaced, it could only resume on one of the
    // two processors it needs, and would wait for ever.
    if (grafo != nullptr && r >= grafo->Nodos()) return 0;
    reg_(r, k + 1) = tiempo;
    // A communication ends on both of its processors.
    if (tipo_[U(r)] >= 3) reg_(r, k + 2) = tiempo;
    reg_(r, 0) += 4;
    reg_(r, k + 4) = tiempo;
    FijaPendiente(r, 1);
    for (int e = inicioSuc_[U(r)]; e < inicioSuc_[U(r) + 1]; ++e) {
        const int x = destinoArista_[U(sucArista_[U(e)])];
        if (x != r && (pend_[U(x)] == 0 || pendPred_[U(x)] == 0)) Rompe();
    }
    FijaPreparada(r, 1);
    ret_[U(r)] += tiempo - s;
    for (int j = 0; j < limiteCPU + limiteTAPI; ++j) {
        if (j != p && EsCPU(j) == EsCPU(p)) Suma(r, j, kImposible);
    }
    // A task on two processors leaves both: kept on the other, it would be
    // made to wait for itself, with no time left, forever.
    for (int q = 0; q < limiteCPU + limiteTAPI; ++q) {
        if (tareaProcesador(q, 0) == r) tareaProcesador(q, 0) = -1;
    }
    dur_[U(r)] -= tiempo - s;
    esperaTiempo_ = -1;
    Toca(r);
    MarcaTiempo(r);
    sucioInicio_.push_back(r);
    if (interr_[U(r)] == 0) interrMarcadas_.push_back(r);
    interr_[U(r)] = 1;
    return 1;
}

int CAlgoritmoComunicaciones::PreparaCiclo() {
    const int n = nTareas;
    const int p = limiteCPU + limiteTAPI;
    for (const int i : interrMarcadas_) interr_[U(i)] = 0;
    interrMarcadas_.clear();
    filasInterr_ = n;
    for (;;) {
        for (const int i : listas_) {
            prep_[U(i)] = 0;
            posLista_[U(i)] = -1;
        }
        listas_.clear();
        std::fill(std::begin(preparadasTipo_), std::end(preparadasTipo_), 0);
        epocaOrdenadas_ = -1;
        versionSalidas_ = -1;
        ++ciclo_;
        tocadas_.clear();
        // The free pending tasks of the smallest earliest start.
        int minimo = kInfinito;
        for (const int i : libres_) minimo = std::min(minimo, ini_[U(i)]);
        for (const int i : libres_) {
            if (ini_[U(i)] != minimo) continue;
            prep_[U(i)] = 1;
            posLista_[U(i)] = static_cast<int>(listas_.size());
            listas_.push_back(i);
            ++preparadasTipo_[tipo_[U(i)]];
        }
        int cuenta = static_cast<int>(listas_.size());
        AvanzaReloj(minimo);
        bool interrumpidas = false;
        for (int q = 0; q < p; ++q) {
            const int r = tareaProcesador(q, 0);
            if (r != -1 && intr_[U(r)] == 1 && Desaloja(q) == 1) {
                ++cuenta;
                interrumpidas = true;
            }
        }
        if (!interrumpidas) return cuenta;
        CalculaPrioridades();
    }
}

bool CAlgoritmoComunicaciones::Ancestro(int f, int e) const {
    if (e < n0_) return Desciende0(f, e);
    const int o = comOrigen_[U(e - n0_)];
    return f == o || Desciende0(f, o);
}

bool CAlgoritmoComunicaciones::Supera(int e, int b) const {
    return fin_[U(e)] > fin_[U(b)] || (fin_[U(e)] == fin_[U(b)] && e < b);
}

int CAlgoritmoComunicaciones::MejorDescendiente(int f) {
    if (epocaMejor_[U(f)] == epoca_) return mejor_[U(f)];
    int mejor = -1;
    auto considera = [&](int e) {
        if (mejor == -1 || Supera(e, mejor)) mejor = e;
    };
    auto comunicaciones = [&](int o) {
        for (const int c : comDesde_[U(o)]) considera(n0_ + c);
    };
    // The exit tasks below f, and the communications from f or from a task below it.
    const std::uint64_t* fila = &filasDesc_[U(f) * palabras_];
    for (auto w = U(primeraPalabra_[U(f)]); w < U(finPalabra_[U(f)]); ++w) {
        for (std::uint64_t b = fila[w] & (mascaraSalida_[w] | mascaraOrigen_[w]); b != 0;
             b &= b - 1) {
            const int d = static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b)));
            if (salida_[U(d)] != 0) considera(d);
            comunicaciones(d);
        }
    }
    comunicaciones(f);
    epocaMejor_[U(f)] = epoca_;
    mejor_[U(f)] = mejor;
    return mejor;
}

void CAlgoritmoComunicaciones::CostesDe(int f, std::vector<int>& coste) {
    const int p = limiteCPU + limiteTAPI;
    if (prep_[U(f)] == 0) {
        std::fill(coste.begin(), coste.end(), -kImposible);
        return;
    }
    const int* const libre = FilaLibre(f);
    for (int k = 0; k < p; ++k) coste[U(k)] = ocupado_[U(k)] != 0 ? -kImposible : libre[k];
}

const int* CAlgoritmoComunicaciones::FilaLibre(int f) {
    const int p = limiteCPU + limiteTAPI;
    // The costs as if every processor were free, while the task's stay.
    int* const libre = &filaLibre_[U(f) * U(p)];
    if (versionFila_[U(f)] != versionTarea_[U(f)]) {
        versionFila_[U(f)] = versionTarea_[U(f)];
        const int tipo = tipo_[U(f)];
        const std::int32_t* fila = coste_.Fila(f);
        for (int k = 0; k < p; ++k) {
            int c = fila[k];
            if (EsCPU(k) ? tipo != 2 : tipo != 0) {
                c = static_cast<int>(
                    std::min<std::int64_t>(std::int64_t{c} + dur_[U(f)], kCosteTope));
            }
            libre[k] = c;
        }
        // A CPU/TAPI task runs on the processors of its first predecessors
        // that have them.
        for (int c = 0; tipo == 1 && c < 2; ++c) {
            for (int e = inicioPred_[U(f)]; e < inicioPred_[U(f) + 1]; ++e) {
                if (quitada_[U(e)] != 0) continue;
                const int j = origenArista_[U(e)];
                if (tab_.Valor(j, c) < 2) continue;
                const int fijo = tab_.Valor(j, c) - 2;
                for (int k = 0; k < p; ++k) {
                    if (EsCPU(k) == (c == 0) && k != fijo) libre[k] = -kImposible;
                }
                break;
            }
        }
        int mayor = -kImposible;
        for (int k = 0; k < p; ++k) mayor = std::max(mayor, libre[k]);
        maximoLibre_[U(f)] = mayor;
    }
    return libre;
}

namespace {
constexpr std::size_t kPrimeras = 32;
// Below so many words of closure bits a task's candidate is read from them.
constexpr int kPocasPalabras = 16;
}  // namespace

void CAlgoritmoComunicaciones::CalculaPrimeras() {
    for (const int e : primeras_) enPrimeras_[U(e)] = 0;
    primeras_.clear();
    umbral_ = kNinguna;
    for (const int e : salidas0_) {
        if (Elegible(e)) ConsideraPrimera(e);
    }
    for (int k = n0_; k < nTareas; ++k) ConsideraPrimera(k);
    epocaPrimeras_ = epoca_;
}

void CAlgoritmoComunicaciones::ConsideraPrimera(int e) {
    QuitaPrimera(e);
    if (Clave(e) <= umbral_) return;
    primeras_.insert(std::upper_bound(primeras_.begin(), primeras_.end(), e,
                                      [this](int a, int b) { return Supera(a, b); }),
                     e);
    enPrimeras_[U(e)] = 1;
    if (primeras_.size() <= kPrimeras) return;
    umbral_ = Clave(primeras_.back());
    enPrimeras_[U(primeras_.back())] = 0;
    primeras_.pop_back();
}

void CAlgoritmoComunicaciones::QuitaPrimera(int e) {
    if (enPrimeras_[U(e)] == 0) return;
    enPrimeras_[U(e)] = 0;
    primeras_.erase(std::find(primeras_.begin(), primeras_.end(), e));
}

bool CAlgoritmoComunicaciones::Elegible(int e) const {
    if (e >= n0_) return true;
    if (salida_[U(e)] == 0) return false;
    return rota_ || !aciclico_ || (pend_[U(e)] == 1 && pendPred_[U(e)] > 0);
}

void CAlgoritmoComunicaciones::RevisaSalida(int e) {
    if (!aciclico_ || epocaPrimeras_ == -1 || e >= n0_ || salida_[U(e)] == 0) return;
    // A change of order is seen where the order changes.
    if (!Elegible(e)) {
        QuitaPrimera(e);
    } else if (enPrimeras_[U(e)] == 0) {
        ConsideraPrimera(e);
    }
}

void CAlgoritmoComunicaciones::Rompe() {
    if (rota_) return;
    rota_ = true;
    epocaPrimeras_ = -1;
}

int CAlgoritmoComunicaciones::Grupo(int f) {
    // Nothing below f and no communication from it: no candidate.
    const bool nada = primeraPalabra_[U(f)] == finPalabra_[U(f)];
    if (nada && comDesde_[U(f)].empty()) return -1;
    // The first of the highest candidates below f, when there is one, is the
    // best of all below it; else every candidate below f is looked at (at
    // once when those are few).
    if (epocaMejor_[U(f)] != epoca_ && finPalabra_[U(f)] - primeraPalabra_[U(f)] > kPocasPalabras) {
        // Kept up to date in an acyclic graph once worked out, and filled
        // again when few are left.
        if (epocaPrimeras_ == -1 || (!aciclico_ && epocaPrimeras_ != epoca_) ||
            (primeras_.size() < kPrimeras / 2 && umbral_ != kNinguna)) {
            CalculaPrimeras();
        }
        int primera = -1;
        for (const int e : primeras_) {
            if (nada) break;
            if (Ancestro(f, e)) {
                primera = e;
                break;
            }
        }
        if (primera != -1) {
            mejor_[U(f)] = primera;
            epocaMejor_[U(f)] = epoca_;
        }
    }
    int mejor = MejorDescendiente(f);
    for (const int k : comEpoca_) {
        if (Ancestro(f, k) && (mejor == -1 || Supera(k, mejor))) mejor = k;
    }
    return mejor;
}

void CAlgoritmoComunicaciones::OrdenaPreparadas() {
    ++cambiosGrupo_;
    // The tasks with many tasks below them and no candidate yet look for it
    // among the highest candidates all at once: each candidate's row of
    // ancestors is read once for all of them.
    porBuscar_.clear();
    for (const int f : listas_) {
        if (epocaMejor_[U(f)] != epoca_ &&
            finPalabra_[U(f)] - primeraPalabra_[U(f)] > kPocasPalabras) {
            porBuscar_.push_back(f);
        }
    }
    // Without the rows of ancestors (let go at the end of a run) each task
    // looks for its candidate alone, in Grupo, with the same result.
    if (!porBuscar_.empty() && !ancestros_.empty()) {
        if (epocaPrimeras_ == -1 || (!aciclico_ && epocaPrimeras_ != epoca_) ||
            (primeras_.size() < kPrimeras / 2 && umbral_ != kNinguna)) {
            CalculaPrimeras();
        }
        for (const int e : primeras_) {
            if (porBuscar_.empty()) break;
            const int o = e < n0_ ? e : comOrigen_[U(e - n0_)];
            const std::uint64_t* fila = &ancestros_[U(o) * palabras_];
            for (std::size_t k = 0; k < porBuscar_.size();) {
                const auto f = U(porBuscar_[k]);
                if ((e >= n0_ && f == U(o)) || ((fila[f / 64] >> (f % 64)) & 1u) != 0) {
                    mejor_[f] = e;
                    epocaMejor_[f] = epoca_;
                    porBuscar_[k] = porBuscar_.back();
                    porBuscar_.pop_back();
                } else {
                    ++k;
                }
            }
        }
    }
    // Only tasks with a candidate: the others are chosen among the exit tasks.
    ordenadas_.clear();
    for (const int f : listas_) {
        grupo_[U(f)] = Grupo(f);
        ++sello_[U(f)];
        if (grupo_[U(f)] != -1) ordenadas_.push_back({Clave(grupo_[U(f)]), f, sello_[U(f)]});
    }
    std::sort(ordenadas_.begin(), ordenadas_.end());
    epocaOrdenadas_ = epoca_;
}

void CAlgoritmoComunicaciones::InsertaOrdenada(int f) {
    ++cambiosGrupo_;
    grupo_[U(f)] = Grupo(f);
    ++sello_[U(f)];
    if (grupo_[U(f)] == -1) return;
    const Preparada e{Clave(grupo_[U(f)]), f, sello_[U(f)]};
    ordenadas_.insert(std::upper_bound(ordenadas_.begin(), ordenadas_.end(), e), e);
}

void CAlgoritmoComunicaciones::QuitaOrdenada(int f) {
    ++sello_[U(f)];
}

void CAlgoritmoComunicaciones::Menores(int f, int* dc, int* dt) {
    // Every processor busy: no cost of any is positive.
    if (todosOcupados_) {
        *dc = *dt = kImposible;
        return;
    }
    Menor& m = menores_[U(f)];
    if (m.patron == patron_ && m.version == versionTarea_[U(f)]) {
        *dc = m.dc;
        *dt = m.dt;
        return;
    }
    // The smaller positive cost of each kind over the free processors, as
    // CostesDe gives them (a task not ready has none).
    int c = -1;
    int t = -1;
    if (prep_[U(f)] != 0) {
        const int* const libre = FilaLibre(f);
        const char* const ocupado = ocupado_.data();
        for (int k = 0; k < limiteCPU; ++k) {
            const int x = libre[k];
            if (ocupado[k] != 0 || x <= 0) continue;
            if (c == -1 || x < c) c = x;
        }
        for (int k = limiteCPU; k < limiteCPU + limiteTAPI; ++k) {
            const int x = libre[k];
            if (ocupado[k] != 0 || x <= 0) continue;
            if (t == -1 || x < t) t = x;
        }
    }
    *dc = c == -1 ? kImposible : c;
    *dt = t == -1 ? kImposible : t;
    m = Menor{patron_, versionTarea_[U(f)], *dc, *dt};
}

void CAlgoritmoComunicaciones::MiraProcesadores() {
    if (std::equal(ocupadoTareas_.begin(), ocupadoTareas_.end(), tareaProcesador.datos.begin(),
                   tareaProcesador.datos.end())) {
        return;
    }
    ocupadoTareas_.assign(tareaProcesador.datos.begin(), tareaProcesador.datos.end());
    bool cambia = false;
    for (std::size_t k = 0; k < ocupado_.size(); ++k) {
        const char o = tareaProcesador.datos[k] != -1 ? 1 : 0;
        cambia |= o != ocupado_[k];
        ocupado_[k] = o;
    }
    if (!cambia) return;
    libresCPU_ = 0;
    libresTAPI_ = 0;
    for (std::size_t k = 0; k < ocupado_.size(); ++k) {
        if (ocupado_[k] == 0) ++(EsCPU(static_cast<int>(k)) ? libresCPU_ : libresTAPI_);
    }
    ++versionProc_;
    todosOcupados_ = std::find(ocupado_.begin(), ocupado_.end(), 0) == ocupado_.end();
    if (ocupado_.size() > 63) {
        patron_ = (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(versionProc_);
        return;
    }
    patron_ = 0;
    for (std::size_t k = 0; k < ocupado_.size(); ++k) {
        patron_ |= static_cast<std::uint64_t>(ocupado_[k]) << k;
    }
}

void CAlgoritmoComunicaciones::OrdenaGrupo(std::int64_t clave) {
    OrdenGrupo& g = ordenGrupo_;
    std::vector<Miembro>& grupo = g.miembros;
    // The scan above takes the first task of the highest larger cost v
    // (whatever came before it); the others are never taken while one of v
    // is there. Among those of v it then takes a task with v on the other
    // kind than the taken one whenever one comes, and one with v on the same
    // kind when its other cost is smaller; one with v on both kinds only
    // first. So, while their costs stay, the tasks are chosen by larger cost
    // from the highest; within one, the runs of tasks with v on the same
    // kind, in the order of the scan, from the last run, each by its other
    // cost (the earlier on ties); then those with v on both, in order.
    auto mayor = [](const Miembro& m) { return std::max(m.dc, m.dt); };
    // Sorted with the place of the scan on ties: stable, without a buffer.
    std::sort(grupo.begin(), grupo.end(), [&mayor](const Miembro& a, const Miembro& b) {
        return mayor(a) != mayor(b) ? mayor(a) > mayor(b) : a.lugar < b.lugar;
    });
    g.tareas.clear();
    std::vector<Miembro>& tramo = tramo_;
    std::vector<std::pair<std::size_t, std::size_t>>& tramos = tramos_;
    for (std::size_t k = 0; k < grupo.size();) {
        const int v = mayor(grupo[k]);
        std::size_t fin = k;
        while (fin < grupo.size() && mayor(grupo[fin]) == v) ++fin;
        // The runs, as ranges of `tramo`.
        tramo.clear();
        tramos.clear();
        int lado = -1;
        for (std::size_t i = k; i < fin; ++i) {
            const Miembro& m = grupo[i];
            if (m.dc == m.dt) continue;
            const int este = m.dc == v ? 0 : 1;
            if (este != lado) tramos.emplace_back(tramo.size(), tramo.size());
            lado = este;
            tramo.push_back(m);
            ++tramos.back().second;
        }
        auto otro = [](const Miembro& m) { return std::min(m.dc, m.dt); };
        for (auto t = tramos.rbegin(); t != tramos.rend(); ++t) {
            const auto desde = tramo.begin() + static_cast<std::ptrdiff_t>(t->first);
            const auto hasta = tramo.begin() + static_cast<std::ptrdiff_t>(t->second);
            std::sort(desde, hasta, [&otro](const Miembro& a, const Miembro& b) {
                return otro(a) != otro(b) ? otro(a) < otro(b) : a.lugar < b.lugar;
            });
            for (auto m = desde; m != hasta; ++m) g.tareas.push_back(m->entrada);
        }
        for (std::size_t i = k; i < fin; ++i) {
            if (grupo[i].dc == grupo[i].dt) g.tareas.push_back(grupo[i].entrada);
        }
        k = fin;
    }
    g.siguiente = 0;
    g.vale = true;
    g.clave = clave;
    g.versionProc = versionProc_;
    g.epoca = epocaOrdenadas_;
    g.cambios = cambiosGrupo_;
}

void CAlgoritmoComunicaciones::Toca(int t) {
    ++cambiosGrupo_;
    if (t < 0 || t >= n0_) return;
    ++versionTarea_[U(t)];
    tocadas_.push_back(t);
}

void CAlgoritmoComunicaciones::CambiaTabla(std::int32_t& x, int t, int c, int v) {
    x = v;
    // A CPU/TAPI successor runs where its first predecessors ran.
    if (c > 1 || t < 0 || t >= n0_) return;
    for (int e = inicioSuc_[U(t)]; e < inicioSuc_[U(t) + 1]; ++e) {
        const int s = destinoArista_[U(sucArista_[U(e)])];
        if (tipo_[U(s)] == 1) Toca(s);
    }
}

void CAlgoritmoComunicaciones::AnotaSalida(int f) {
    const auto u = U(f);
    FilaLibre(f);
    if (maximoLibre_[u] <= kImposible) {
        llenas_[u / 64] |= std::uint64_t{1} << (u % 64);
        palabraLlena_ = std::max(palabraLlena_, u / 64 + 1);
        return;
    }
    llenas_[u / 64] &= ~(std::uint64_t{1} << (u % 64));
    if (altaVersion_[u] == versionTarea_[u]) return;
    altaVersion_[u] = versionTarea_[u];
    altas_.emplace_back(f, versionTarea_[u]);
    ++cambiosAltas_;
}

int CAlgoritmoComunicaciones::MejorSalidaLlena() {
    if (cicloLleno_ != ciclo_) {
        std::fill(llenas_.begin(), llenas_.begin() + static_cast<std::ptrdiff_t>(palabraLlena_), 0);
        palabraLlena_ = 0;
        for (const auto& [f, version] : altas_) altaVersion_[U(f)] = kSinVersion;
        altas_.clear();
        ++cambiosAltas_;
        cicloLleno_ = ciclo_;
        for (const int f : listas_) {
            if (salida_[U(f)] != 0) AnotaSalida(f);
        }
    }
    for (const int f : tocadas_) {
        if (prep_[U(f)] == 1 && salida_[U(f)] != 0) AnotaSalida(f);
    }
    // The touched tasks are gone: the other list is made again when needed.
    tocadas_.clear();
    versionSalidas_ = -1;
    // The best of those with a cost above kImposible: kept while it stays
    // ready with its costs, the busy processors and the list.
    MejorAlta& a = mejorAlta_;
    const bool sigue = a.versionProc == versionProc_ && a.cambios == cambiosAltas_ &&
                       (a.tarea == -1 || (prep_[U(a.tarea)] == 1 &&
                                          altaVersion_[U(a.tarea)] == versionTarea_[U(a.tarea)]));
    if (!sigue) {
        std::size_t quedan = 0;
        Salida mejor{0, -1, 0, 0};
        for (const auto& [f, version] : altas_) {
            const auto u = U(f);
            if (version != altaVersion_[u]) continue;
            if (version != versionTarea_[u] || prep_[u] != 1) {
                altaVersion_[u] = kSinVersion;
                continue;
            }
            altas_[quedan++] = {f, version};
            int dc = 0;
            int dt = 0;
            Menores(f, &dc, &dt);
            const Salida s{std::max(dc, dt), f, 0, 0};
            if (mejor.tarea == -1 || mejor < s) mejor = s;
        }
        if (quedan != altas_.size()) {
            altas_.resize(quedan);
            ++cambiosAltas_;
        }
        a = MejorAlta{mejor.tarea, mejor.valor, versionProc_, cambiosAltas_};
    }
    // The last of the others still ready.
    int ultima = -1;
    while (palabraLlena_ > 0 && ultima == -1) {
        std::uint64_t& w = llenas_[palabraLlena_ - 1];
        while (w != 0) {
            const int b = 63 - __builtin_clzll(w);
            const int f = static_cast<int>((palabraLlena_ - 1) * 64) + b;
            if (prep_[U(f)] == 1) {
                ultima = f;
                break;
            }
            w &= ~(std::uint64_t{1} << b);
        }
        if (ultima == -1) --palabraLlena_;
    }
    if (a.tarea == -1) return ultima;
    if (ultima == -1) return a.tarea;
    return Salida{a.valor, a.tarea, 0, 0} < Salida{kImposible, ultima, 0, 0} ? ultima : a.tarea;
}

int CAlgoritmoComunicaciones::MejorSalida() {
    if (libresCPU_ == 0 || libresTAPI_ == 0) return MejorSalidaLlena();
    auto entrada = [this](int f) {
        int dc = 0;
        int dt = 0;
        Menores(f, &dc, &dt);
        return Salida{std::max(dc, dt), f, versionProc_, versionTarea_[U(f)]};
    };
    // A heap, the first on top; an entry counts while the busy processors
    // and the task's costs are those it was worked out for.
    if (versionSalidas_ == -1) {
        salidas_.clear();
        for (const int f : listas_) {
            if (salida_[U(f)] != 0) salidas_.push_back(entrada(f));
        }
        std::make_heap(salidas_.begin(), salidas_.end());
        versionSalidas_ = versionProc_;
    } else if (versionSalidas_ != versionProc_) {
        // Other busy processors: every entry that still counts is worked
        // out again, with the tasks touched since.
        std::size_t quedan = 0;
        for (const Salida& s : salidas_) {
            if (prep_[U(s.tarea)] != 1 || s.versionTarea != versionTarea_[U(s.tarea)]) continue;
            salidas_[quedan++] = entrada(s.tarea);
        }
        salidas_.resize(quedan);
        for (const int f : tocadas_) {
            if (prep_[U(f)] == 1 && salida_[U(f)] != 0) salidas_.push_back(entrada(f));
        }
        std::make_heap(salidas_.begin(), salidas_.end());
        versionSalidas_ = versionProc_;
    } else {
        for (const int f : tocadas_) {
            if (prep_[U(f)] != 1 || salida_[U(f)] == 0) continue;
            salidas_.push_back(entrada(f));
            std::push_heap(salidas_.begin(), salidas_.end());
        }
    }
    // The touched tasks are gone: the bits of MejorSalidaLlena are made again.
    tocadas_.clear();
    cicloLleno_ = -1;
    while (!salidas_.empty()) {
        const Salida& s = salidas_.front();
        if (s.versionProc == versionProc_ && s.versionTarea == versionTarea_[U(s.tarea)] &&
            prep_[U(s.tarea)] == 1) {
            return s.tarea;
        }
        std::pop_heap(salidas_.begin(), salidas_.end());
        salidas_.pop_back();
    }
    return -1;
}

void CAlgoritmoComunicaciones::EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi, int* cpu2,
                                                       int* tapi2) {
    const int n = nTareas;
    const int p = limiteCPU + limiteTAPI;
    *tarea = *cpu = *tapi = *cpu2 = *tapi2 = -1;
    // The choice reads the cost and the finish of every task.
    if (p > 0 && n > 0) coste_(n - 1, p - 1);
    if (n > n0_) filasFin_ = std::max(filasFin_, n);
    std::vector<int>& coste = costeF_;
    MiraProcesadores();
    if (epocaOrdenadas_ != epoca_) OrdenaPreparadas();
    // The candidate of the highest finish (the lowest number on ties) with
    // a ready ancestor: that of the last ready task of ordenadas_; then,
    // over its ready ancestors (the tasks of that candidate) in order, the
    // one of the highest smaller cost.
    int elegida = -1;
    auto vale = [this](const Preparada& e) {
        return prep_[U(e.tarea)] == 1 && sello_[U(e.tarea)] == e.sello;
    };
    while (!ordenadas_.empty() && !vale(ordenadas_.back())) ordenadas_.pop_back();
    if (!ordenadas_.empty()) {
        // The tasks of the first candidate, from the end, in order.
        const std::int64_t clave = ordenadas_.back().clave;
        OrdenGrupo& g = ordenGrupo_;
        if (g.vale && g.clave == clave && g.versionProc == versionProc_ &&
            g.epoca == epocaOrdenadas_ && g.cambios == cambiosGrupo_) {
            while (g.siguiente < g.tareas.size() && !vale(g.tareas[g.siguiente])) ++g.siguiente;
            if (g.siguiente < g.tareas.size()) elegida = g.tareas[g.siguiente].tarea;
        }
        if (elegida == -1) {
            int v = 0;
            int dcElegida = 0;
            int dtElegida = 0;
            std::vector<Miembro>& grupo = g.miembros;
            grupo.clear();
            for (auto e = ordenadas_.rbegin(); e != ordenadas_.rend() && e->clave == clave; ++e) {
                if (!vale(*e)) continue;
                int dc = 0;
                int dt = 0;
                Menores(e->tarea, &dc, &dt);
                grupo.push_back({*e, dc, dt, static_cast<int>(grupo.size())});
                bool toma = v < dc || v < dt;
                if (!toma && elegida != -1) {
                    toma = (dc == v && dt < dtElegida) || (dt == v && dc < dcElegida);
                }
                if (toma) {
                    elegida = e->tarea;
                    v = std::max(dc, dt);
                    dcElegida = dc;
                    dtElegida = dt;
                }
            }
            if (g.claveVista == clave && g.versionProcVista == versionProc_ &&
                g.epocaVista == epocaOrdenadas_) {
                OrdenaGrupo(clave);
            }
            g.claveVista = clave;
            g.versionProcVista = versionProc_;
            g.epocaVista = epocaOrdenadas_;
        }
    }
    // No ready ancestor of an exit task: the ready exit tasks, the last of
    // the maximal ones winning.
    if (elegida == -1) elegida = MejorSalida();
    if (elegida == -1 && !listas_.empty()) {
        elegida = *std::min_element(listas_.begin(), listas_.end());
    }
    if (elegida == -1) return;
    *tarea = elegida;
    if (todosOcupados_) return;
    // A kind with no free processor gives none: its costs are not needed.
    const bool hayCPU = libresCPU_ > 0;
    const bool hayTAPI = libresTAPI_ > 0;
    const int tipo = tipo_[U(elegida)];
    if ((tipo == 0 || tipo == 3) && !hayCPU) return;
    if ((tipo == 2 || tipo == 4) && !hayTAPI) return;
    CostesDe(elegida, coste);
    // The cheapest processor of a kind; on equal costs the last, or the first
    // for a task interrupted in this cycle. A cost of 0 is taken only when no
    // processor has a positive one.
    auto mejor = [&](bool enCPU, int salvo) {
        for (const int minimo : {1, 0}) {
            int mejorCoste = kImposible;
            int k = -1;
            for (int q = 0; q < p; ++q) {
                if (EsCPU(q) != enCPU || q == salvo) continue;
                const int x = coste[U(q)];
                if (x < minimo) continue;
                if (x < mejorCoste || (x == mejorCoste && interr_[U(elegida)] == 0)) {
                    mejorCoste = x;
                    k = q;
                }
            }
            if (k != -1) return k;
        }
        return -1;
    };
    switch (tipo) {
        case 0:
            *cpu = mejor(true, -1);
            break;
        case 1:
            if (hayCPU) *cpu = mejor(true, -1);
            if (hayTAPI) *tapi = mejor(false, -1);
            break;
        case 2:
            *tapi = mejor(false, -1);
            break;
        case 3:
            *cpu = mejor(true, -1);
            if (*cpu >= 0) *cpu2 = mejor(true, *cpu);
            break;
        default:
            *tapi = mejor(false, -1);
            if (*tapi >= 0) *tapi2 = mejor(false, *tapi);
            break;
    }
}

void CAlgoritmoComunicaciones::Coloca(int* n, int t, int cpu, int tapi, int cpu2, int tapi2) {
    const int tipo = tipo_[U(t)];
    // A task that holds two processors starts only with both.
    const bool completa = (tipo == 1 && cpu >= 0 && tapi >= 0) ||
                          (tipo == 3 && cpu >= 0 && cpu2 >= 0) ||
                          (tipo == 4 && tapi >= 0 && tapi2 >= 0) || (tipo == 0 && cpu >= 0) ||
                          (tipo == 2 && tapi >= 0);
    if (completa) {
        const int f = intr_[U(t)];
        if (cpu >= 0 && tapi >= 0) {
            ColocaCPUTAPI(n, t, cpu, tapi);
        } else if (cpu >= 0 && cpu2 < 0) {
            ColocaCPU(n, t, cpu, f);
        } else if (tapi >= 0 && tapi2 < 0) {
            ColocaTAPI(n, t, tapi, f);
        } else if (cpu >= 0) {
            ColocaDosCPU(n, t, cpu, cpu2);
        } else {
            ColocaDosTAPI(n, t, tapi, tapi2);
        }
        return;
    }
    Espera(t);
}

void CAlgoritmoComunicaciones::Espera(int t) {
    Retrasa(t, EsperaAhora());
    EscribeTabla(t, 0, 1);
    EscribeTabla(t, 1, 1);
}

int CAlgoritmoComunicaciones::EsperaAhora() {
    // The time until the first running task ends (none running: no wait).
    if (tiempo != esperaTiempo_ || esperaTareas_ != tareaProcesador.datos) {
        int espera = -1;
        for (int k = 0; k < limiteCPU + limiteTAPI; ++k) {
            const int x = tareaProcesador(k, 0);
            if (x == -1) continue;
            const int queda = TiempoRestante(x);
            if (espera == -1 || queda < espera) espera = queda;
        }
        espera_ = std::max(espera, 0);
        esperaTiempo_ = tiempo;
        esperaTareas_ = tareaProcesador.datos;
    }
    return espera_;
}

bool CAlgoritmoComunicaciones::EsperanTodas(int n) {
    // Another class may choose or place otherwise: it sees every choice.
    if (!propia_) return false;
    if (n < static_cast<int>(listas_.size())) return false;
    bool cpu = false;
    bool tapi = false;
    for (int k = 0; k < limiteCPU + limiteTAPI; ++k) {
        if (tareaProcesador.datos[U(k)] != -1) continue;
        (EsCPU(k) ? cpu : tapi) = true;
    }
    // A CPU task takes any free CPU, a TAPI task any free TAPI, a CPU/TAPI
    // one both of its kinds (perhaps only some of them).
    if ((cpu && preparadasTipo_[0] > 0) || (tapi && preparadasTipo_[2] > 0) ||
        (cpu && tapi && preparadasTipo_[1] > 0)) {
        return false;
    }
    // No ready task finds its processors: each of the n choices left takes a
    // ready task and makes it wait for the first running task to end,
    // without starting one or changing what the others wait; so every ready
    // task waits, in any order. What Espera, Retrasa and FijaPreparada of
    // this class do for each, in one pass.
    const int espera = EsperaAhora();
    const bool ordenadas = epocaOrdenadas_ == epoca_;
    for (const int t : listas_) {
        ret_[U(t)] += espera;
        MarcaTiempo(t);
        prep_[U(t)] = 0;
        posLista_[U(t)] = -1;
        if (ordenadas) QuitaOrdenada(t);
        EscribeTabla(t, 0, 1);
        EscribeTabla(t, 1, 1);
    }
    listas_.clear();
    std::fill(std::begin(preparadasTipo_), std::end(preparadasTipo_), 0);
    return true;
}

void CAlgoritmoComunicaciones::Comienza(int t, int cpu, int tapi, int cpu2, int tapi2) {
    esperaTiempo_ = -1;
    for (int e = t < n0_ ? inicioPred_[U(t)] : 0; t < n0_ && e < inicioPred_[U(t) + 1]; ++e) {
        const int j = origenArista_[U(e)];
        if (j != t && pend_[U(j)] == 1) Rompe();
    }
    const int k = reg_(t, 0);
    reg_(t, k) = tiempo;
    regProc_(t, k - 3) = cpu2;
    regProc_(t, k - 2) = tapi2;
    regProc_(t, k - 1) = cpu;
    regProc_(t, k) = tapi;
    const int procesadores[4] = {cpu, tapi, cpu2, tapi2};
    for (int c = 0; c < 4; ++c) {
        if (procesadores[c] < 0) continue;
        tareaProcesador(procesadores[c], 0) = t;
        EscribeTabla(t, c, procesadores[c] + 2);
    }
    FijaPendiente(t, 0);
    FijaPreparada(t, 0);
}

int CAlgoritmoComunicaciones::NuevaComunicacion(int origen, int t, int coste) {
    HazMatrices();
    ++cambiosGrupo_;
    const int k = nTareas++;
    for (std::vector<int>* v :
         {&fin_, &dur_, &ini_, &pend_, &prep_, &ret_, &adi_, &tipo_, &intr_}) {
        v->push_back(0);
    }
    interr_.push_back(0);
    enPrimeras_.push_back(0);
    filasInterr_ = std::max(filasInterr_, k + 1);
    reg_(k, 0) = 4;
    for (int c = 1; c <= 4; ++c) reg_(k, c) = -1;
    dur_[U(k)] = coste;
    ret_[U(k)] = tiempo - fin_[U(origen)];
    // The edge origen -> t becomes origen -> k -> t in matriz: t no longer
    // waits for origen there.
    const auto primera = origenArista_.begin() + inicioPred_[U(t)];
    const auto ultima = origenArista_.begin() + inicioPred_[U(t) + 1];
    const auto donde = std::lower_bound(primera, ultima, origen);
    if (donde != ultima && *donde == origen) {
        const auto e = U(static_cast<int>(donde - origenArista_.begin()));
        if (quitada_[e] == 0) {
            quitada_[e] = 1;
            if (pend_[U(origen)] == 1 && --pendPred_[U(t)] == 0) {
                if (pend_[U(t)] == 1) PonLibre(t);
                RevisaSalida(t);
            }
        }
    }
    const int c = static_cast<int>(comOrigen_.size());
    comOrigen_.push_back(origen);
    comDestino_.push_back(t);
    comDesde_[U(origen)].push_back(c);
    comHacia_[U(t)].push_back(k);
    mascaraOrigen_[U(origen) / 64] |= std::uint64_t{1} << (U(origen) % 64);
    posicion_.push_back(k);
    // A new candidate, of finish 0 until the priorities are worked out again.
    MarcaTiempo(k);
    comEpoca_.push_back(k);
    if (aciclico_ && epocaPrimeras_ != -1) ConsideraPrimera(k);
    if (epocaOrdenadas_ == epoca_) {
        std::vector<int> mover;
        for (const int f : listas_) {
            if (Ancestro(f, k) && (grupo_[U(f)] == -1 || Supera(k, grupo_[U(f)])))
                mover.push_back(f);
        }
        for (const int f : mover) InsertaOrdenada(f);
    }
    return k;
}

void CAlgoritmoComunicaciones::ColocaUno(int* n, int t, int p, bool enCPU) {
    const int propia = enCPU ? 3 : 4;
    for (int e = inicioPred_[U(t)]; e < inicioPred_[U(t) + 1]; ++e) {
        const int i = origenArista_[U(e)];
        if (i >= t) break;
        if (quitada_[U(e)] != 0 || tipo_[U(i)] == propia) continue;
        const int s = procArista_[U(e)];
        const int coste = costeArista_[U(e)];
        if (s == p || coste <= 0) continue;
        // The sender's processor is busy: its task leaves it, or the task waits.
        if (tareaProcesador(s, 0) != -1) {
            if (Desaloja(s) != 1) {
                Retrasa(t, TiempoRestante(tareaProcesador(s, 0)));
                EscribeTabla(t, enCPU ? 0 : 1, 1);
                return;
            }
            ++*n;
        }
        const int k = NuevaComunicacion(i, t, coste);
        // From the other kind: one interval on a CPU and a TAPI, and the task
        // waits for it; from the same kind, one on two processors, and the
        // task tries again.
        const bool cruzada = EsCPU(s) != enCPU;
        tipo_[U(k)] = cruzada ? 1 : propia;
        if (cruzada) {
            ColocaCPUTAPI(n, k, enCPU ? p : s, enCPU ? s : p);
        } else if (enCPU) {
            ColocaDosCPU(n, k, p, s);
        } else {
            ColocaDosTAPI(n, k, p, s);
        }
        procArista_[U(e)] = p;
        eventosPred_.push_back({t, p, -1, i});
        for (int j = 0; j < limiteCPU + limiteTAPI; ++j) {
            if (j != p && EsCPU(j) == enCPU) Suma(t, j, kImposible);
        }
        Toca(t);
        if (cruzada) {
            Retrasa(t, dur_[U(k)]);
        } else {
            ++*n;
        }
        return;
    }
    Comienza(t, enCPU ? p : -1, enCPU ? -1 : p, -1, -1);
}

void CAlgoritmoComunicaciones::ColocaCPU(int* n, int t, int cpu, int /*interrumpible*/) {
    ColocaUno(n, t, cpu, true);
}

void CAlgoritmoComunicaciones::ColocaTAPI(int* n, int t, int tapi, int /*interrumpible*/) {
    ColocaUno(n, t, tapi, false);
}

void CAlgoritmoComunicaciones::ColocaCPUTAPI(int* /*n*/, int t, int cpu, int tapi) {
    Comienza(t, cpu, tapi, -1, -1);
}

void CAlgoritmoComunicaciones::ColocaDosCPU(int* /*n*/, int t, int cpu, int cpu2) {
    Comienza(t, cpu, -1, cpu2, -1);
}

void CAlgoritmoComunicaciones::ColocaDosTAPI(int* /*n*/, int t, int tapi, int tapi2) {
    Comienza(t, -1, tapi, -1, tapi2);
}

void CAlgoritmoComunicaciones::ConstruyeIntervalos() {
    const int reloj = tiempo;
    CAlgoritmo::CPU(limiteCPU);
    CAlgoritmo::TAPI(limiteTAPI);
    for (int i = 0; i < nTareas; ++i) {
        const int f = intr_[U(i)];
        for (int j = 4; j < reg_(i, 0); j += 4) {
            const int pc2 = regProc_(i, j - 3);
            const int pt2 = regProc_(i, j - 2) >= 0 ? regProc_(i, j - 2) - limiteCPU : -1;
            const int pc = regProc_(i, j - 1);
            const int pt = regProc_(i, j) >= 0 ? regProc_(i, j) - limiteCPU : -1;
            const int inicio = reg_(i, j);
            const int fin = reg_(i, j + 1);
            auto en = [this](std::vector<CProcesador>& v, int k) -> CProcesador& {
                return v[static_cast<std::size_t>(k)];
            };
            if (pc >= 0 && pt >= 0) {
                en(procCPU, pc).Comienza(i, inicio, f, 1);
                en(procTAPI, pt).Comienza(i, inicio, f, 1);
                en(procCPU, pc).Termina(fin);
                en(procTAPI, pt).Termina(fin);
            } else if (pc >= 0 && pc2 < 0) {
                en(procCPU, pc).Comienza(i, inicio, f, 0);
                en(procCPU, pc).Termina(fin);
            } else if (pc >= 0) {
                en(procCPU, pc).Comienza(i, inicio, f, 3);
                en(procCPU, pc2).Comienza(i, inicio, f, 3);
                en(procCPU, pc).Termina(fin);
                en(procCPU, pc2).Termina(reg_(i, j + 2));
            } else if (pt >= 0 && pt2 >= 0) {
                en(procTAPI, pt).Comienza(i, inicio, f, 4);
                en(procTAPI, pt2).Comienza(i, inicio, f, 4);
                en(procTAPI, pt).Termina(fin);
                en(procTAPI, pt2).Termina(fin);
            } else if (pt >= 0) {
                en(procTAPI, pt).Comienza(i, inicio, f, 2);
                en(procTAPI, pt).Termina(fin);
            }
        }
    }
    tiempo = reloj;
    Compacta();
}

void CAlgoritmoComunicaciones::PublicaPredecesores() {
    // The size: the first one, grown by the entries written.
    int filas = filasPred_;
    int columnas = columnasPred_;
    auto ultimaDesde = [&](int o, int hasta, int despues) {
        int u = -1;
        for (const int c : comDesde_[U(o)]) {
            if (n0_ + c >= hasta) break;
            if (c > despues) u = c;
        }
        return u;
    };
    for (const EventoPredecesor& ev : eventosPred_) {
        if (ev.hasta < 0) {
            filas = std::max(filas, ev.tarea + 1);
            columnas = std::max(columnas, ev.de + 1);
            continue;
        }
        const int f = ev.tarea;
        bool alguna = false;
        int ultima = -1;
        if (f < n0_) {
            // Outside its first and last word the row is zero.
            const std::uint64_t* fila = &filasDesc_[U(f) * palabras_];
            const auto w1 = U(finPalabra_[U(f)]);
            for (auto w = U(primeraPalabra_[U(f)]); w < w1; ++w) {
                if (fila[w] != 0) alguna = true;
                for (std::uint64_t b = fila[w] & mascaraOrigen_[w]; b != 0; b &= b - 1) {
                    const int d =
                        static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b)));
                    ultima = std::max(ultima, ultimaDesde(d, ev.hasta, -1));
                }
            }
            ultima = std::max(ultima, ultimaDesde(f, ev.hasta, -1));
        } else {
            const int c = f - n0_;
            alguna = true;
            ultima = ultimaDesde(comDestino_[U(c)], ev.hasta, c);
        }
        if (ultima != -1) {
            alguna = true;
            filas = std::max(filas, n0_ + ultima + 1);
        }
        if (alguna) columnas = std::max(columnas, f + 1);
    }
    DatosMatriz().swap(procesadorPredecesor.datos);
    procesadorPredecesor.Crear(filas, columnas);
    if (procesadorPredecesor.datos.empty()) return;
    DatosMatriz& datos = procesadorPredecesor.datos;
    auto desde = [&](std::int32_t* columna, int o, int hasta, int despues, int valor) {
        for (const int c : comDesde_[U(o)]) {
            if (n0_ + c >= hasta) break;
            if (c > despues) columna[n0_ + c] = valor;
        }
    };
    for (const EventoPredecesor& ev : eventosPred_) {
        if (ev.hasta < 0) {
            datos[U(ev.tarea) + U(ev.de) * U(filas)] = ev.procesador;
            continue;
        }
        const int f = ev.tarea;
        std::int32_t* columna = &datos[U(f) * U(filas)];
        if (f < n0_) {
            const std::uint64_t* fila = &filasDesc_[U(f) * palabras_];
            const auto w1 = U(finPalabra_[U(f)]);
            for (auto w = U(primeraPalabra_[U(f)]); w < w1; ++w) {
                for (std::uint64_t b = fila[w]; b != 0; b &= b - 1) {
                    const int d =
                        static_cast<int>(w * 64 + static_cast<std::size_t>(__builtin_ctzll(b)));
                    columna[d] = ev.procesador;
                    if (((mascaraOrigen_[w] >> (U(d) % 64)) & 1u) != 0) {
                        desde(columna, d, ev.hasta, -1, ev.procesador);
                    }
                }
            }
            desde(columna, f, ev.hasta, -1, ev.procesador);
        } else {
            const int c = f - n0_;
            columna[comDestino_[U(c)]] = ev.procesador;
            desde(columna, comDestino_[U(c)], ev.hasta, c, ev.procesador);
        }
    }
}

void CAlgoritmoComunicaciones::PublicaMatrices() {
    const int n = nTareas;
    // No communication made: the graph's own, as CreaMatrices left them.
    if (n <= n0_) return;
    if (!matriz || !cierre) return;
    // Both with the communications, made when read from what the run leaves
    // (kept until the next run, or made before a new communication).
    matriz.Difiere(n, [this, n] { return MatrizConComunicaciones(n); });
    cierre.Difiere(n, [this, n] { return CierreConComunicaciones(n); });
    matricesPorHacer_ = true;
}

bool CAlgoritmoComunicaciones::UnosDiferidos(std::vector<std::pair<int, int>>& unos) const {
    if (!matricesPorHacer_ || !matriz.Diferida()) return CAlgoritmo::UnosDiferidos(unos);
    // Those MatrizConComunicaciones writes.
    unos.clear();
    for (std::size_t e = 0; e < origenArista_.size(); ++e) {
        if (quitada_[e] == 0) unos.emplace_back(destinoArista_[e], origenArista_[e]);
    }
    for (std::size_t c = 0; c < comOrigen_.size(); ++c) {
        const int k = n0_ + static_cast<int>(c);
        unos.emplace_back(k, comOrigen_[c]);
        unos.emplace_back(comDestino_[c], k);
    }
    return true;
}

void CAlgoritmoComunicaciones::HazMatrices() {
    if (!matricesPorHacer_) return;
    matricesPorHacer_ = false;
    matriz.get();
    cierre.get();
}

std::unique_ptr<TMatrizBool> CAlgoritmoComunicaciones::MatrizConComunicaciones(int n) const {
    const auto un = U(n);
    auto matrizNueva = std::make_unique<TMatrizBool>(n, n);
    DatosMatriz& m = matrizNueva->datos;
    for (std::size_t e = 0; e < origenArista_.size(); ++e) {
        if (quitada_[e] == 0) m[U(destinoArista_[e]) + U(origenArista_[e]) * un] = 1;
    }
    for (std::size_t c = 0; c < comOrigen_.size(); ++c) {
        const auto k = U(n0_) + c;
        m[k + U(comOrigen_[c]) * un] = 1;
        m[U(comDestino_[c]) + k * un] = 1;
    }
    return matrizNueva;
}

std::unique_ptr<TMatrizInt> CAlgoritmoComunicaciones::CierreConComunicaciones(int n) const {
    const auto un = U(n);
    auto cierreNuevo = std::make_unique<TMatrizInt>(n, n);
    DatosMatriz& datos = cierreNuevo->datos;
    // A communication's row is its origin's when it was made, and the origin.
    auto desde = [&](std::int32_t* columna, int o, int despues) {
        for (const int c : comDesde_[U(o)]) {
            if (c > despues) columna[n0_ + c] = 1;
        }
    };
    for (int j = 0; j < n0_; ++j) {
        std::int32_t* columna = &datos[U(j) * un];
        const std::uint64_t* fila = &filasDesc_[U(j) * palabras_];
        const auto w1 = U(finPalabra_[U(j)]);
        for (auto w = U(primeraPalabra_[U(j)]); w < w1; ++w) {
            for (std::uint64_t b = fila[w]; b != 0; b &= b - 1) {
                const auto d = w * 64 + static_cast<std::size_t>(__builtin_ctzll(b));
                columna[d] = 1;
                if (((mascaraOrigen_[w] >> (d % 64)) & 1u) != 0)
                    desde(columna, static_cast<int>(d), -1);
            }
        }
        desde(columna, j, -1);
    }
    for (std::size_t c = 0; c < comOrigen_.size(); ++c) {
        std::int32_t* columna = &datos[(U(n0_) + c) * un];
        columna[comDestino_[c]] = 1;
        desde(columna, comDestino_[c], static_cast<int>(c));
    }
    return cierreNuevo;
}

void CAlgoritmoComunicaciones::Publica() {
    if (!enCurso_) return;
    const int n = nTareas;
    PublicaColumna(finTemprano, fin_, filasFin_);
    PublicaColumna(inicioTemprano, ini_, filasIni_);
    PublicaColumna(duracionRestante, dur_, n);
    PublicaColumna(pendiente, pend_, n);
    PublicaColumna(preparada, prep_, n);
    PublicaColumna(retraso, ret_, n);
    PublicaColumna(adicional, adi_, n);
    PublicaColumna(tipoTarea, tipo_, n);
    PublicaColumna(interrumpibleTarea, intr_, n);
    interrumpida.Crear(filasInterr_, 1);
    for (std::size_t i = 0; i < interrumpida.datos.size() && i < interr_.size(); ++i) {
        interrumpida.datos[i] = interr_[i];
    }
    reg_.Publica(registro);
    regProc_.Publica(registroProcesadores);
    coste_.Publica(costeProcesador);
    if (tabla) tab_.Publica(*tabla);
    // The closure by rows of ancestors serves the choices only: it goes
    // before the large matrices are written.
    std::vector<std::uint64_t>().swap(ancestros_);
    PublicaPredecesores();
    PublicaMatrices();
}

int CAlgoritmoComunicaciones::Ejecuta() {
    if (CAlgoritmo::Ejecuta() == 0) return 0;
    limiteTAPI = nTAPI;
    limiteCPU = nCPU;
    if (!Admisible()) {
        tiempo = -1;
        return 0;
    }
    propia_ = typeid(*this) == typeid(CAlgoritmoComunicaciones);
    // The public members get the state of the run also when a step throws.
    try {
        Inicializa();
        int n = PreparaCiclo();
        while (n > 0) {
            while (n > 0) {
                if (EsperanTodas(n)) break;
                --n;
                int t = -1, cpu = -1, tapi = -1, cpu2 = -1, tapi2 = -1;
                EligeTareaYProcesadores(&t, &cpu, &tapi, &cpu2, &tapi2);
                if (t >= 0) Coloca(&n, t, cpu, tapi, cpu2, tapi2);
            }
            CalculaPrioridades();
            n = PreparaCiclo();
        }
        ConstruyeIntervalos();
    } catch (...) {
        Publica();
        throw;
    }
    Publica();
    return 1;
}
