/*
 * Plans the tasks in two passes: PasadaAtras works back from the time limits to give tasks a
 * latest start, then Ejecuta places them in ascending order of that start. The single version puts
 * them back to back on the first CPU; the multiprocessor one follows `tabla` and waits for
 * predecessors. Both passes share `orden`, first as the candidate list, later as the placing
 * order. PreparaDatos, Candidatas, PasadaAtras and OrdenaPorInicio must run in this order, as each
 * reads what the earlier ones left.
 */
#include "referencia/prec1.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "plataforma/texto.h"
#include "plataforma/ui.h"

namespace referencia {

namespace {

// Largest total time and largest single time accepted: the sums and
// differences of the passes stay far from the end of the 32-bit range.
constexpr std::int64_t kTiempoMaximo = std::int64_t{1} << 29;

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
        const TNodo::TData& d = grafo->Datos(static_cast<int>(i));
        // A negative time read from a file counts as none.
        duracion[i] = std::max(d.tmin, 0);
        // The limit may be negative or shorter than the duration. The late start then turns
        // negative, which affects only the order, since placing starts from 0.
        limite[i] = d.tmax;
    }
    return nTareas;
}

// Rebuilds `orden` with the pending tasks that have no successor left, by descending limit;
// orden[0] stays -1 when there is none. Insertion stops at an equal limit, so the higher index
// goes first among equals: limits 5, 9, 5 of tasks 0, 1, 2 give 1, 2, 0.
void CAlgoritmoPREC1::Candidatas() {
    std::fill(orden.begin(), orden.end(), -1);
    if (!nSucesores) return;
    const TMatrizInt& sucesores = *nSucesores;
    std::size_t m = 0;
    for (int j = 0; j < nTareas; ++j) {
        const auto uj = static_cast<std::size_t>(j);
        if (hecho[uj] != 0 || sucesores(j, 0) != 0) continue;
        std::size_t k = 0;
        while (k < m && limite[static_cast<std::size_t>(orden[k])] > limite[uj]) ++k;
        for (std::size_t q = m; q > k; --q) orden[q] = orden[q - 1];
        orden[k] = j;
        ++m;
    }
}

// Insertion sort by ascending late start, the higher index first among equals. All the tasks go
// in, so no -1 from the backward pass remains.
void CAlgoritmoPREC1::OrdenaPorInicio() {
    std::size_t m = 0;
    for (int i = 0; i < nTareas; ++i) {
        const int v = inicioTardio[static_cast<std::size_t>(i)];
        std::size_t k = 0;
        while (k < m && inicioTardio[static_cast<std::size_t>(orden[k])] < v) ++k;
        for (std::size_t q = m; q > k; --q) orden[q] = orden[q - 1];
        orden[k] = i;
        ++m;
    }
}

// Takes the candidate with the largest limit, fixes its late start and lowers the limits of the
// pending tasks it affects. Limit 10 and duration 3 give start 7: an affected task with limit 9
// drops to 7, one with limit 5 keeps it. Without `multiprocesador` all pending tasks are affected,
// as they share one CPU.
void CAlgoritmoPREC1::PasadaAtras(bool multiprocesador) {
    const int n = nTareas;
    if (n < 1 || !matriz) return;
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
                // Both columns must match, so a CPU task and a CPU/TAPI task on the same CPU do
                // not count as sharing a row.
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

// A total of exactly 2^29 still passes. With each tmax within 2^29 either way, no late start can
// fall below -2^30, which fits in an int.
bool CAlgoritmoPREC1::Admisible() const {
    if (grafo == nullptr) return true;
    std::int64_t total = 0;
    for (int i = 0; i < grafo->Nodos(); ++i) {
        const TNodo::TData& d = grafo->Datos(i);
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
    // No gaps are left between tasks: durations 2, 3 and 1 run at 0-2, 2-5 and 5-6, so `tiempo`
    // ends at 6.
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
    // Earliest start each task's predecessors allow, raised as they are placed; the two `libre`
    // vectors hold when each processor becomes free.
    std::vector<int> listo(n, 0);
    std::vector<int> libreCPU(procCPU.size(), 0);
    std::vector<int> libreTAPI(procTAPI.size(), 0);
    tiempo = 0;
    OrdenaPorInicio();
    const TMatrizInt* c = cierre.get();
    for (std::size_t k = 0; k < n; ++k) {
        const int tarea = orden[k];
        // Entries of `tabla` count from 1: entry 1 becomes index 0, and 0 or less becomes
        // negative, meaning no processor of that kind.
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
            // Both processors are held together, so the latest of the three times rules: CPU free
            // at 4, TAPI at 6 and predecessors done at 5 give start 6, and duration 3 frees both
            // at 9.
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
        // Only tasks placed later are raised; the earlier ones already have their times written.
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

}  // namespace referencia
