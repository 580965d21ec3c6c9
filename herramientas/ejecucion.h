#pragma once

#include <memory>
#include <string>

#include "algoritmos/framework/algoritmo.h"
#include "grafo/grafo.h"
#include "herramientas/comandos.h"

// What planificar and grafica share: the algorithms by their command-line
// names, and the run of one with the options of planificar.

// An algorithm that vebrin-cli builds, in the order of the selection dialog.
struct Algoritmo {
    const char* nombre;
    int tipo;
    bool conLimite;  // --cpu and --tapi are the limits
};

const Algoritmo* BuscaAlgoritmo(const std::string& nombre);
// The names, separated by ", ".
std::string Disponibles();

// A run: the graph, the algorithm over it, which one, the seed of the
// dynamic test.
struct Ejecucion {
    std::unique_ptr<TGrafo> grafo;
    std::unique_ptr<CAlgoritmo> alg;
    const Algoritmo* algoritmo = nullptr;
    unsigned semilla = 0;
};

// Checks the options, reads the graph and the table, builds the algorithm
// through the factory and runs it. The exit code; kExito with `e` filled.
int EjecutaAlgoritmo(const OpcionesPlanificar& op, Ejecucion& e);
// After the run: writes the schedule (--salida) and checks it (--verificar,
// printing "Verificación: correcta"). The exit code.
int GuardaYVerifica(const OpcionesPlanificar& op, Ejecucion& e);

// Reads a schedule file into `alg`; false (with the reason on standard error)
// on failure.
bool CargaPlan(const std::string& fichero, CAlgoritmo& alg);
