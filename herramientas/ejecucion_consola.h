#pragma once

#include <string>

#include "algoritmos/base/algoritmo.h"
#include "algoritmos/ejecucion/ejecucion.h"
#include "herramientas/subcomandos.h"

// The run layer on the command line: the graph and the table read from their
// files, progress on a terminal, the messages and errors on standard error.

// Reads the graph (unless `e.grafo` holds one already) and the table, runs the
// algorithm through the run layer, and prints what it said. The exit code;
// kExito with `e` filled.
int EjecutaAlgoritmo(const OpcionesPlanificar& op, Planificacion& e);
// After the run: writes the schedule (--salida) and checks it (--verificar,
// printing "Verificación: correcta"). The exit code.
int GuardaYVerifica(const OpcionesPlanificar& op, Planificacion& e);

// Reads a schedule file into `alg`; false (with the reason on standard error)
// on failure.
bool CargaPlan(const std::string& fichero, CAlgoritmo& alg);
