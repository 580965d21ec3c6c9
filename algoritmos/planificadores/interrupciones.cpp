/*
 * Charges a fixed write and read cost per interruption, and holds the helpers shared with the
 * variant whose costs come from a function. Desaloja weighs the time run against the costs and
 * discards the execution, leaves it running or logs it and adds the costs to the time left. The
 * state it leaves is used up once: by Liquida when the task has to wait, or by Arranca when it
 * starts again.
 */
#include "algoritmos/planificadores/interrupciones.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace costes_interrupcion {

namespace {

// Costs beyond this are refused before the run (see TrabajoMaximo).
constexpr double kCosteMaximo = 1 << 30;

}  // namespace

int Escritura(const TNodo::TData& d) {
    return std::max(d.tinterrupcion, 0);
}

int Lectura(const TNodo::TData& d) {
    const double l = d.lectura;
    // The negated test also catches not a number. Below, the cap keeps the cast within the range
    // of int, and the fraction is dropped: 2.7 becomes 2.
    if (!(l > 0)) return 0;
    return static_cast<int>(std::min(l, kCosteMaximo));
}

void Liquida(int tarea, TMatrizInt& estado, const TMatrizInt& cargado, int& total) {
    // Only state 1 has costs to add. State 2 is cleared as well, so a discarded execution whose
    // task had to wait starts afresh.
    if (estado(tarea, 0) == 1) total += cargado(tarea, 0) + cargado(tarea, 1);
    estado(tarea, 0) = 0;
}

void EscribeInicio(CAlgoritmoEspacioTemporalLimite& a, int tarea, int p, int columna,
                   const TMatrizInt& estado, const std::vector<int>& instanteDescarte) {
    const int k = a.registro(tarea, 0);
    // Only at the instant of the discard: later, another task may have used
    // the processor meanwhile, and the execution could not have gone on.
    if (estado(tarea, 0) == 2 && a.registroProcesadores(tarea, k - 1 + columna) == p &&
        instanteDescarte[static_cast<std::size_t>(tarea)] == a.tiempo) {
        // Takes back what Descarta added: for a start at 4 and a discard at 9, the +5 is followed
        // by 4 - 9 = -5, and the logged start stays 4.
        a.retraso(tarea, 0) += a.registro(tarea, k) - a.tiempo;
    } else {
        a.registro(tarea, k) = a.tiempo;
    }
}

void Descarta(CAlgoritmoEspacioTemporalLimite& a, int tarea, TMatrizInt& tareas, int p,
              TMatrizInt& estados, TMatrizInt& estado, std::vector<int>& instanteDescarte) {
    // The start column, `duracionRestante` and the charged costs are left as they were: the work
    // of this execution is still to be done, and no end is logged for it.
    const int k = a.registro(tarea, 0);
    a.pendiente(tarea, 0) = 1;
    a.MarcaPreparada(tarea);
    a.retraso(tarea, 0) += a.tiempo - a.registro(tarea, k);
    estados(p, 0) = -1;
    tareas(p, 0) = -1;
    estado(tarea, 0) = 2;
    instanteDescarte[static_cast<std::size_t>(tarea)] = a.tiempo;
}

}  // namespace costes_interrupcion

CAlgoritmoInterrupciones::CAlgoritmoInterrupciones(int tmax, TGrafo* g)
    : CAlgoritmoEspacioTemporalLimite(tmax, g) {
    nombre = std::string("Esp-Temp Interrupciones (") + (tmax != 0 ? "tmax)" : "tmin)");
}

CAlgoritmoInterrupciones::~CAlgoritmoInterrupciones() = default;

std::int64_t CAlgoritmoInterrupciones::TrabajoMaximo(int tarea) const {
    const TNodo::TData& d = std::as_const(*grafo).Datos(tarea);
    const std::int64_t base = CAlgoritmoEspacioTemporalLimite::TrabajoMaximo(tarea);
    // Every interruption charges both costs and leaves at least one unit
    // done, so a task makes at most `base` interruptions.
    return ConCostes(
        base, std::int64_t{costes_interrupcion::Escritura(d)} + costes_interrupcion::Lectura(d));
}

void CAlgoritmoInterrupciones::Inicializa() {
    CAlgoritmoEspacioTemporalLimite::Inicializa();
    const int n = nTareas;
    estadoInterrupcion.Crear(n, 1);
    costeCargado.Crear(n, 2);
    costesTarea.Crear(n, 2);
    instanteDescarte_.assign(static_cast<std::size_t>(n), -1);
    for (int i = 0; i < n; ++i) {
        const TNodo::TData& d = std::as_const(*grafo).Datos(i);
        costesTarea(i, 0) = costes_interrupcion::Escritura(d);
        costesTarea(i, 1) = costes_interrupcion::Lectura(d);
    }
}

void CAlgoritmoInterrupciones::Liquida(int tarea) {
    costes_interrupcion::Liquida(tarea, estadoInterrupcion, costeCargado, costeInterrupcion);
}

int CAlgoritmoInterrupciones::Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& reg,
                                       TMatrizInt& estados) {
    const int r = tareas(procesador, 0);
    const int k = reg(r, 0);
    const int s = reg(r, k);
    const int e = tiempo - s;
    const int w = costesTarea(r, 0);
    const int l = costeCargado(r, 1);
    // With w = 3 and l = 2, a run of 4 units is discarded, one of 5 goes on, and one of 6 is
    // interrupted with a single unit of work done.
    if (e < w + l) {
        costes_interrupcion::Descarta(*this, r, tareas, procesador, estados, estadoInterrupcion,
                                      instanteDescarte_);
    } else if (e == w + l) {
        return 0;
    } else {
        reg(r, k + 1) = tiempo;
        reg(r, 0) += 2;
        reg(r, k + 2) = tiempo;
        pendiente(r, 0) = 1;
        MarcaPreparada(r);
        retraso(r, 0) += e;
        duracionRestante(r, 0) -= e;
        estados(procesador, 0) = -1;
        tareas(procesador, 0) = -1;
        estadoInterrupcion(r, 0) = 1;
        costeCargado(r, 0) = costesTarea(r, 0);
        costeCargado(r, 1) = costesTarea(r, 1);
        // With 20 left, a run of 10, an owed read cost of 2 and costs of 3 and 2, this gives 20 -
        // 10 + 5 = 15: the 13 units of work still to do and the next read cost.
        duracionRestante(r, 0) += costesTarea(r, 0) + costesTarea(r, 1);
    }
    // After a discard or an interruption the task looks for a processor again from index 0 of both
    // kinds. The early return above skips this because the task keeps its processor.
    intentos(r, 0) = 0;
    intentos(r, 1) = 0;
    OlvidaProcesadores(r);
    return 1;
}

void CAlgoritmoInterrupciones::Arranca(int tarea, int p, int columna, TMatrizInt& estados,
                                       TMatrizInt& tareas, int interrumpible) {
    // Desaloja moved the log on by one (start, end) pair, so the processors of the interrupted
    // execution stand at `k - 3`: for k = 3, columns 0 and 1. State 1 guarantees that pair exists,
    // so it must be tested first. A wait imposed by the Coloca methods has already cleared it
    // through Liquida, and then no costs are taken back.
    const int k = registro(tarea, 0);
    // Resumed on the processor it left: its state is still there.
    if (estadoInterrupcion(tarea, 0) == 1 && registroProcesadores(tarea, k - 3 + columna) == p) {
        duracionRestante(tarea, 0) -= costeCargado(tarea, 0) + costeCargado(tarea, 1);
    }
    costes_interrupcion::EscribeInicio(*this, tarea, p, columna, estadoInterrupcion,
                                       instanteDescarte_);
    estadoInterrupcion(tarea, 0) = 0;
    ComienzaEn(tarea, p, columna, estados, tareas, interrumpible);
}
