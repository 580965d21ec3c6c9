#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "experimentos/fila.h"
#include "herramientas/ejecucion_consola.h"

// The plots of an experiment's table: ratios as box plots, total time against
// tasks as a scatter plot, and the schedule charts of each algorithm's best
// and worst run.

// What the plots call an algorithm: its name and options without the seed of
// the dynamic test, whose seeds are repetitions of one algorithm.
std::string EtiquetaAlgoritmo(const std::string& nombre, const std::string& opciones);

// Runs run `numero` of the program again, as it was made for the table; the
// exit code, kExito with `e` filled.
using RepiteEjecucion = std::function<int(std::size_t numero, Planificacion& e)>;

// Writes into `carpeta` (made when missing), each as .svg and .png:
//   razon_<C>cpu_<T>tapi      the ratios of every algorithm for C CPU and T TAPI
//   tiempo_tareas             total time against the number of tasks
//   gantt_<algoritmo>_mejor   the schedule chart of the run of lowest ratio
//   gantt_<algoritmo>_peor    and of highest ratio (the first one on a tie)
// Rows in error are left out. The exit code, after a message on failure.
int EscribeGraficas(const std::vector<FilaExperimento>& filas, const std::string& carpeta,
                    const RepiteEjecucion& repite);
