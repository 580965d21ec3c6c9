#pragma once

#include <cstdint>
#include <vector>

#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Limited space-time scheduler in which an interruption costs time ("Esp-Temp
// Interrupciones (tmax)" / "(tmin)"). Each task pays its write cost
// (`tinterrupcion`) when interrupted and its read cost (`lectura`, in time
// units) when it resumes; an interruption is made only when the task has run
// long enough to pay for it. Resuming at once on the same processor takes the
// costs back; a task that has to wait adds them to `costeInterrupcion`.
// Its literal steps: tests/algoritmos/referencia/interrupciones.cpp.
class CAlgoritmoInterrupciones : public CAlgoritmoEspacioTemporalLimite {
  public:
    explicit CAlgoritmoInterrupciones(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmoInterrupciones() override;

    void Inicializa() override;
    int Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& registro,
                 TMatrizInt& estados) override;

    TMatrizInt costesTarea;         // N x 2: write and read cost of the task
    TMatrizInt costeCargado;        // N x 2: costs charged at its last interruption
    TMatrizInt estadoInterrupcion;  // N x 1: 0 none, 1 costs charged, 2 execution discarded

  protected:
    void Liquida(int tarea) override;
    std::int64_t TrabajoMaximo(int tarea) const override;
    // Resumed where it left off, the task gets its costs back.
    void Arranca(int tarea, int p, int columna, TMatrizInt& estados, TMatrizInt& tareas,
                 int interrumpible) override;

  private:
    std::vector<int> instanteDescarte_;  // when each task's execution was last discarded
};

// What the two interruption variants share.
namespace costes_interrupcion {

// The write cost and the read cost of a task record, in whole time units;
// a negative (or not a number) cost counts as none.
int Escritura(const TNodo::TData& d);
int Lectura(const TNodo::TData& d);
// Adds the costs charged to `tarea` to `total` when they are still pending;
// the task has nothing pending afterwards.
void Liquida(int tarea, TMatrizInt& estado, const TMatrizInt& cargado, int& total);
// Writes the start of the execution of `tarea` that begins now on processor
// `p` (`columna` 0 CPU, 1 TAPI). An execution discarded on that processor at
// this very instant goes on as if never stopped.
void EscribeInicio(CAlgoritmoEspacioTemporalLimite& a, int tarea, int p, int columna,
                   const TMatrizInt& estado, const std::vector<int>& instanteDescarte);
// Marks the execution of `tarea` on tareas[p] as discarded now.
void Descarta(CAlgoritmoEspacioTemporalLimite& a, int tarea, TMatrizInt& tareas, int p,
              TMatrizInt& estados, TMatrizInt& estado, std::vector<int>& instanteDescarte);

}  // namespace costes_interrupcion
