/*
 * Holds what the scheduling algorithms share: the graph, the processors of both kinds, the
 * distribution table and what is derived from the graph. CreaMatrices turns the graph into lists
 * of successors and predecessors, from which the topological order and the closure follow. Without
 * cycles the closure and its bit rows are left until they are asked for; with a cycle the closure
 * is computed at once. Copies share the graph but get their own table and processors. Setting a
 * processor count discards earlier placements and sets tiempo to -1.
 */
#include "algoritmos/base/algoritmo.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <queue>
#include <utility>
#include <vector>

#include "algoritmos/base/fila_bits.h"
#include "plataforma/ui.h"

PLAT_IMPLEMENT_SERIAL(CAlgoritmo, plat::Object, 1)

CAlgoritmo::CAlgoritmo(TGrafo* g) : grafo(g) {
    CPU(1);
    TAPI(1);
}

CAlgoritmo::CAlgoritmo(CAlgoritmo& otro) : plat::Object(otro) {
    CopiaAlgoritmo(otro);
}

CAlgoritmo& CAlgoritmo::operator=(CAlgoritmo& otro) {
    // Without this test a self-assignment would empty its own processors and table before copying
    // them.
    if (this == &otro) return *this;
    nombre = otro.nombre;
    procCPU.clear();
    procTAPI.clear();
    tabla.reset();
    matriz.reset();
    cierre.reset();
    nPredecesores.reset();
    nSucesores.reset();
    CopiaAlgoritmo(otro);
    return *this;
}

CAlgoritmo::~CAlgoritmo() = default;

const std::string& CAlgoritmo::Nombre() const {
    return nombre;
}

void CAlgoritmo::Limpiar() {
    for (auto& p : procCPU) p.Limpiar();
    for (auto& p : procTAPI) p.Limpiar();
}

// Column 0 stands for CPUs and column 1 for TAPIs: 1 lets the task use that kind with no processor
// chosen yet, and -1 rules it out. Without a graph there is no table, and Ejecuta then returns 0.
void CAlgoritmo::CrearTabla() {
    tabla.reset();
    clasesHechas_ = false;  // the texts are read again
    if (grafo == nullptr) return;
    const TGrafo& g = *grafo;
    const int n = g.Nodos();
    tabla = std::make_unique<TMatrizInt>(n, 2);
    TMatrizInt& t = *tabla;
    for (int i = 0; i < n; ++i) {
        switch (g.Datos(i).Clase()) {
            case ClaseTarea::kCPUTAPI:
                t(i, 0) = 1;
                t(i, 1) = 1;
                break;
            case ClaseTarea::kCPU:
                t(i, 0) = 1;
                t(i, 1) = -1;
                break;
            default:
                t(i, 0) = -1;
                t(i, 1) = 1;
                break;
        }
    }
}

const std::vector<ClaseTarea>& CAlgoritmo::Clases() const {
    if (clasesHechas_) return clases_;
    // Set before the graph is looked at, so the empty list for no graph is remembered too.
    // CrearTabla and CreaMatrices clear the mark to have the classes read again.
    clasesHechas_ = true;
    clases_.clear();
    if (grafo == nullptr) return clases_;
    const TGrafo& g = *grafo;
    clases_.resize(static_cast<std::size_t>(std::max(g.Nodos(), 0)));
    for (std::size_t i = 0; i < clases_.size(); ++i)
        clases_[i] = g.Datos(static_cast<int>(i)).Clase();
    return clases_;
}

ClaseTarea CAlgoritmo::Clase(int tarea) const {
    const std::vector<ClaseTarea>& c = Clases();
    if (tarea < 0 || static_cast<std::size_t>(tarea) >= c.size()) return ClaseTarea::kOtra;
    return c[static_cast<std::size_t>(tarea)];
}

TGrafo* CAlgoritmo::Grafo() const {
    return grafo;
}

void CAlgoritmo::Grafo(TGrafo* g) {
    grafo = g;
    CreaMatrices();
}

// Clears the costs and placements of the previous run. The result tells a derived algorithm
// whether there is a table to work with.
int CAlgoritmo::Ejecuta() {
    costeInterrupcion = 0;
    costeComunicacion = 0;
    Limpiar();
    return tabla ? 1 : 0;
}

// Zero or less only asks for the current number. A positive number, even the same one, empties the
// processors of both kinds, because Limpiar goes through both.
int CAlgoritmo::CPU(int n) {
    if (n <= 0) return nCPU;
    procCPU.clear();
    tiempo = -1;
    nCPU = n;
    procCPU.resize(static_cast<std::size_t>(n));
    Limpiar();
    return n;
}

int CAlgoritmo::TAPI(int n) {
    if (n <= 0) return nTAPI;
    procTAPI.clear();
    tiempo = -1;
    nTAPI = n;
    procTAPI.resize(static_cast<std::size_t>(n));
    Limpiar();
    return n;
}

int CAlgoritmo::Tiempo() const {
    return tiempo;
}

TMatrizInt* CAlgoritmo::Tabla() const {
    return tabla.get();
}

void CAlgoritmo::Tabla(const TMatrizInt& t) {
    tabla = std::make_unique<TMatrizInt>(t);
}

namespace {

// Neutral processor handed out for an index out of range.
CProcesador& ProcesadorVacio() {
    static CProcesador vacio;
    // The same object serves all calls with a bad index, so whatever an earlier caller wrote in it
    // is wiped first.
    vacio.Reinicia();
    return vacio;
}

}  // namespace

CProcesador& CAlgoritmo::ProcesadorCPU(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= procCPU.size()) return ProcesadorVacio();
    return procCPU[static_cast<std::size_t>(k)];
}

CProcesador& CAlgoritmo::ProcesadorTAPI(int k) const {
    if (k < 0 || static_cast<std::size_t>(k) >= procTAPI.size()) return ProcesadorVacio();
    return procTAPI[static_cast<std::size_t>(k)];
}

void CAlgoritmo::CopiaAlgoritmo(CAlgoritmo& otro) {
    divisiones = otro.divisiones;
    tablaVertical = otro.tablaVertical;
    nombre = otro.nombre;
    origenInfGeneral = otro.origenInfGeneral;
    origenInfTarInter = otro.origenInfTarInter;
    origenTabla = otro.origenTabla;
    origenOcupacion = otro.origenOcupacion;
    origenPTAPI = otro.origenPTAPI;
    origenPCPUTAPI = otro.origenPCPUTAPI;
    origenPCPU = otro.origenPCPU;
    origenGrafo = otro.origenGrafo;
    // Only the pointer is copied, so both algorithms work on the same graph.
    grafo = otro.grafo;

    // The counts go through CPU/TAPI, which mark the copy as not yet run.
    procCPU.clear();
    procTAPI.clear();
    nCPU = 0;
    nTAPI = 0;
    tiempo = otro.tiempo;
    CPU(otro.nCPU);
    TAPI(otro.nTAPI);
    // Has to come after CPU and TAPI, which leave the processors empty.
    for (std::size_t k = 0; k < procCPU.size() && k < otro.procCPU.size(); ++k) {
        procCPU[k] = otro.procCPU[k];
    }
    for (std::size_t k = 0; k < procTAPI.size() && k < otro.procTAPI.size(); ++k) {
        procTAPI[k] = otro.procTAPI[k];
    }

    tabla = otro.tabla ? std::make_unique<TMatrizInt>(*otro.tabla) : nullptr;

    // Made again from the graph and not copied, because a deferred matrix is built by a function
    // that holds the this pointer of its own algorithm.
    matriz.reset();
    cierre.reset();
    nPredecesores.reset();
    nSucesores.reset();
    CreaMatrices();
    nTareas = matriz.Filas();
}

namespace {

// The eight bits of a byte as eight 0 or 1 elements, lowest first.
constexpr auto kBitsDeByte = [] {
    // Entry 5, for example, is 1, 0, 1, 0, 0, 0, 0, 0. CierreDeFilas copies whole entries in place
    // of testing bit by bit.
    std::array<std::array<std::int32_t, 8>, 256> t{};
    for (unsigned v = 0; v < 256; ++v)
        for (unsigned b = 0; b < 8; ++b) t[v][b] = static_cast<std::int32_t>((v >> b) & 1u);
    return t;
}();

}  // namespace

// List i runs in datos_ from inicio_[i] up to, but not including, inicio_[i + 1], so inicio_ has
// one element more than there are lists. The lists {1, 2}, {} and {0} are stored as starts 0, 2,
// 2, 3 and data 1, 2, 0.
void ListasTareas::Adopta(std::vector<int> inicio, std::vector<int> datos) {
    inicio_ = std::move(inicio);
    datos_ = std::move(datos);
}

// Counts the size of each new list, adds the counts up into starts and then drops each element
// into its place. The three lists {1, 2}, {} and {0} become {2}, {0} and {0}. The old lists are
// read in order, so each new one comes out increasing. Values must be below n.
void ListasTareas::Traspuesta(std::size_t n, const ListasTareas& otras) {
    inicio_.assign(n + 1, 0);
    for (const int t : otras.datos_) ++inicio_[static_cast<std::size_t>(t) + 1];
    for (std::size_t i = 0; i < n; ++i) inicio_[i + 1] += inicio_[i];
    datos_.resize(otras.datos_.size());
    // The next free place of each list; a copy, because inicio_ must keep the starts.
    std::vector<int> lleno(inicio_.begin(), inicio_.end() - 1);
    for (std::size_t j = 0; j < otras.size(); ++j)
        for (const int t : otras[j])
            datos_[static_cast<std::size_t>(lleno[static_cast<std::size_t>(t)]++)] =
                static_cast<int>(j);
}

// Same counting as in Traspuesta, from loose pairs (list, task). Within a list the tasks keep the
// order of the pairs.
void ListasTareas::Crea(std::size_t n, const std::vector<std::pair<int, int>>& pares) {
    inicio_.assign(n + 1, 0);
    for (const auto& [lista, tarea] : pares) ++inicio_[static_cast<std::size_t>(lista) + 1];
    for (std::size_t i = 0; i < n; ++i) inicio_[i + 1] += inicio_[i];
    datos_.resize(pares.size());
    std::vector<int> lleno(inicio_.begin(), inicio_.end() - 1);
    for (const auto& [lista, tarea] : pares)
        datos_[static_cast<std::size_t>(lleno[static_cast<std::size_t>(lista)]++)] = tarea;
}

namespace {

// The dense matrix of the lists: column j holds the successors of j.
std::unique_ptr<TMatrizBool> MatrizDeListas(int n, const ListasTareas& sucesores) {
    auto m = std::make_unique<TMatrizBool>(n, n);
    const auto un = static_cast<std::size_t>(n);
    // Stored by columns: element (s, j) is at s + j * n.
    std::int32_t* const d = m->datos.data();
    for (std::size_t j = 0; j < un && j < sucesores.size(); ++j)
        for (const int s : sucesores[j]) d[static_cast<std::size_t>(s) + j * un] = 1;
    return m;
}

// The dense closure of bit rows (row j: the descendants of j, column j of
// the closure).
std::unique_ptr<TMatrizInt> CierreDeFilas(std::size_t un, const std::uint64_t* filas,
                                          std::size_t palabras) {
    const int n = static_cast<int>(un);
    auto cierre = std::make_unique<TMatrizInt>(n, n);
    // Each column written whole between its first and last descendant
    // (outside them it stays as made: zero, and untouched when large).
    std::int32_t* const d = cierre->datos.data();
    for (std::size_t j = 0; j < un; ++j) {
        const std::uint64_t* fila = filas + j * palabras;
        std::size_t w0 = 0;
        while (w0 < palabras && fila[w0] == 0) ++w0;
        std::size_t w1 = palabras;
        while (w1 > w0 && fila[w1 - 1] == 0) --w1;
        std::int32_t* const columna = d + j * un;
        for (std::size_t w = w0; w < w1; ++w) {
            const std::size_t desde = w * 64;
            // The last word may be used only in part: with 70 tasks, word 1 covers tasks 64 to 69,
            // and writing all 64 would run into the next column.
            const std::size_t cuantos = std::min<std::size_t>(64, un - desde);
            std::int32_t* const x = columna + desde;
            if (cuantos == 64) {
                for (unsigned b = 0; b < 8; ++b) {
                    const auto& ocho = kBitsDeByte[(fila[w] >> (8 * b)) & 0xFFu];
                    std::copy(ocho.begin(), ocho.end(), x + 8 * b);
                }
            } else {
                for (std::size_t b = 0; b < cuantos; ++b)
                    x[b] = static_cast<std::int32_t>((fila[w] >> b) & 1u);
            }
        }
    }
    return cierre;
}

}  // namespace

const std::vector<std::uint64_t>& CAlgoritmo::Descendientes() const {
    if (descendientesHechos_) return descendientes_;
    descendientesHechos_ = true;
    // With a cycle the result is empty, and it is remembered as such.
    if (!aciclico_) return descendientes_;
    // In reverse topological order: a task's row is the rows of its
    // successors and the successors.
    const std::size_t un = predecesores_.size();
    descendientes_.assign(un * palabras_, 0);
    for (auto k = topologico_.rbegin(); k != topologico_.rend(); ++k) {
        const auto i = static_cast<std::size_t>(*k);
        std::uint64_t* fila = &descendientes_[i * palabras_];
        for (const int s : sucesores_[i]) {
            const auto us = static_cast<std::size_t>(s);
            const std::uint64_t* otra = &descendientes_[us * palabras_];
            for (std::size_t w = 0; w < palabras_; ++w) fila[w] |= otra[w];
            FilaBits::Pon(fila, us);
        }
    }
    return descendientes_;
}

// Derives everything from the graph again: first the successor lists, then the predecessors as
// their transpose, the counts, the topological order and the closure. Derived algorithms that
// modify matriz or cierre get clean ones by calling it.
void CAlgoritmo::CreaMatrices() {
    clasesHechas_ = false;
    if (grafo == nullptr) return;
    matriz.reset();
    cierre.reset();
    nPredecesores.reset();
    nSucesores.reset();
    predecesores_.clear();
    sucesores_.clear();
    aciclico_ = false;
    palabras_ = 0;
    topologico_.clear();
    descendientes_.clear();
    descendientesHechos_ = false;

    // The lists in the matrix's storage order (column j: the successors of
    // j): from the graph's edges when they are its ones (the matrix is then
    // made from them when read), else reading it, a block of zeros at a time.
    std::vector<int> inicio;
    std::vector<int> destinos;
    const bool deAristas = grafo->ListasDeMatriz(inicio, destinos);
    if (!deAristas) {
        matriz = grafo->Matriz();
        if (!matriz) return;
        // Only a square matrix describes a graph; with another shape a message is shown and
        // nothing is derived.
        if (matriz->DimX() != matriz->DimY()) {
            plat::Message("Grafo incorrecto.");
            matriz.reset();
            return;
        }
    }
    const int n = deAristas ? grafo->Nodos() : matriz->DimX();
    const auto un = static_cast<std::size_t>(n);
    bool lazo = false;
    if (deAristas) {
        for (std::size_t j = 0; j < un; ++j)
            for (int k = inicio[j]; k < inicio[j + 1]; ++k)
                lazo = lazo || destinos[static_cast<std::size_t>(k)] == static_cast<int>(j);
        sucesores_.Adopta(std::move(inicio), std::move(destinos));
        // The function reads sucesores_ when it is called, not now, so the lists must stay as they
        // are until the matrix has been made.
        matriz.Difiere(n, [this, n] { return MatrizDeListas(n, sucesores_); });
    } else {
        // The pairs (j, i) of the ones, by j and then i.
        std::vector<std::pair<int, int>> unos;
        auto uno = [&unos](std::size_t i, std::size_t j) {
            unos.emplace_back(static_cast<int>(j), static_cast<int>(i));
        };
        const DatosMatriz& m = matriz->datos;
        constexpr std::size_t kBloque = 16;
        const std::int32_t* const d = m.data();
        for (std::size_t j = 0; j < un; ++j) {
            const std::int32_t* const columna = d + j * un;
            std::size_t i = 0;
            for (; i + kBloque <= un; i += kBloque) {
                // The OR of 16 elements is zero only if all are, so an empty block costs one test.
                // With 35 tasks the blocks cover rows 0 to 31 and the last loop takes 32 to 34.
                std::int32_t o = 0;
                for (std::size_t k = 0; k < kBloque; ++k) o |= columna[i + k];
                if (o == 0) continue;
                for (std::size_t k = i; k < i + kBloque; ++k)
                    if (columna[k] != 0) uno(k, j);
            }
            for (; i < un; ++i)
                if (columna[i] != 0) uno(i, j);
        }
        for (const auto& [j, i] : unos) lazo = lazo || i == j;
        sucesores_.Crea(un, unos);
    }
    // By destination, each in increasing origin.
    predecesores_.Traspuesta(un, sucesores_);
    nPredecesores = std::make_unique<TMatrizInt>(n, 1);
    nSucesores = std::make_unique<TMatrizInt>(n, 1);
    for (std::size_t i = 0; i < un; ++i) {
        (*nPredecesores)(static_cast<int>(i), 0) = static_cast<int>(predecesores_[i].size());
        (*nSucesores)(static_cast<int>(i), 0) = static_cast<int>(sucesores_[i].size());
    }

    // A topological order, when there is one.
    std::vector<int> faltan(un, 0);
    std::vector<int> orden;
    orden.reserve(un);
    for (std::size_t i = 0; i < un; ++i) {
        faltan[i] = static_cast<int>(predecesores_[i].size());
        if (faltan[i] == 0) orden.push_back(static_cast<int>(i));
    }
    for (std::size_t k = 0; k < orden.size(); ++k) {
        for (const int s : sucesores_[static_cast<std::size_t>(orden[k])]) {
            if (--faltan[static_cast<std::size_t>(s)] == 0) orden.push_back(s);
        }
    }
    // The tasks of a cycle wait for each other and never reach 0, nor do those behind them, so the
    // order then falls short of un.
    aciclico_ = !lazo && orden.size() == un;

    palabras_ = FilaBits::PalabrasPara(un);
    if (aciclico_) {
        topologico_ = std::move(orden);
        // Column j of the closure holds the descendants of j.
        cierre.Difiere(n,
                       [this, un] { return CierreDeFilas(un, Descendientes().data(), palabras_); });
        return;
    }

    cierre = std::make_unique<TMatrizInt>(n, n);
    DatosMatriz& c = cierre->datos;
    // With a cycle, row by row: each row absorbs the rows of the tasks it
    // marks until nothing changes.
    std::vector<FilaBits> filas(un, FilaBits(un));
    for (std::size_t i = 0; i < un; ++i) {
        // These rows hold predecessors and grow into ancestors, the opposite direction to the rows
        // of Descendientes.
        for (const int j : predecesores_[i]) filas[i].Pon(static_cast<std::size_t>(j));
    }
    for (std::size_t i = 0; i < un; ++i) {
        std::uint64_t* const fila = filas[i].data();
        bool cambia = true;
        // A row absorbed for task j can bring in a task numbered below j, which this pass has
        // already gone by, so passes repeat until one adds nothing.
        while (cambia) {
            cambia = false;
            for (std::size_t j = 0; j < un; ++j) {
                if (!FilaBits::Esta(fila, j) || j == i) continue;
                const std::uint64_t* const otra = filas[j].data();
                for (std::size_t w = 0; w < palabras_; ++w) {
                    const std::uint64_t nuevo = fila[w] | otra[w];
                    if (nuevo != fila[w]) {
                        fila[w] = nuevo;
                        cambia = true;
                    }
                }
            }
        }
    }
    // Bit j of row i becomes element (i, j), the same layout as in the case without cycles. A task
    // on a cycle is its own ancestor and gets a 1 on the diagonal.
    for (std::size_t i = 0; i < un; ++i)
        filas[i].ParaCada([&c, i, un](std::size_t j) { c[i + j * un] = 1; });
}

// Gives the tasks in an order that respects the edges, and the place of each in posicion. Of the
// free tasks the lowest number goes first: with three tasks and the single edge 1 to 0, the order
// is 1, 0, 2, where the queue in CreaMatrices gives 1, 2, 0. If there are fewer lists than n, the
// order stays empty and the places are -1.
void CAlgoritmo::OrdenTopologico(int n, std::vector<int>& orden, std::vector<int>& posicion) const {
    orden.clear();
    posicion.assign(static_cast<std::size_t>(std::max(n, 0)), -1);
    if (n < 1 || predecesores_.size() < static_cast<std::size_t>(n)) return;
    std::vector<int> faltan(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
        for (const int j : predecesores_[static_cast<std::size_t>(i)]) {
            // An edge from a task to itself is not counted, or the task would never become free.
            if (j != i) ++faltan[static_cast<std::size_t>(i)];
        }
    }
    std::priority_queue<int, std::vector<int>, std::greater<>> libres;
    for (int i = 0; i < n; ++i) {
        if (faltan[static_cast<std::size_t>(i)] == 0) libres.push(i);
    }
    while (!libres.empty()) {
        const int i = libres.top();
        libres.pop();
        posicion[static_cast<std::size_t>(i)] = static_cast<int>(orden.size());
        orden.push_back(i);
        for (const int s : sucesores_[static_cast<std::size_t>(i)]) {
            if (s != i && --faltan[static_cast<std::size_t>(s)] == 0) libres.push(s);
        }
    }
    // Tasks held up by a cycle go at the end by number, so each task has a place even then.
    for (int i = 0; i < n; ++i) {
        if (posicion[static_cast<std::size_t>(i)] != -1) continue;
        posicion[static_cast<std::size_t>(i)] = static_cast<int>(orden.size());
        orden.push_back(i);
    }
}

void CAlgoritmo::InformaAvance(const TMatrizInt& pendientes, int n) const {
    // Comes before the test of progreso, so a run can be cancelled even when nobody follows its
    // progress.
    ParaSiCancelada();
    if (!progreso) return;
    int colocadas = 0;
    // An entry of 0 means that the task is no longer pending and counts as placed.
    for (int i = 0; i < n; ++i) colocadas += pendientes(i, 0) == 0 ? 1 : 0;
    progreso(colocadas, n);
}

void CAlgoritmo::InformaAvance(std::span<const int> pendientes) const {
    ParaSiCancelada();
    if (!progreso) return;
    int colocadas = 0;
    for (const int p : pendientes) colocadas += p == 0 ? 1 : 0;
    progreso(colocadas, static_cast<int>(pendientes.size()));
}

void CAlgoritmo::ParaSiCancelada() const {
    // The exception leaves the run at whatever point it has reached. Relaxed order is enough
    // because only the flag itself is read, not data published with it.
    if (cancelar != nullptr && cancelar->load(std::memory_order_relaxed))
        throw EjecucionCancelada{};
}

void CAlgoritmo::Compacta() {
    for (auto& p : procCPU) p.Compacta();
    for (auto& p : procTAPI) p.Compacta();
}
