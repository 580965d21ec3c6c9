/*
 * Stops and restarts running tasks, charging each interruption a write and a read cost that depend
 * on the work done so far. Desaloja has PuntoInterrupcion split the time run, trying amounts of
 * work against CosteFuncion, and then discards the execution, leaves it running or logs it with
 * its costs. `estadoInterrupcion` carries the outcome to the next step: Liquida books the costs
 * when the task has to wait, Arranca may take them back when it starts. Inicializa sizes these
 * per-task tables, so it has to come first.
 */
#include "algoritmos/planificadores/funcion_coste.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/interrupciones.h"

CAlgoritmoFuncionCoste::CAlgoritmoFuncionCoste(int tmax, TGrafo* g)
    : CAlgoritmoEspacioTemporalLimite(tmax, g) {
    nombre = std::string("Esp-Temp Función de coste Interr (") + (tmax != 0 ? "tmax)" : "tmin)");
}

CAlgoritmoFuncionCoste::~CAlgoritmoFuncionCoste() = default;

// Takes the worst write and the worst read cost separately, even from different rows, so no single
// interruption can cost more than `w + l`.
std::int64_t CAlgoritmoFuncionCoste::TrabajoMaximo(int tarea) const {
    const TNodo::TData& d = std::as_const(*grafo).Datos(tarea);
    std::int64_t w = costes_interrupcion::Escritura(d);
    std::int64_t l = costes_interrupcion::Lectura(d);
    const TMatrizInt& f = d.funcion;
    for (int i = 0; i < f.DimX(); ++i) {
        w = std::max<std::int64_t>(w, f(i, 2));
        l = std::max<std::int64_t>(l, f(i, 3));
    }
    return ConCostes(CAlgoritmoEspacioTemporalLimite::TrabajoMaximo(tarea), w + l);
}

void CAlgoritmoFuncionCoste::Inicializa() {
    CAlgoritmoEspacioTemporalLimite::Inicializa();
    const int n = nTareas;
    estadoInterrupcion.Crear(n, 1);
    costeCargado.Crear(n, 2);
    progreso.Crear(n, 1);
    instanteDescarte_.assign(static_cast<std::size_t>(n), -1);
}

void CAlgoritmoFuncionCoste::Liquida(int tarea) {
    costes_interrupcion::Liquida(tarea, estadoInterrupcion, costeCargado, costeInterrupcion);
}

void CAlgoritmoFuncionCoste::CosteFuncion(int tarea, int x, int* escritura, int* lectura) {
    const TNodo::TData& d = std::as_const(*grafo).Datos(tarea);
    const TMatrizInt& f = d.funcion;
    // A function needs its four columns; with fewer it is not read.
    for (int i = 0; f.DimY() >= 4 && i < f.DimX(); ++i) {
        // An end of 10000 or more means the interval has no end.
        if (f(i, 0) <= x && (x < f(i, 1) || f(i, 1) >= 10000)) {
            if (f(i, 2) >= 0 && f(i, 3) >= 0) {
                *escritura = f(i, 2);
                *lectura = f(i, 3);
                return;
            }
            break;
        }
    }
    *escritura = costes_interrupcion::Escritura(d);
    *lectura = costes_interrupcion::Lectura(d);
}

int CAlgoritmoFuncionCoste::PuntoInterrupcion(int tarea, int e, int* escritura, int* lectura) {
    *escritura = -1;
    *lectura = -1;
    const int r = costeCargado(tarea, 1);
    // The read cost still owed fills the whole run, so no work was done; a run that began at this
    // instant (e = 0) ends here too.
    if (r >= e) return -1;
    int n = e;
    // Counts down, so the first fit is the largest. With e = 10, r = 2, no earlier progress and a
    // write cost of 1 below 6 units and 5 from there on, n = 6 needs 13 and fails, while n = 5
    // needs 8 and fits.
    for (; n >= 0; --n) {
        int wn = 0;
        int ln = 0;
        CosteFuncion(tarea, progreso(tarea, 0) + n, &wn, &ln);
        if (std::int64_t{e} >= std::int64_t{n} + wn + r) {
            *escritura = wn;
            *lectura = ln;
            break;
        }
    }
    return *escritura >= 0 && *lectura >= 0 ? n : -1;
}

int CAlgoritmoFuncionCoste::Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& reg,
                                     TMatrizInt& estados) {
    const int r = tareas(procesador, 0);
    const int k = reg(r, 0);
    const int s = reg(r, k);
    const int e = tiempo - s;
    int w = 0;
    int l = 0;
    const int d = PuntoInterrupcion(r, e, &w, &l);
    if (d < 0) {
        costes_interrupcion::Descarta(*this, r, tareas, procesador, estados, estadoInterrupcion,
                                      instanteDescarte_);
    } else if (d == 0) {
        return 0;
    } else {
        const int r0 = costeCargado(r, 1);
        // The end can fall before `tiempo`: when 2 + 1 + 5 is the best split of 10 units, it is s
        // + 8.
        reg(r, k + 1) = s + r0 + w + d;
        reg(r, 0) += 2;
        // Provisional start of the next execution; Arranca compares it with the clock to see
        // whether the task resumes at once.
        reg(r, k + 2) = tiempo;
        pendiente(r, 0) = 1;
        MarcaPreparada(r);
        retraso(r, 0) += e;
        duracionRestante(r, 0) -= r0 + w + d;
        estados(procesador, 0) = -1;
        tareas(procesador, 0) = -1;
        estadoInterrupcion(r, 0) = 1;
        progreso(r, 0) += d;
        costeCargado(r, 0) = w;
        costeCargado(r, 1) = l;
        // With 20 left, r0 = 2, w = 1, d = 5 and l = 4 this gives 20 - 8 + 5 = 17: 13 units of
        // work and the new read cost.
        duracionRestante(r, 0) += l + w;
    }
    intentos(r, 0) = 0;
    intentos(r, 1) = 0;
    OlvidaProcesadores(r);
    return 1;
}

void CAlgoritmoFuncionCoste::Arranca(int tarea, int p, int columna, TMatrizInt& estados,
                                     TMatrizInt& tareas, int interrumpible) {
    const int k = registro(tarea, 0);
    // Resumed at once on the processor it left: the earlier execution is
    // extended up to now and the costs are taken back as work done.
    if (estadoInterrupcion(tarea, 0) == 1 && registroProcesadores(tarea, k - 3 + columna) == p &&
        registro(tarea, k) == tiempo) {
        const int fin = registro(tarea, k - 1);
        const int costes = costeCargado(tarea, 0) + costeCargado(tarea, 1);
        registro(tarea, k - 1) = tiempo;
        // From those 17, the costs of 5 and the gap of 2 after the logged end come off: 10 remain,
        // as after 10 units run without a stop.
        duracionRestante(tarea, 0) -= costes + (tiempo - fin);
        progreso(tarea, 0) += costes + (tiempo - fin);
    }
    costes_interrupcion::EscribeInicio(*this, tarea, p, columna, estadoInterrupcion,
                                       instanteDescarte_);
    // Cleared only after EscribeInicio, which needs state 2 to recognise a discarded execution.
    estadoInterrupcion(tarea, 0) = 0;
    ComienzaEn(tarea, p, columna, estados, tareas, interrumpible);
}
