#pragma once

#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/base/procesador.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"
#include "plataforma/archive.h"
#include "plataforma/objeto.h"
#include "referencia/base.h"

namespace referencia {

// Critical-path time scheduler ("Cordalio (tmax)" / "Cordalio (tmin)"). Every
// task runs on the processors the distribution table gives it (1-based CPU in
// column 0, TAPI in column 1, 0 or less: that kind is not used). Time is
// simulated: at each decision instant one ready task is picked by its
// critical-path priority and started, made to wait, or allowed to interrupt
// the interruptible task holding its processor. Base of the space-time family,
// which reuses its members and its virtual steps.
//
// The forward and backward passes of the priorities go through the tasks in a
// topological order: the numbering itself when every edge runs from a lower
// to a higher number (as TGrafo::Renumera leaves it), else the order that
// keeps the lowest number first among the tasks free to come next.
class CAlgoritmo1 : public CAlgoritmo {
  public:
    // tmax non-zero: durations are the tasks' tmax, else their tmin.
    explicit CAlgoritmo1(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmo1() override;

    // The record of CAlgoritmo.
    void Serialize(plat::Archive& ar) override;
    // 1 with a schedule; 0 without a distribution table, or (after a message)
    // when the table does not fit the graph and the processors.
    int Ejecuta() override;

    // Restarts the simulation: clock 0, matrices, durations, priorities.
    virtual void Inicializa();
    // Moves the clock to the earliest start of `tarea` (-1: until every
    // processor is idle), closing the intervals of the tasks that end first.
    virtual void AvanzaTiempo(int tarea);
    // Delays `tarea` by `espera` and takes it out of the ready set.
    virtual void Retrasa(int tarea, int espera);
    // The ready task with the highest critical-path priority.
    virtual int EligeTarea();
    // Lets `tarea` interrupt the task on CPU / TAPI `procesador` (0-based);
    // 1 when it was interrupted.
    virtual int InterrumpeCPU(int tarea, int procesador);
    virtual int InterrumpeTAPI(int tarea, int procesador);
    // Interrupts the task running on procesadores[procesador] (its one
    // interval there), or makes `tarea` wait when that task started just now.
    virtual int Interrumpe(int tarea, CProcesador* procesadores, int procesador);
    // Earliest finish and start of every task and its remaining chains.
    virtual void CalculaPrioridades();

    int tiempoMaximo = 1;
    TMatrizInt finTemprano;       // N x 1
    TMatrizInt duracionRestante;  // N x 1
    TMatrizInt inicioTemprano;    // N x 1
    TMatrizInt cola;              // N x 2: CPU and TAPI work from the task to the end
    TMatrizInt colaSucesores;     // N x 2: the part of `cola` due to the successors
    TMatrizInt pendiente;         // N x 1
    TMatrizInt preparada;         // N x 1
    TMatrizInt retraso;           // N x 1
    TMatrizInt adicional;         // N x 1, always 0 here

  protected:
    // Topological order of the tasks (tasks on a cycle last, by number) and
    // each task's place in it; the space-time family walks it too.
    void OrdenaTareas();
    bool Antes(int a, int b) const;

    int EntradaCPU(int tarea) const;
    int EntradaTAPI(int tarea) const;
    // Ready set of a decision instant: the pending tasks whose direct
    // predecessors have all started, kept when their earliest start is the
    // smallest among them. Their number.
    int Preparadas();

    std::vector<int> orden_;
    std::vector<int> posicion_;

  private:
    // Time until the task running on `p` ends; 0 when `p` runs none.
    int TiempoRestante(const CProcesador& p) const;
    // Wait of a task left ready at the end of a decision instant.
    int EsperaSobrante(int tarea) const;
    // After `tarea` was interrupted on one processor of a CPU/TAPI pair,
    // closes its interval on the other one at the same instant.
    void TerminaPareja(int tarea, std::vector<CProcesador>& otros, int columna);
    // Whether the table and the times fit what the steps assume (read before
    // the run starts); shows why not.
    bool Admisible() const;
};

}  // namespace referencia
