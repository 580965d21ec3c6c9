#pragma once

#include <cstdint>

#include "algoritmos/planificadores/algoritmo1.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Space-time scheduler ("Cordalio Espacio-Temporal (tmax)" / "(tmin)"): it
// decides when each task runs and on which processor. A task takes the
// processor of a neighbouring task, or the first idle one, or opens a new one,
// so the result has as many CPUs and TAPIs as the schedule needed. Ordering,
// priorities, waits and interruptions are those of CAlgoritmo1.
//
// Distribution table of the whole family: -1 the task never uses that kind,
// 1 it needs one and none is chosen yet, n >= 2 it uses the processor of index
// n - 2. The choices stay in the table after the run.
//
// Reports the run-time class of CAlgoritmo1 and stores its record.
// Its literal steps: tests/algoritmos/referencia/espacio_temporal.cpp.
class CAlgoritmoEspacioTemporal : public CAlgoritmo1 {
  public:
    explicit CAlgoritmoEspacioTemporal(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmoEspacioTemporal() override;

    // 1 with a schedule; 0 without a distribution table, or (after a message)
    // when the table or the times do not fit.
    int Ejecuta() override;
    // The counts come from the run: these only answer the present number.
    int CPU(int n) override;
    int TAPI(int n) override;

    // The task's CPU / TAPI entry once chosen (also written into `tabla`):
    // a neighbour's processor, else the first idle one, else a new one.
    virtual int EligeCPU(TMatrizInt& tabla, int tarea, TMatrizInt& estadoCPU);
    virtual int EligeTAPI(TMatrizInt& tabla, int tarea, TMatrizInt& estadoTAPI);
    // Moves the clock to `objetivo` (2147483647: until every processor is
    // idle), ending on the way the tasks whose expected finish comes first.
    virtual void AvanzaReloj(int objetivo, TMatrizInt& registro, TMatrizInt& tareaCPU,
                             TMatrizInt& tareaTAPI, TMatrizInt& estadoCPU, TMatrizInt& estadoTAPI);
    // Interrupts the task on tareas[procesador]; or, when it started just
    // now, makes `tarea` wait for all its remaining time. 1 when interrupted.
    virtual int InterrumpeProcesador(int tarea, TMatrizInt& tareas, int procesador,
                                     TMatrizInt& registro, TMatrizInt& estados);

    int tapisEnUso = 0;
    int cpusEnUso = 0;

  protected:
    static constexpr int kInfinito = 2147483647;

    // After the CPU/TAPI task `tarea` was interrupted on one of its two
    // processors: frees the other one, entry `procesador` of `tareas` /
    // `estados`, when the task runs there. A CPU/TAPI task holds both at
    // once; kept busy, the other would make the task wait for itself, with no
    // time left, forever.
    virtual void InterrumpePareja(int tarea, int procesador, TMatrizInt& tareas,
                                  TMatrizInt& estados);
    // Processors of one kind that a table may name when no limit applies.
    static constexpr int kMaxProcesadores = 4096;

    // Time until `tarea`, running since the start its log holds, ends by
    // its planned remaining time.
    virtual int TiempoRestante(int tarea, TMatrizInt& registro);
    // AvanzaReloj with the finish times `fin`.
    void AvanzaRelojCon(const TMatrizInt& fin, int objetivo, TMatrizInt& registro,
                        TMatrizInt& tareaCPU, TMatrizInt& tareaTAPI, TMatrizInt& estadoCPU,
                        TMatrizInt& estadoTAPI);
    // Whether the table and the times fit what the run assumes; shows why
    // not. A limit of -1 means none (up to kMaxProcesadores).
    bool AdmiteTabla(int limiteC, int limiteT) const;
    // Longest time the task can keep a processor busy, costs included.
    virtual std::int64_t TrabajoMaximo(int tarea) const;
    // `trabajo` units of work interrupted after every unit at most, each
    // interruption adding `costes`: trabajo * (1 + costes), saturated far
    // beyond any accepted total.
    static std::int64_t ConCostes(std::int64_t trabajo, std::int64_t costes);
    // The log of every task: next start at column 1, no execution.
    static void IniciaRegistro(TMatrizInt& registro, int n);
    // `cuantos` entries of `tareas` and `estados`, the new ones -1.
    static void AmpliaProcesadores(TMatrizInt& tareas, TMatrizInt& estados, int cuantos);
    // Start of the execution in progress (or the next one) of `tarea`.
    static int InicioActual(TMatrizInt& registro, int tarea);
};
