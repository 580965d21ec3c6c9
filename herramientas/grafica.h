#pragma once

#include <string>

#include "algoritmos/base/algoritmo.h"
#include "plataforma/geometria.h"

// The chart colours when --colores is not given (0x00BBGGRR), by interval
// kind: CPU tasks red, CPU/TAPI green, TAPI blue as the nodes of those types;
// communications on CPUs light grey (also the time-axis grid), on TAPIs
// purple.
inline constexpr unsigned long kColoresGrafica[5] = {0x000000FF, 0x0000B000, 0x00FF0000, 0x00C0C0C0,
                                                     0x00C000C0};

// How DibujaPlanificacion draws besides the blocks.
struct DibujoPlanificacion {
    std::string titulo;   // a line above the blocks, none when empty
    int anchoMaximo = 0;  // pixels the picture may take; 0: what a picture can hold
};

// Draws the blocks `modo` of a schedule into `imagen` (PNG, SVG or PDF), as
// vebrin-cli grafica does: a table the picture cannot hold is left out, a
// chart too wide loses scale 10 % at a time (said on standard error unless
// `como.anchoMaximo` asked for it). `tamano` receives the picture's size
// (0.01 mm, border left out). False after a message on failure.
bool DibujaPlanificacion(CAlgoritmo& alg, int* modo, const unsigned long* colores,
                         const std::string& imagen, const DibujoPlanificacion& como,
                         plat::Size& tamano);
