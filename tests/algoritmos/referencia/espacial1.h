#pragma once

#include <vector>

#include "algoritmos/base/algoritmo.h"
#include "grafo/matriz.h"
#include "referencia/base.h"

namespace referencia {

// Idle stretches left on the new processors: for processor p, hueco h starts
// at inicio[p][h] and lasts longitud[p][h].
struct HuecosEspaciales {
    std::vector<std::vector<int>> inicio;
    std::vector<std::vector<int>> longitud;
};

// Spatial algorithm with gaps ("Algoritmo Espacial 1"): spreads a schedule
// made for one CPU and one TAPI over as many processors as the precedences
// allow, keeping the order in which it ran its pieces of work. Each interval
// goes to the first processor free by its earliest start, or right after its
// predecessor, or to a new processor; idle gaps left behind stay empty.
// Built from an algorithm that has run (its graph, table, processors and
// intervals copied); reports the run-time class of CAlgoritmo.
class CAlgoritmoEspacial1 : public CAlgoritmo {
  public:
    explicit CAlgoritmoEspacial1(::CAlgoritmo& previo);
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
    // Whether the interval `previa` (of task tareas[previa]) lets interval
    // `intervalo` follow it on its processor: same task or direct predecessor.
    bool Sigue(int previa, int intervalo, TMatrizInt& tareas) const;
    // The highest-numbered interval below `intervalo` placed on `procesador`,
    // or interval 0 when none is.
    static int Previa(int intervalo, int procesador, TMatrizInt& colocacion);
};

}  // namespace referencia
