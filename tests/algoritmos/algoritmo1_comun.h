#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "algoritmos/planificadores/algoritmo1.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

namespace prueba {

// One task of a test graph and the processors the table gives it (1-based;
// the kinds its type does not use get -1).
struct Tarea {
    std::string tipo;  // "CPU", "TAPI" or "CPU/TAPI"
    int tmax = 0;
    int interrumpible = 0;
    int cpu = 1;
    int tapi = 1;
    int tmin = -1;  // -1: as tmax
};

struct Caso {
    std::vector<Tarea> tareas;
    std::vector<std::pair<int, int>> aristas;  // origin, destination
    int cpus = 1;
    int tapis = 1;
};

std::unique_ptr<TGrafo> CreaGrafo(const Caso& c);
TMatrizInt CreaTabla(const Caso& c);
// Processor counts and table of `c` on `alg`, which points at `g`.
void Prepara(CAlgoritmo& alg, TGrafo& g, const Caso& c);

// The timelines as text, intervals by start: "C1: 0-3:0 3-5:1 | T1: 2-5:1"
// (start-end:task, tasks 0-based).
std::string Plan(const CAlgoritmo& alg);

// What the schedule checker finds, plus the rules it does not look at: every
// interval lies on the processor of the table, and a task that cannot be
// interrupted runs in one piece.
std::vector<std::string> Faltas(const TGrafo& g, const CAlgoritmo& alg, bool tiempoMaximo);

// A random small graph: 1 to `maxTareas` tasks of the three types, both
// flags, dealt over 1-3 CPUs and 1-2 TAPIs; edges from lower to higher
// numbers unless `topologico` is false. Times from `minimo` to 6.
Caso CasoAleatorio(unsigned semilla, int maxTareas, int minimo, bool topologico);

}  // namespace prueba
