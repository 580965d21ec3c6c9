#pragma once

#include "algoritmos/ejecucion/ejecucion.h"
#include "experimentos/fila.h"
#include "experimentos/programa.h"

// Makes run `x` of the program and its row: the schedule, the checker's
// verdict, the bound, the optimum and the ratio. A run that cannot be made,
// or fails inside, gives a row with its error; safe from any thread.
// `sinTiempos` leaves the run-time column empty (the same bytes every run).
FilaExperimento EjecutaFila(const Programa& p, const Ejecucion1& x, bool sinTiempos);

// Run `x` made again, as EjecutaFila made it (for its schedule chart).
ResultadoEjecucion Repite(const Programa& p, const Ejecucion1& x);
