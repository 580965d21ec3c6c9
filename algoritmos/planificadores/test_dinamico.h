#pragma once

#include <cstdint>
#include <vector>

#include "algoritmos/planificadores/espacio_temporal_limite.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// Dynamic test of the limited space-time scheduler ("Espacio-Temporal test
// dinamico"): decisions use each task's maximum time as its planned duration,
// while tasks complete after an actual time drawn for each run, in
// [minimum, maximum] or in maximum +/- variation (the record's `tmin` read as
// the variation). Shows how the schedule behaves when times differ from the
// plan.
// Its literal steps: tests/algoritmos/referencia/test_dinamico.cpp.
class CAlgoritmoTestDinamico : public CAlgoritmoEspacioTemporalLimite {
  public:
    // usaIntervalo 1: "Utilizar intervalo [MIN, MAX]"; 0: "Utilizar MAX +/- DIF".
    explicit CAlgoritmoTestDinamico(int usaIntervalo = 1, TGrafo* g = nullptr);
    ~CAlgoritmoTestDinamico() override;

    // Draws the actual times (seeding the library's generator with the time
    // of the run, or with the seed a host fixed) and restarts the run.
    void Inicializa() override;
    // The planned figures, then the actual finish of every task.
    void CalculaPrioridades() override;
    // Ends the running tasks at their actual finish.
    void AvanzaReloj(int objetivo, TMatrizInt& registro, TMatrizInt& tareaCPU,
                     TMatrizInt& tareaTAPI, TMatrizInt& estadoCPU, TMatrizInt& estadoTAPI) override;
    int Desaloja(TMatrizInt& tareas, int procesador, TMatrizInt& registro,
                 TMatrizInt& estados) override;

    // Every later run seeds with `semilla`, so that it can be repeated exactly.
    void FijaSemilla(unsigned semilla);
    // The actual time drawn for each task in the last run.
    const std::vector<int>& Sorteadas() const { return sorteadas_; }

    TMatrizInt duracionReal;  // N x 1: actual time the task still has to run
    TMatrizInt finReal;       // N x 1: actual finish under the present state
    int usaIntervalo = 1;

  protected:
    int TiempoRestante(int tarea, TMatrizInt& registro) override;
    std::int64_t TrabajoMaximo(int tarea) const override;

  private:
    EstadoPasada pasadaReal_;  // the pass of finReal
    std::vector<int> sorteadas_;
    bool haySemilla_ = false;
    unsigned semilla_ = 0;
};
