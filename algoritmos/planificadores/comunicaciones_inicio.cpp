// The start of a communications run: the graph as the run reads it, and the
// state of every task at time 0.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/comunicaciones.h"
#include "algoritmos/planificadores/comunicaciones_interno.h"

namespace {

// A 64 x 64 bit block: bit c of a[r] goes to bit r of a[c].
void Traspone(std::uint64_t* a) {
    // Each pass halves the block size j, from 32 to 1, and m marks the low j bits of every group
    // of 2j. The pass swaps the high part of row k with the low part of row k + j. For bit 40 of
    // a[3], the pass of 32 takes it to bit 8 of a[35], that of 8 to bit 0 of a[43], that of 2 to
    // bit 2 of a[41] and that of 1 to bit 3 of a[40].
    std::uint64_t m = 0x00000000FFFFFFFFull;
    for (int j = 32; j != 0; j >>= 1, m ^= (m << j)) {
        // The step passes over the rows with bit j set, already handled as the partner a[k | j].
        // With j at 16, k goes from 15 to 32.
        for (int k = 0; k < 64; k = ((k | j) + 1) & ~j) {
            const std::uint64_t t = ((a[k] >> j) ^ a[k | j]) & m;
            a[k | j] ^= t;
            a[k] ^= (t << j);
        }
    }
}

}  // namespace

void CAlgoritmoComunicaciones::Estado::Inicializa() {
    enCurso_ = false;
    alg_.tiempo = 0;
    matricesPorHacer_ = false;
    // This has to run before PreparaGrafo, which reads the predecessor lists and the closure made
    // here.
    alg_.CreaMatrices();
    const int n = alg_.grafo != nullptr ? alg_.matriz.Filas() : 0;
    alg_.nTareas = n;
    n0_ = n;
    const int p = alg_.limiteCPU + alg_.limiteTAPI;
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
    alg_.tareaProcesador.Crear(p, 1);
    // -1 means a free processor, which agrees with the zeros put in ocupado_ below.
    for (int k = 0; k < p; ++k) alg_.tareaProcesador(k, 0) = -1;
    if (alg_.tabla) {
        tab_.Copia(*alg_.tabla);
    } else {
        tab_.Crear(0, 0);
    }
    costes_.assign(static_cast<std::size_t>(n), {});
    for (int k = 0; alg_.grafo != nullptr && k < alg_.grafo->Aristas(); ++k) {
        const TArista& a = alg_.grafo->Arista(k);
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
    // The epoch moves on and the stamps go to -1, so no candidate counts as worked out and the
    // first choice sorts the ready tasks.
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
    // Version -1 differs from the 0 in versionTarea_. Without it, pattern 0 (every processor free)
    // would match at once and Menores would return these zero costs as real ones. versionFila_
    // starts at -1 for the same reason.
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
    // Left empty so that, with at least one processor, the first comparison in MiraProcesadores
    // fails on length and the real occupation is read.
    ocupadoTareas_.clear();
    ordenGrupo_ = OrdenGrupo{};
    libresCPU_ = alg_.limiteCPU;
    libresTAPI_ = alg_.limiteTAPI;
    // With no processors at all, everything counts as busy: a task can still be chosen, but no
    // processor is given with it.
    todosOcupados_ = p <= 0;
    // Up to 63 processors take one bit each, so 0 says all are free. Beyond that the pattern is
    // the version with bit 63 set, which no mask of 63 bits can equal. It must follow the
    // increment of versionProc_.
    patron_ = p > 63 ? (std::uint64_t{1} << 63) | static_cast<std::uint64_t>(versionProc_) : 0;
    costeF_.assign(U(std::max(p, 0)), 0);
    enCurso_ = true;
    if (n < 1) return;
    for (int i = 0; i < n; ++i) {
        const TNodo::TData& d = std::as_const(*alg_.grafo).Datos(i);
        // A negative time read from a file counts as none.
        dur_[U(i)] = std::max(alg_.tiempoMaximo != 0 ? d.tmax : d.tmin, 0);
        pend_[U(i)] = 1;
        const ClaseTarea clase = d.Clase();
        // In the choice, 0 takes a CPU, 1 one processor of each kind and 2 a TAPI.
        tipo_[U(i)] = clase == ClaseTarea::kCPU ? 0 : clase == ClaseTarea::kCPUTAPI ? 1 : 2;
        intr_[U(i)] = d.interrumpible != 0 ? 1 : 0;
    }
    // The order comes first because PreparaGrafo reads orden_ and posicion_; the loop below then
    // needs the successor arrays that PreparaGrafo builds.
    OrdenaTareas();
    PreparaGrafo();
    alg_.CalculaPrioridades();
    // Work after each task, on each kind: the tails of the cost per processor.
    std::vector<int> cola(2 * un, 0);
    // Going backwards through the order has the tails of the successors ready before they are
    // read. For a chain of CPU tasks lasting 2, 3 and 4, the CPU costs are 7, 4 and 0: a task's
    // own time is left out here, and FilaLibre adds it later.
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
        for (int q = 0; q < p; ++q) fila[q] = alg_.EsCPU(q) ? tc : tt;
        cola[2 * U(i)] = tc + (tab_.Valor(i, 0) > 0 ? dur_[U(i)] : 0);
        cola[2 * U(i) + 1] = tt + (tab_.Valor(i, 1) > 0 ? dur_[U(i)] : 0);
    }
}

void CAlgoritmoComunicaciones::Estado::OrdenaTareas() {
    alg_.OrdenTopologico(alg_.nTareas, orden_, posicion_);
}

// Numbers the edges by destination and uses that number as the index of every per-edge array, so
// both directions share one record of each edge. The bit rows, the exit tasks and the free tasks
// are then derived from these edges and the closure.
void CAlgoritmoComunicaciones::Estado::PreparaGrafo() {
    const int n = n0_;
    const auto un = U(n);
    // Edges by destination, from the lists of CreaMatrices (increasing order).
    inicioPred_.assign(un + 1, 0);
    origenArista_.clear();
    destinoArista_.clear();
    for (int t = 0; t < n; ++t) {
        for (const int i : alg_.predecesores_[U(t)]) {
            origenArista_.push_back(i);
            destinoArista_.push_back(t);
        }
        inicioPred_[U(t) + 1] = static_cast<int>(origenArista_.size());
    }
    const std::size_t aristas = origenArista_.size();
    quitada_.assign(aristas, 0);
    procArista_.assign(aristas, 0);
    costeArista_.assign(aristas, 0);
    // Counts per origin are summed into start positions, then the edge numbers are dealt out in
    // order. For edges 0-1, 0-2, 1-2 and 0-3, numbered 0 to 3, the starts are 0, 3, 4, 4, 4 and
    // sucArista_ holds 0, 1, 3, 2.
    inicioSuc_.assign(un + 1, 0);
    for (std::size_t e = 0; e < aristas; ++e) {
        costeArista_[e] = CosteArista(origenArista_[e], destinoArista_[e]);
        ++inicioSuc_[U(origenArista_[e]) + 1];
    }
    for (std::size_t i = 0; i < un; ++i) inicioSuc_[i + 1] += inicioSuc_[i];
    sucArista_.assign(aristas, 0);
    {
        // A copy of the starts serves as the next empty slot of each origin, so that inicioSuc_
        // itself stays intact.
        std::vector<int> lleno(inicioSuc_.begin(), inicioSuc_.end() - 1);
        for (std::size_t e = 0; e < aristas; ++e) {
            sucArista_[U(lleno[U(origenArista_[e])]++)] = static_cast<int>(e);
        }
    }

    // The closure as bit rows: those of CreaMatrices, or read from cierre
    // when the graph has a cycle.
    if (alg_.aciclico_ && alg_.Descendientes().size() == un * alg_.palabras_) {
        descPropias_.clear();
        // The rows are borrowed, not copied: the pointer holds only while that vector keeps its
        // storage.
        filasDesc_ = alg_.Descendientes().data();
    } else {
        descPropias_.assign(un * alg_.palabras_, 0);
        const DatosMatriz& c = alg_.cierre->datos;
        for (std::size_t j = 0; j < un; ++j) {
            std::uint64_t* fila = &descPropias_[j * alg_.palabras_];
            for (std::size_t i = 0; i < un; ++i) {
                // Row j gets bit i when i is below j.
                if (c[i + j * un] == 1) fila[i / 64] |= std::uint64_t{1} << (i % 64);
            }
        }
        filasDesc_ = descPropias_.data();
    }

    primeraPalabra_.assign(un, 0);
    finPalabra_.assign(un, 0);
    for (std::size_t i = 0; i < un; ++i) {
        const std::uint64_t* fila = &filasDesc_[i * alg_.palabras_];
        std::size_t a = 0;
        std::size_t b = alg_.palabras_;
        while (a < b && fila[a] == 0) ++a;
        while (b > a && fila[b - 1] == 0) --b;
        // The nonzero words of the row lie in the half-open range from a to b: words 0, 5, 0, 7, 0
        // give 1 and 4. An empty row gives two equal ends, which Grupo reads as nothing below the
        // task.
        primeraPalabra_[i] = static_cast<int>(a);
        finPalabra_[i] = static_cast<int>(b);
    }
    // The closure by rows of ancestors, 64 x 64 bits at a time.
    ancestros_.assign(un * alg_.palabras_, 0);
    for (std::size_t bi = 0; bi < alg_.palabras_; ++bi) {
        for (std::size_t bj = 0; bj < alg_.palabras_; ++bj) {
            std::uint64_t a[64];
            bool vacio = true;
            for (std::size_t r = 0; r < 64; ++r) {
                const std::size_t i = bi * 64 + r;
                // Rows past the last task are padded with zeros to fill the block.
                a[r] = i < un ? filasDesc_[i * alg_.palabras_ + bj] : 0;
                vacio = vacio && a[r] == 0;
            }
            if (vacio) continue;
            Traspone(a);
            for (std::size_t c = 0; c < 64 && bj * 64 + c < un; ++c) {
                // Block (bi, bj) lands transposed at (bj, bi). If task 70 is below task 3, bit 6
                // of word 1 in row 3 becomes bit 3 of word 0 in row 70.
                ancestros_[(bj * 64 + c) * alg_.palabras_ + bi] = a[c];
            }
        }
    }
    salida_.assign(un, 0);
    mascaraSalida_.assign(alg_.palabras_, 0);
    // No communication exists yet, so no task is the origin of one.
    mascaraOrigen_.assign(alg_.palabras_, 0);
    const TMatrizInt& sucesores = *alg_.nSucesores;
    for (int i = 0; i < n; ++i) {
        if (sucesores(i, 0) != 0) continue;
        salida_[U(i)] = 1;
        mascaraSalida_[U(i) / 64] |= std::uint64_t{1} << (U(i) % 64);
    }

    // A task is good when all its predecessors, itself aside, are good and come before it.
    // Starting from 0 makes a predecessor not yet visited count as bad, and one bad task spoils
    // those that follow from it.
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
    // Forces CalculaPrimeras the first time the highest candidates are needed.
    epocaPrimeras_ = -1;
    umbral_ = kNinguna;
    rota_ = false;
    // Everything to work out at first.
    sucioFin_.assign(alg_.palabras_, ~std::uint64_t{0});
    // The last word keeps only the bits of real tasks: with 70 tasks, 70 % 64 is 6 and the word is
    // 63. A multiple of 64 fills it whole.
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
