#pragma once

#include "algoritmos/catalogo/catalogo.h"
#include "grafo/grafo.h"

// A lower bound of any schedule of the graph: max(critical path, ceil(total
// work / processors), ceil(work of the CPU-only tasks / CPUs), ceil(work of
// the TAPI-only tasks / TAPIs)), with the durations `duracion` gives
// (communications left out). The terms of each kind only when the tasks run
// on processors of their kind (`porTipos`). Tasks on a cycle are left out.
int Cota(const TGrafo& g, DuracionCota duracion, int cpus, int tapis, bool porTipos);

struct Planificacion;

// The bound of a run, with the durations its temporal algorithm plans with
// and the processors its schedule has.
int CotaDe(const Planificacion& plan);
