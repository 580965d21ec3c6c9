#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Preemptive space-time scheduler that pays the communication cost of the
// edges ("Esp-Temp Comunicaciones (tmax)" / "(tmin)"), on the nCPU CPUs and
// nTAPI TAPIs it is given. A task placed on another processor than the one
// where a direct predecessor finished, over an edge of positive cost, is
// preceded by a communication task that occupies the sender's and the
// receiver's processors for that cost. Tasks and processors are chosen by a
// cost per processor: the work after the task, its remaining time and the
// communications it would pay there.
//
// Processors are numbered globally: CPUs 0 .. limiteCPU - 1, then the TAPIs.
// Communication tasks are appended after the graph's tasks (nTareas grows;
// matriz, cierre and tabla get rows for them). Distribution table: column 0
// CPU + 2, column 1 global TAPI + 2, columns 2 and 3 the second CPU / TAPI of
// a communication; 1 not chosen, -1 never. Reports the run-time class of
// CAlgoritmo and stores its record.
// Its literal steps: tests/algoritmos/referencia/comunicaciones.cpp.
class CAlgoritmoComunicaciones : public CAlgoritmo {
  public:
    explicit CAlgoritmoComunicaciones(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmoComunicaciones() override;

    // 1 with a schedule; 0 without a distribution table, or (after a message)
    // when the table, the processors or the times do not fit.
    int Ejecuta() override;

    virtual void Inicializa();
    virtual void ConstruyeIntervalos();
    // The ready task to place and its processors (-1: none of that role).
    virtual void EligeTareaYProcesadores(int* tarea, int* cpu, int* tapi, int* cpu2, int* tapi2);
    virtual int PreparaCiclo();
    virtual void CalculaPrioridades();
    virtual void Retrasa(int tarea, int tiempo);
    virtual void AvanzaReloj(int objetivo);
    // Interrupts the task on the global processor; 0 when it started now.
    virtual int Desaloja(int procesador);
    virtual void Coloca(int* n, int tarea, int cpu, int tapi, int cpu2, int tapi2);
    virtual void ColocaCPUTAPI(int* n, int tarea, int cpu, int tapi);
    virtual void ColocaCPU(int* n, int tarea, int cpu, int interrumpible);
    virtual void ColocaTAPI(int* n, int tarea, int tapi, int interrumpible);
    virtual void ColocaDosCPU(int* n, int tarea, int cpu, int cpu2);
    virtual void ColocaDosTAPI(int* n, int tarea, int tapi, int tapi2);

    int limiteTAPI = 0;
    int limiteCPU = 0;
    TMatrizInt finTemprano;       // N x 1
    TMatrizInt duracionRestante;  // N x 1
    TMatrizInt inicioTemprano;    // N x 1
    TMatrizInt pendiente;         // N x 1
    TMatrizInt preparada;         // N x 1
    TMatrizInt tareaProcesador;   // P x 1: task on each processor, -1 none
    TMatrizInt retraso;           // N x 1
    TMatrizInt adicional;         // N x 1, always 0
    TMatrizInt
        registro;  // N x ...: next start column (4 at first), then per execution start, end...
    TMatrizInt
        registroProcesadores;  // N x ...: second CPU, second TAPI, CPU, TAPI of each execution
    TMatrizInt
        tipoTarea;  // N x 1: 0 CPU, 1 CPU/TAPI, 2 TAPI, 3 / 4 communication on two CPUs / TAPIs
    TMatrizInt interrumpibleTarea;    // N x 1
    TMatrizInt costeProcesador;       // N x P
    TMatrizInt procesadorPredecesor;  // N x 2N: where each predecessor finished
    TMatrizBool interrumpida;         // N x 1: interrupted in the present cycle
    int tiempoMaximo = 1;

  protected:
    static constexpr int kImposible = 100000;

    // Whether the table, the counts and the times fit what the run assumes;
    // shows why not.
    bool Admisible() const;
    // Cost of the first edge a -> b of the graph, 0 without one (or when it is
    // negative, or for a communication task).
    int CosteArista(int a, int b) const;
    // Time until the task running on the global processor p ends.
    int TiempoRestante(int tarea);
    bool EsCPU(int p) const { return p < limiteCPU; }
    // costeProcesador(tarea, p) += v, held far from the end of the range.
    void Suma(int tarea, int p, int v);
    // Starts `tarea` now on the processors given (-1: none), with the table
    // entries of those roles.
    void Comienza(int tarea, int cpu, int tapi, int cpu2, int tapi2);
    // A communication of `coste` from `origen` to `tarea`, as task nTareas.
    int NuevaComunicacion(int origen, int tarea, int coste);
    // ColocaCPU (`enCPU`) and ColocaTAPI: the communications the task needs
    // before it starts on `p`, or its start.
    void ColocaUno(int* n, int tarea, int p, bool enCPU);
    // The task finds no processor: it waits for the first running task to end.
    void Espera(int tarea);
    int EsperaAhora();
    // When no ready task can find its processors and n choices are left
    // (one per ready task at least), every ready task waits at once; false,
    // and nothing done, otherwise.
    bool EsperanTodas(int n);

    // True in a subclass that sees every choice: the ready tasks then never all wait at once.
    virtual bool VeCadaEleccion() const { return false; }

  private:
    bool UnosDiferidos(std::vector<std::pair<int, int>>& unos) const override;

    // The state of a run and what the steps keep between choices, with the
    // functions that work on it (comunicaciones_interno.h).
    struct Estado;
    std::unique_ptr<Estado> estado_;
};
