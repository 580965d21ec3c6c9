#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "grafo/grafo.h"

// Import of a Standard Task Graph Set file (.stg): one "CPU" task per real
// task (named "T<k>", tmin = tmax = its time, not interruptible), edges of
// cost 0 between real tasks, laid out vertically. The dummy entry and exit
// tasks and their edges are left out; task k of the file is node k - 1.
struct ResultadoStg {
    std::unique_ptr<TGrafo> grafo;  // null on error
    std::string error;              // empty on success, "línea N: ..." otherwise
};

ResultadoStg LeerStg(const std::string& ruta);
ResultadoStg LeerStgTexto(std::string_view texto);
