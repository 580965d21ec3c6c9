#pragma once

#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"

// PREC1 list scheduling ("PREC1"): a backward pass treats each task's
// maximum time as a due time and its minimum time as its duration and gives
// every task its latest start; a forward pass then runs the tasks in order of
// latest start, one after the other, on the first CPU. Reports the run-time
// class of CAlgoritmo and stores its record.
// Its literal steps: tests/algoritmos/referencia/prec1.cpp.
class CAlgoritmoPREC1 : public CAlgoritmo {
  public:
    explicit CAlgoritmoPREC1(TGrafo* g = nullptr);
    ~CAlgoritmoPREC1() override;

    // 1 with a schedule; 0 without a distribution table or without a CPU, or
    // (after a message) when the times are too large.
    int Ejecuta() override;

    // `orden` := every task by increasing latest start (the higher number
    // first on equal values).
    virtual void OrdenaPorInicio();
    // `orden` := the candidates of the backward pass (not taken, every
    // successor taken) by decreasing due time, the higher number first on
    // equal values, then -1.
    virtual void Candidatas();
    // Makes the five arrays afresh for the graph's tasks; their number.
    virtual int PreparaDatos();

    std::vector<int> limite;        // due time: tmax, only lowered
    std::vector<int> inicioTardio;  // latest start: limite - duracion once taken
    std::vector<int> duracion;      // tmin
    std::vector<int> orden;         // candidates (then -1), or every task in forward order
    std::vector<int> hecho;         // 1 once taken in the backward pass

  protected:
    // The backward pass. `multiprocesador`: a due time is lowered only for
    // the tasks that precede the one taken or share its row of the table.
    void PasadaAtras(bool multiprocesador);
    // Whether the times fit the 32-bit arithmetic of the passes; shows why not.
    bool Admisible() const;

  private:
    // The backward pass without a cycle, with the same result, keeping the
    // candidates ordered as they are taken instead of making the list again
    // after every task.
    void PasadaAtrasUno();
    void PasadaAtrasVarios();
};

// PREC1 on the processors of the distribution table ("PREC1
// Multiprocesador"): 1-based CPU in column 0, TAPI in column 1 (0 or less:
// none); a task with both runs on the two at once, and tasks on different
// processors overlap.
class CAlgoritmoPREC1Multi : public CAlgoritmoPREC1 {
  public:
    explicit CAlgoritmoPREC1Multi(TGrafo* g = nullptr);
    ~CAlgoritmoPREC1Multi() override;

    // 1 with a schedule; 0 without a distribution table, or (after a message)
    // for a task with no processor or with one that does not exist.
    int Ejecuta() override;
};
