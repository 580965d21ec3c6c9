#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "grafo/matriz.h"

// Idle stretches left on the new processors: for processor p, hueco h starts
// at inicio[p][h] and lasts longitud[p][h]; none of them is longer than
// mayor[p]; vivos[p] holds, in increasing order, every h that lasts 1 or
// more, and finVivos[p][k] is the latest end (inicio + longitud) of the gaps
// vivos[p][0] to vivos[p][k]. Whatever adds or shortens a gap keeps them, as
// Agrega and Acorta do; no bound or list for a processor beyond their size,
// nor ends for a list they do not match.
struct HuecosEspaciales {
    std::vector<std::vector<int>> inicio;
    std::vector<std::vector<int>> longitud;
    std::vector<int> mayor;
    std::vector<std::vector<int>> vivos;
    std::vector<std::vector<int>> finVivos;

    // A new last gap of processor p.
    void Agrega(std::size_t p, int inicioHueco, int longitudHueco);
    // Gap h of processor p now lasts `longitudHueco` (longer or shorter).
    void Acorta(std::size_t p, std::size_t h, int longitudHueco);
};

// Spatial algorithm with gaps ("Algoritmo Espacial 1"): spreads a schedule
// made for one CPU and one TAPI over as many processors as the precedences
// allow, keeping the order in which it ran its pieces of work. Each interval
// goes to the first processor free by its earliest start, or right after its
// predecessor, or to a new processor; idle gaps left behind stay empty.
// Built from an algorithm that has run (its graph, table, processors and
// intervals copied); reports the run-time class of CAlgoritmo.
// Its literal steps: tests/algoritmos/referencia/espacial1.cpp.
class CAlgoritmoEspacial1 : public CAlgoritmo {
  public:
    explicit CAlgoritmoEspacial1(CAlgoritmo& previo);
    ~CAlgoritmoEspacial1() override;

    // 0, changing nothing, when the schedule it starts from has more than one
    // CPU or TAPI (or no graph); else the new schedule and 1.
    int Ejecuta() override;
    // The counts come from the run: these only answer the present number.
    int CPU(int n) override;
    int TAPI(int n) override;

    // Processor of one kind for interval `intervalo` among the `n` in use (n:
    // a new one), with its start in *inicio. `colocacion` holds for every
    // interval its processor (column 0, -1 while not placed) and start.
    virtual int EligeProcesador(int* inicio, int intervalo, int n, TMatrizInt& temprano,
                                TMatrizInt& libre, TMatrizInt& tareas, TMatrizInt& colocacion);

  protected:
    // The whole run: with `huecos`, intervals may fill idle gaps; limits
    // below 2147483647 cap the processors of each kind.
    int Espacia(bool huecos, int limiteC, int limiteT);
    // The choice of Spatial 2 and 3; here without gaps (*hueco := -1).
    virtual int EligeConHuecos(int* inicio, int* hueco, int intervalo, int n, TMatrizInt& temprano,
                               TMatrizInt& libre, TMatrizInt& tareas, TMatrizInt& colocacion,
                               TMatrizInt& duracion, HuecosEspaciales& huecos);
    virtual void Parte(int intervalo, int procesador, int hueco, int inicio, TMatrizInt& duracion,
                       HuecosEspaciales& huecos);
    // Spatial 3, after every choice: a processor at or beyond `limite` is
    // replaced by the one of the first `limite` that becomes free first (the
    // lowest number on ties), the start by its free time.
    static int LimitaProcesador(int procesador, int limite, int* inicio, TMatrizInt& libre);
    // The highest-numbered interval below `intervalo` placed on `procesador`,
    // or interval 0 when none is.
    static int Previa(int intervalo, int procesador, TMatrizInt& colocacion);

    // For one interval and any processor p: whether the interval Previa gives
    // on p lets it follow there, being of the same task (tareas) or of a
    // direct predecessor. What does not depend on p is found at the first
    // question; during Espacia, the last interval of each processor is known
    // at once.
    class Seguidor {
      public:
        Seguidor(const CAlgoritmoEspacial1& algoritmo, int intervalo, TMatrizInt& tareas,
                 TMatrizInt& colocacion)
            : algoritmo_(algoritmo),
              intervalo_(intervalo),
              tareas_(tareas),
              colocacion_(colocacion) {}
        bool operator()(int procesador) {
            if (!listo_) Prepara();
            int previa = 0;
            if (ultima_ == nullptr) {
                previa = Previa(intervalo_, procesador, colocacion_);
            } else if (procesador >= 0 && static_cast<std::size_t>(procesador) < ultima_->size()) {
                previa = std::max((*ultima_)[static_cast<std::size_t>(procesador)], 0);
            }
            const int anterior = tareas_(previa, 0);
            return anterior == tarea_ || Precede(anterior);
        }

      private:
        void Prepara();
        // Whether task `anterior` is a direct predecessor of the interval's.
        bool Precede(int anterior) const;

        const CAlgoritmoEspacial1& algoritmo_;
        const int intervalo_;
        TMatrizInt& tareas_;
        TMatrizInt& colocacion_;
        bool listo_ = false;
        int tarea_ = 0;
        const std::vector<int>* ultima_ = nullptr;  // null: Previa is asked
        bool enListas_ = false;                     // the task has a predecessor list
        std::span<const int> predecesores_;
        std::size_t listas_ = 0;  // tasks with lists
    };

  private:
    // During Espacia, per side: its placements, made in increasing order of
    // interval (`colocadas` so far), and the last interval placed on each
    // processor (-1 none).
    struct Ultimas {
        const TMatrizInt* colocacion = nullptr;
        int colocadas = 0;
        std::vector<int> ultima;
    };
    Ultimas ultimas_[2];
};
