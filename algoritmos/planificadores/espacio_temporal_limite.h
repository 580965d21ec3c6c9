#pragma once

#include <vector>

#include "algoritmos/planificadores/espacio_temporal.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Space-time scheduler with a processor limit ("Cordalio Espacio-Temporal
// (límite, tmax)" / "(límite, tmin)"): at most `limiteCPU` CPUs and
// `limiteTAPI` TAPIs. A task that finds no processor within the limit waits
// for the running task that frees one. At every decision instant each
// interruptible running task is interrupted and competes again with the
// ready tasks. Base of the dynamic test and of the interruption variants.
// Its literal steps: tests/algoritmos/referencia/espacio_temporal_limite.cpp.
class CAlgoritmoEspacioTemporalLimite : public CAlgoritmoEspacioTemporal {
  public:
    explicit CAlgoritmoEspacioTemporalLimite(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmoEspacioTemporalLimite() override;

    // 1 with a schedule of exactly `limiteCPU` CPUs and `limiteTAPI` TAPIs (a
    // limit of 0 leaves that kind as it was); 0 without a distribution table
    // or (after a message) when the table, the limits or the times do not fit.
    int Ejecuta() override;
    // n >= 0 sets the limit; both answer the present number of processors.
    int CPU(int n) override;
    int TAPI(int n) override;
    void Inicializa() override;

    // The intervals of every execution in the log, on the processors it used.
    virtual void ConstruyeIntervalos();
    // Index of the CPU / TAPI for `tarea`; -1 when it uses none; at or beyond
    // the limit when none is free.
    virtual int ProcesadorCPU(int tarea);
    virtual int ProcesadorTAPI(int tarea);
    // tareas[procesador] when the index is within the n processors, else the
    // running task that ends first.
    virtual int TareaQueLibera(int procesador, int n, TMatrizInt& tareas);
    // Interrupts the task on tareas[procesador] unless it started just now.
    virtual int Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& registro,
                         TMatrizInt& estados);
    // Makes every ready task wait for the running task that frees one of its
    // processors.
    virtual int RetrasaPreparadas();
    // Ready set of the next decision instant, clock moved there, running
    // interruptible tasks interrupted; the number of ready tasks.
    virtual int PreparaCiclo();
    // Places `tarea` on the processors pc / pt (negative: kind not used), or
    // makes it wait, or gives it another attempt (n + 1).
    virtual void Coloca(int* n, int tarea, int pc, int pt, TMatrizInt& estadoCPU,
                        TMatrizInt& estadoTAPI, TMatrizInt& tareaCPU, TMatrizInt& tareaTAPI,
                        TMatrizInt& registro, TMatrizInt& intentos, int, int);
    virtual void ColocaCPUTAPI(int* n, int tarea, int pc, int pt, TMatrizInt& estadoCPU,
                               TMatrizInt& estadoTAPI, TMatrizInt& tareaCPU, TMatrizInt& tareaTAPI,
                               TMatrizInt& registro, TMatrizInt& intentos);
    virtual void ColocaCPU(int* n, int tarea, int pc, TMatrizInt& estadoCPU, TMatrizInt& tareaCPU,
                           TMatrizInt& registro, TMatrizInt& intentos, int interrumpible);
    virtual void ColocaTAPI(int* n, int tarea, int pt, TMatrizInt& estadoTAPI,
                            TMatrizInt& tareaTAPI, TMatrizInt& registro, TMatrizInt& intentos,
                            int interrumpible);

    int limiteTAPI = 1;
    int limiteCPU = 1;
    TMatrizInt registro;  // N x (1 + 2 per execution): next start column, (start, end)...
    TMatrizInt registroProcesadores;  // N x ...: CPU and TAPI index of each execution
    TMatrizInt intentos;              // N x 2: next CPU / TAPI index to try
    TMatrizInt tareaCPU;              // limiteCPU x 1: task on each CPU, -1 none
    TMatrizInt tareaTAPI;             // limiteTAPI x 1
    TMatrizInt estadoCPU;             // limiteCPU x 1: -1 idle, else its task's interruptible flag
    TMatrizInt estadoTAPI;            // limiteTAPI x 1

  protected:
    // Called before every wait that Coloca, ColocaCPU, ColocaTAPI and
    // ColocaCPUTAPI impose; the interruption variants settle costs here.
    virtual void Liquida(int tarea);
    // One side of ColocaCPU / ColocaTAPI: `columna` 0 for the CPU side, 1 for
    // the TAPI side.
    void ColocaUno(int* n, int tarea, int p, int columna, TMatrizInt& estados, TMatrizInt& tareas,
                   TMatrizInt& intentos, int interrumpible);
    // ProcesadorCPU / ProcesadorTAPI for `columna` 0 / 1.
    int Procesador(int tarea, int columna);
    // The start of ColocaCPU / ColocaTAPI on the idle processor `p`: writes
    // the start in the log and calls ComienzaEn. The interruption variants
    // settle there what the task left pending.
    virtual void Arranca(int tarea, int p, int columna, TMatrizInt& estados, TMatrizInt& tareas,
                         int interrumpible);
    // Starts `tarea` now on the processor index `p` of the `columna` side.
    void ComienzaEn(int tarea, int p, int columna, TMatrizInt& estados, TMatrizInt& tareas,
                    int interrumpible);
    // The task to wait for among m and o (-1: none): the one whose present
    // execution started later, m on ties.
    int TareaEsperada(int m, int o);
    // Time left for `tarea` (0 when -1).
    int Restante(int tarea);
    // Every entry > 0 of the task's row becomes 1: it forgets its processors.
    void OlvidaProcesadores(int tarea);
    // Whether `tarea` never ran.
    bool NuncaEjecutada(int tarea);

  private:
    std::vector<int> libresCiclo_;  // the free tasks of a decision cycle
};
