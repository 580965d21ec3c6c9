#pragma once

#include <memory>

#include "algoritmos/framework/algoritmo.h"
#include "grafo/grafo.h"

// Algorithm types, in the order of the selection dialog's radio buttons.
enum TipoAlgoritmo {
    kCaminoCritico = 0,
    kPREC1 = 1,
    kPREC1Multiprocesador = 2,
    kEspacialConHuecos = 3,
    kEspacialSinHuecos = 4,
    kEspacialConLimite = 5,
    kEspacioTemporal = 6,
    kEspacioTemporalConLimite = 7,
    kEspacioTemporalDinamico = 8,
    kEspTempInterrupciones = 9,
    kEspTempComunicaciones = 10,
    kEspTempFuncionCoste = 11,
};

// Builds the algorithm of type `tipo` over `grafo`: `opcion` is what its
// option dialog gives (1 maximum times or the [MIN, MAX] interval, 0 minimum
// times or MAX +/- DIF), and the processor numbers reach it through its
// CPU(n) and TAPI(n), as the last step of the selection does. Null for a type
// that this library does not build.
std::unique_ptr<CAlgoritmo> CreaAlgoritmo(int tipo, int opcion, TGrafo* grafo, int cpus, int tapis);

// Builds the algorithm of type `tipo` from an earlier schedule (the spatial
// types 3 to 5 start as copies of `previo`); the processor numbers reach it
// through CPU(n) and TAPI(n). Null for a type that is not built from a
// previous algorithm or that this library does not build yet.
std::unique_ptr<CAlgoritmo> CreaAlgoritmoDesde(int tipo, CAlgoritmo& previo, int cpus, int tapis);
