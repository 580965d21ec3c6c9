#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "experimentos/programa.h"

// The tables of an experiment on disk: their rows, and the join of the parts
// that `--parte K/N` runs write. Bad input throws ErrorExperimento.

// The rows of a table, its header checked; a last line without its line
// break (a run stopped while writing it) is left out.
std::vector<std::string> FilasDeTabla(const std::string& ruta);
// The run number that starts a row.
std::size_t NumeroDeFila(const std::string& fila);

// The table of the parts' rows in run order (header included). With the
// program's runs (`todas` not null), every row must be its run's and every
// run must be there; `salida` is the file the host will write, named in the
// messages.
std::string UneTablas(const std::vector<std::string>& partes, const std::vector<Ejecucion1>* todas,
                      const std::string& salida);
