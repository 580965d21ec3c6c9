#pragma once

#include <memory>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/base/verificador.h"
#include "algoritmos/catalogo/catalogo.h"
#include "grafo/grafo.h"

// The factory by type, over the catalogue's rows.

// Builds the algorithm of type `tipo` over `grafo`: `opcion` is what its
// option dialog gives (1 maximum times or the [MIN, MAX] interval, 0 minimum
// times or MAX +/- DIF), and the processor numbers reach it through its
// CPU(n) and TAPI(n), as the last step of the selection does. Null for a type
// that is not built over a graph.
std::unique_ptr<CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus, int tapis);

// Whether the type is built from a previous algorithm (the spatial ones).
bool RequierePrevio(int tipo);

// The types built from an algorithm that has run (the spatial ones): a copy
// of `previo` (its graph, table, processors and intervals) that then takes
// the processor numbers through CPU(n) and TAPI(n). Null for another type.
std::unique_ptr<CAlgoritmo> CreaAlgoritmoDesde(int tipo, CAlgoritmo& previo, int cpus, int tapis);

// What the schedule checker must accept of a run of type `tipo` (`opcion` as
// for CreaAlgoritmo; for the spatial types, that of the algorithm they start
// from): the deviations each algorithm has on purpose.
OpcionesVerificacion Desviaciones(int tipo, int opcion, const CAlgoritmo& alg);
