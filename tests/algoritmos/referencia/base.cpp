/*
 * Derives the precedence matrices of a run and makes schedulers from a type number. The precedence
 * matrix comes from the graph, and the closure and the per-task totals of direct links are
 * computed from it, so they exist only when that matrix is present and square. One factory builds
 * schedulers over a graph, the other from an existing scheduler. Both set the CPU and TAPI counts
 * after construction and hand the new object to the caller, or null for a type they don't handle.
 */
#include "referencia/base.h"

#include <cstdint>
#include <vector>

#include "algoritmos/catalogo/fabrica.h"
#include "plataforma/aritmetica.h"
#include "plataforma/ui.h"
#include "referencia/algoritmo1.h"
#include "referencia/comunicaciones.h"
#include "referencia/espacial1.h"
#include "referencia/espacial2.h"
#include "referencia/espacial3.h"
#include "referencia/espacio_temporal.h"
#include "referencia/espacio_temporal_limite.h"
#include "referencia/funcion_coste.h"
#include "referencia/interrupciones.h"
#include "referencia/prec1.h"
#include "referencia/test_dinamico.h"

namespace referencia {

// While this constructor runs, the virtual call resolves to this class's CreaMatrices, not to an
// override further down. Without a matrix the task count is 0.
CAlgoritmo::CAlgoritmo(::CAlgoritmo& otro) : ::CAlgoritmo(otro) {
    CreaMatrices();
    nTareas = matriz ? matriz->DimX() : 0;
}

void CAlgoritmo::CreaMatrices() {
    if (grafo == nullptr) return;
    // All four are dropped first, so an early return below cannot leave a closure or totals that
    // belong to an earlier matrix.
    matriz.reset();
    cierre.reset();
    nPredecesores.reset();
    nSucesores.reset();

    matriz = grafo->Matriz();
    if (!matriz) return;
    if (matriz->DimX() != matriz->DimY()) {
        plat::Message("Grafo incorrecto.");
        matriz.reset();
        return;
    }
    const int n = matriz->DimX();
    const TMatrizBool& m = *matriz;
    const auto un = static_cast<std::size_t>(n);

    // Closure row by row: each row absorbs the rows of the tasks it marks until
    // nothing changes. Rows are bit sets so that large graphs stay quick.
    const std::size_t palabras = (un + 63) / 64;
    // One bit per task, rounded up to whole 64-bit words: 64 tasks take one word a row, 65 take
    // two. Task 70 is bit 6 of word 1.
    std::vector<std::vector<std::uint64_t>> filas(un, std::vector<std::uint64_t>(palabras, 0));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (m(i, j) != 0)
                filas[static_cast<std::size_t>(i)][static_cast<std::size_t>(j) / 64] |=
                    std::uint64_t{1} << (static_cast<std::size_t>(j) % 64);
        }
    }
    for (std::size_t i = 0; i < un; ++i) {
        bool cambia = true;
        // Another pass is needed because an absorbed row can mark a task whose number was already
        // passed. If row 0 marks 2 and row 2 marks 1, the first pass adds 1 after j = 1 was
        // tested, so only the second pass absorbs row 1. Bits are only ever added, so the loop
        // ends.
        while (cambia) {
            cambia = false;
            for (std::size_t j = 0; j < un; ++j) {
                // Absorbing its own row would add nothing. A task on a cycle still gets its own
                // bit, through the other rows: with 0 marking 1 and 1 marking 0, row 0 ends as {0,
                // 1}.
                if (((filas[i][j / 64] >> (j % 64)) & 1u) == 0 || j == i) continue;
                for (std::size_t w = 0; w < palabras; ++w) {
                    const std::uint64_t nuevo = filas[i][w] | filas[j][w];
                    if (nuevo != filas[i][w]) {
                        filas[i][w] = nuevo;
                        cambia = true;
                    }
                }
            }
        }
    }
    cierre = std::make_unique<TMatrizInt>(n, n);
    TMatrizInt& c = *cierre;
    for (std::size_t i = 0; i < un; ++i) {
        for (std::size_t j = 0; j < un; ++j) {
            if ((filas[i][j / 64] >> (j % 64)) & 1u)
                c(static_cast<int>(i), static_cast<int>(j)) = 1;
        }
    }

    nPredecesores = std::make_unique<TMatrizInt>(n, 1);
    nSucesores = std::make_unique<TMatrizInt>(n, 1);
    TMatrizInt& pred = *nPredecesores;
    TMatrizInt& suc = *nSucesores;
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int v = m(i, j);
            if (v == 0) continue;
            // Row i marks what task i depends on, so its row total goes to predecessors and the
            // column total to successors. These read the direct matrix, not the closure, and add
            // the cell's value rather than 1.
            pred(i, 0) = plat::WrapAdd(pred(i, 0), v);
            suc(j, 0) = plat::WrapAdd(suc(j, 0), v);
        }
    }
}

std::unique_ptr<::CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus,
                                            int tapis) {
    std::unique_ptr<::CAlgoritmo> a;
    switch (tipo) {
        case kCaminoCritico:
            a = std::make_unique<CAlgoritmo1>(opcion, grafo);
            break;
        case kPREC1:
            a = std::make_unique<CAlgoritmoPREC1>(grafo);
            break;
        case kPREC1Multiprocesador:
            a = std::make_unique<CAlgoritmoPREC1Multi>(grafo);
            break;
        case kEspacioTemporal:
            a = std::make_unique<CAlgoritmoEspacioTemporal>(opcion, grafo);
            break;
        case kEspacioTemporalConLimite:
            a = std::make_unique<CAlgoritmoEspacioTemporalLimite>(opcion, grafo);
            break;
        case kEspacioTemporalDinamico:
            a = std::make_unique<CAlgoritmoTestDinamico>(opcion, grafo);
            break;
        case kEspTempInterrupciones:
            a = std::make_unique<CAlgoritmoInterrupciones>(opcion, grafo);
            break;
        case kEspTempComunicaciones:
            a = std::make_unique<CAlgoritmoComunicaciones>(opcion, grafo);
            break;
        case kEspTempFuncionCoste:
            a = std::make_unique<CAlgoritmoFuncionCoste>(opcion, grafo);
            break;
        default:
            // Leaves before the processor counts are set, since there is no object to set them on.
            return nullptr;
    }
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}

std::unique_ptr<::CAlgoritmo> CreaAlgoritmoDesde(int tipo, ::CAlgoritmo& previo, int cpus,
                                                 int tapis) {
    std::unique_ptr<::CAlgoritmo> a;
    switch (tipo) {
        case kEspacialConHuecos:
            a = std::make_unique<CAlgoritmoEspacial1>(previo);
            break;
        case kEspacialSinHuecos:
            a = std::make_unique<CAlgoritmoEspacial2>(previo);
            break;
        case kEspacialConLimite:
            a = std::make_unique<CAlgoritmoEspacial3>(previo);
            break;
        default:
            return nullptr;
    }
    a->CPU(cpus);
    a->TAPI(tapis);
    return a;
}

}  // namespace referencia
