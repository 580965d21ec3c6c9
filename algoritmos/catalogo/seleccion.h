#pragma once

#include <memory>

#include "algoritmos/base/algoritmo.h"
#include "grafo/grafo.h"
#include "grafo/matriz.h"

// The algorithm selection: dialog 129 with the type of `previo` checked, the
// option and processor-count dialogs the chosen type needs, then the one
// factory (CreaAlgoritmo, or CreaAlgoritmoDesde for the types built from
// `previo`). Cancelling dialog 129 hands `previo` back; once it is accepted
// `previo` is released and the result is the new algorithm, not run and with
// its processor numbers set, or null when the type cannot be built.
std::unique_ptr<CAlgoritmo> Selecciona(std::unique_ptr<CAlgoritmo> previo, TGrafo* grafo);

// The type that Selecciona preselects for an algorithm's display name; -1 for
// a name of no type.
int TipoDeNombre(const std::string& nombre);

// Dialog 132 over a working copy of `tabla`: 1 after "&Aceptar" (the copy is
// written into `tabla`), 2 on cancel (`tabla` untouched).
int AsignaProcesadores(int nCPU, int nTAPI, TMatrizInt* tabla, TGrafo* grafo);
