#pragma once

#include <cstdint>
#include <vector>

#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Limited space-time scheduler in which the costs of an interruption come
// from the task's interrupt-cost function ("Esp-Temp Función de coste Interr
// (tmax)" / "(tmin)"): the row of the function that holds the task's progress
// gives the write and read costs. The time run since the last start is split
// into the read cost still owed, useful work and the write cost, taking the
// most work for which the three fit. Waits settle the costs into
// `costeInterrupcion` as in CAlgoritmoInterrupciones.
// Its literal steps: tests/algoritmos/referencia/funcion_coste.cpp.
class CAlgoritmoFuncionCoste : public CAlgoritmoEspacioTemporalLimite {
  public:
    explicit CAlgoritmoFuncionCoste(int tmax = 1, TGrafo* g = nullptr);
    ~CAlgoritmoFuncionCoste() override;

    void Inicializa() override;
    int Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& registro,
                 TMatrizInt& estados) override;

    // Useful work n of the `ejecutado` units run since the last start, with
    // the costs of interrupting there; -1 when no split fits.
    int PuntoInterrupcion(int tarea, int ejecutado, int* escritura, int* lectura);
    // Costs of an interruption at `progreso` units of work: the first row of
    // the function holding it, else (or when a cost there is negative) the
    // record's own costs.
    void CosteFuncion(int tarea, int progreso, int* escritura, int* lectura);

    TMatrizInt progreso;            // N x 1: useful work done in earlier executions
    TMatrizInt costeCargado;        // N x 2: costs charged at the last interruption
    TMatrizInt estadoInterrupcion;  // N x 1: 0 none, 1 costs charged, 2 execution discarded

  protected:
    void Liquida(int tarea) override;
    std::int64_t TrabajoMaximo(int tarea) const override;
    // Resumed at once where it left off, the earlier execution is extended
    // up to now and the task gets its costs back as work done.
    void Arranca(int tarea, int p, int columna, TMatrizInt& estados, TMatrizInt& tareas,
                 int interrumpible) override;

  private:
    std::vector<int> instanteDescarte_;  // when each task's execution was last discarded
};
