#pragma once

#include <memory>
#include <string>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"
#include "herramientas/subcomandos.h"

// What planificar and grafica share: the algorithms by their command-line
// names, and the run of one with the options of planificar.

// An algorithm that vebrin-cli builds, in the order of the selection dialog,
// with the dialog's text.
struct Algoritmo {
    const char* nombre;
    int tipo;
    const char* texto;
};

const Algoritmo* BuscaAlgoritmo(const std::string& nombre);
// The names, separated by ", "; without the spatial ones when `espaciales`
// is false.
std::string Disponibles(bool espaciales = true);
// Every algorithm, in order.
const Algoritmo* PrimerAlgoritmo();
const Algoritmo* FinAlgoritmos();

// A run: the graph, the algorithm over it, which one, and for a spatial one
// the temporal algorithm whose schedule it spreads; the seed of the dynamic
// test.
struct Ejecucion {
    std::unique_ptr<TGrafo> grafo;
    std::unique_ptr<CAlgoritmo> previo;  // spatial: the schedule spread
    std::unique_ptr<CAlgoritmo> alg;
    const Algoritmo* algoritmo = nullptr;
    const Algoritmo* temporal = nullptr;  // the one run on the graph
    unsigned semilla = 0;
};

// Checks the options, reads the graph (unless `e.grafo` holds one already) and the table, builds the algorithm
// through the factory and runs it (a spatial one after its previous one).
// The exit code; kExito with `e` filled.
int EjecutaAlgoritmo(const OpcionesPlanificar& op, Ejecucion& e);
// After the run: writes the schedule (--salida) and checks it (--verificar,
// printing "Verificación: correcta"). The exit code.
int GuardaYVerifica(const OpcionesPlanificar& op, Ejecucion& e);

// Reads a schedule file into `alg`; false (with the reason on standard error)
// on failure.
bool CargaPlan(const std::string& fichero, CAlgoritmo& alg);
